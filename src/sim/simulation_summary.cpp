// Adding up the results of a run; means are over finished matches, faces over every roll.
#include "sim/simulation_summary.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "match/board_tables.h"
#include "match/colours.h"

namespace ludo {

// Folds match results into running totals, derives means and a dice test from them, and renders
// the outcome as text or JSON. startSummary comes first, because addMatch takes the number of
// players from the stored settings. finishSummary comes after the last addMatch, since both
// renderers read what it computes. No function here takes a lock, so calls that change one summary
// must not overlap.
SimulationSummary startSummary(const SimulationSettings& settings) {
  SimulationSummary s;
  s.settings = settings;
  return s;
}

// Game seconds, captures and dice faces count for each match, stalled or not. Places, mean lengths
// and records count finished matches only, hence the early return.
void addMatch(SimulationSummary& s, const MatchResult& r) {
  ++s.played;
  s.gameSeconds += r.gameSeconds;
  s.captures += r.captures;
  for (std::size_t f = 0; f < 6; ++f) s.faces[f] += r.faces[f];
  if (r.stalled || !r.finished) {
    // Only the list is capped; the counter goes on. After 250 stalls the list holds 100 and
    // s.stalled is 250.
    if (s.stalls.size() < SimulationSummary::kListedStalls)
      s.stalls.push_back({r.index, r.seed, r.stalled ? r.stallReason : "did not end"});
    ++s.stalled;
    return;
  }
  ++s.finished;
  s.finishedSeconds += r.gameSeconds;
  s.finishedRolls += r.rolls;
  // The strict comparison keeps the earlier match on a tie, so the seed reported does not depend
  // on later equals.
  if (r.gameSeconds > s.longestSeconds) {
    s.longestSeconds = r.gameSeconds;
    s.longestSecondsSeed = r.seed;
  }
  if (r.rolls > s.longestRolls) {
    s.longestRolls = r.rolls;
    s.longestRollsSeed = r.seed;
  }
  const int players = s.settings.players;
  PerColour<bool> placed{};
  int place = 0;
  // Winners come in finishing order, and a name that is no colour uses up no place. With three
  // players and two winners, place ends at 2, and the loop below gives the remaining colour index
  // min(2, 2) = 2, the last place.
  for (const std::string& w : r.winners)
    if (const auto c = colourNamed(w); c && place < 4) {
      ++s.places[*c][static_cast<std::size_t>(place++)];
      placed[*c] = true;
    }
  for (Colour c : kColours)
    if (colourPlays(c, players) && !placed[c] && place < 4)
      ++s.places[c][static_cast<std::size_t>(std::min(place, players - 1))];
}

void finishSummary(SimulationSummary& s, double wallSeconds) {
  s.wallSeconds = wallSeconds;
  // The total comes from the faces and so includes stalled matches, while meanRolls uses finished
  // ones; the total need not equal the mean times s.finished.
  s.rolls = 0;
  for (long long f : s.faces) s.rolls += f;
  // If no match finished, the means keep their initial 0 and the division is avoided.
  if (s.finished > 0) {
    s.meanSeconds = s.finishedSeconds / s.finished;
    s.meanRolls = s.finishedRolls / s.finished;
  }
  if (s.played > 0) s.capturesPerMatch = static_cast<double>(s.captures) / s.played;
  s.fairness = chiSquareUniform(s.faces);
}

namespace {
// The arguments are passed on as doubles, so fmt may hold up to three floating-point conversions;
// a %d would be undefined behaviour. Whole numbers are therefore printed with %.0f.
std::string format(const char* fmt, double a, double b = 0, double c = 0) {
  char buf[160];
  std::snprintf(buf, sizeof buf, fmt, a, b, c);
  return buf;
}
}  // namespace

void writeSummary(std::ostream& out, const SimulationSummary& s) {
  const SimulationSettings& set = s.settings;
  // Match i plays with seed + i, so 20 matches from seed 100 show seeds 100 to 119. The max keeps
  // the range from running backwards when no match was played.
  out << "Simulated " << s.played << " matches: " << set.players << " colours, "
      << seatsSummary(set.seatList()) << ", level " << set.level << ", seeds " << set.seed
      << " to " << set.seed + static_cast<std::uint64_t>(std::max(0, s.played - 1)) << ".\n";
  out << "Finished: " << s.finished << " of " << s.played << "; stalled: " << s.stalled << ".\n";
  for (const auto& stall : s.stalls)
    out << "  STALLED: match " << stall.index << ", seed " << stall.seed << ": " << stall.reason << "\n";
  if (s.stalled > static_cast<int>(s.stalls.size()))
    out << "  ... and " << s.stalled - static_cast<int>(s.stalls.size()) << " more stalled matches\n";

  out << "Finishing places (finished matches):\n";
  out << "  colour ";
  // Each heading is ten characters wide to match the %10d cells below, and the names are padded to
  // seven to fit under "colour ".
  for (int p = 1; p <= set.players; ++p) out << "   place " << p;
  out << "\n";
  for (Colour c : kColours) {
    if (!colourPlays(c, set.players)) continue;
    std::string name(colourName(c));
    name.resize(7, ' ');
    out << "  " << name;
    for (int p = 0; p < set.players; ++p) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "%10d", s.places[c][static_cast<std::size_t>(p)]);
      out << buf;
    }
    out << "\n";
  }
  out << format("Match length: mean %.1f game seconds, longest %.1f", s.meanSeconds, s.longestSeconds) << " (seed "
      << s.longestSecondsSeed << ")\n";
  out << format("              mean %.1f rolls, longest %.0f", s.meanRolls, s.longestRolls) << " (seed "
      << s.longestRollsSeed << ")\n";
  out << "Dice faces over " << s.rolls << " rolls:";
  for (std::size_t f = 0; f < 6; ++f) out << "  " << f + 1 << ": " << s.faces[f];
  out << "\n";
  out << format("Fairness: chi-square %.3f with 5 degrees of freedom, p-value %.4f", s.fairness.statistic,
                s.fairness.pValue)
      << (s.fairness.rejected ? ": the dice look LOADED at the 1% level" : ": fair at the 1% level") << "\n";
  out << format("Captures per match: %.2f\n", s.capturesPerMatch);
  // Left out when no wall time was measured, as it divides by it; summaryJson gives 0.0 for its
  // speed in that case.
  if (s.wallSeconds > 0)
    out << format("Speed: %.0f game seconds per wall second (%.2f s wall, %.0f matches per second)\n",
                  s.gameSeconds / s.wallSeconds, s.wallSeconds, s.played / s.wallSeconds);
}

// "stalled" lists no more than the first kListedStalls matches, so a reader that needs the count
// must take "stalled_matches". "matches" is the number played, while "jobs" is the number asked
// for and not the threads that ran.
nlohmann::json summaryJson(const SimulationSummary& s) {
  using nlohmann::json;
  const SimulationSettings& set = s.settings;
  json places = json::object();
  for (Colour c : kColours) {
    if (!colourPlays(c, set.players)) continue;
    json row = json::array();
    for (int p = 0; p < set.players; ++p) row.push_back(s.places[c][static_cast<std::size_t>(p)]);
    places[std::string(colourName(c))] = row;
  }
  // Built as an explicit array so that a run without stalls gives [] and not null.
  json stalls = json::array();
  for (const auto& stall : s.stalls)
    stalls.push_back({{"match", stall.index}, {"seed", stall.seed}, {"reason", stall.reason}});
  json faces = json::object();
  for (std::size_t f = 0; f < 6; ++f) faces[std::to_string(f + 1)] = s.faces[f];
  return json{
      {"players", set.players},
      {"mode", modeName(set.seatList())},
      {"seats", seatsText(set.seatList())},
      {"level", set.level},
      {"seed", set.seed},
      {"jobs", set.jobs},
      {"matches", s.played},
      {"finished", s.finished},
      {"stalled", stalls},
      {"stalled_matches", s.stalled},
      {"places", places},
      {"seconds", {{"mean", s.meanSeconds}, {"longest", s.longestSeconds}, {"longest_seed", s.longestSecondsSeed}}},
      {"rolls",
       {{"total", s.rolls}, {"mean", s.meanRolls}, {"longest", s.longestRolls}, {"longest_seed", s.longestRollsSeed}}},
      {"faces", faces},
      {"fairness",
       {{"statistic", s.fairness.statistic},
        {"degrees_of_freedom", s.fairness.degreesOfFreedom},
        {"p_value", s.fairness.pValue},
        {"rejected_at_1_percent", s.fairness.rejected}}},
      {"captures_per_match", s.capturesPerMatch},
      {"wall_seconds", s.wallSeconds},
      {"game_seconds_per_wall_second", s.wallSeconds > 0 ? s.gameSeconds / s.wallSeconds : 0.0},
  };
}

}  // namespace ludo
