// Whole matches in all six modes, each to its match-end screen: the match's invariants after
// every hand-over, and every event log read back and checked for the course of a match.
// Release builds play 400 matches per mode (2,400 in all); builds with sanitizers or without
// optimisation play 40 per mode. LUDO_SOAK_MATCHES sets another count per mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>

#include "event_checks.h"
#include "match/board_tables.h"
#include "match/game_script.h"
#include "sim/simulator.h"

namespace ludo {
namespace {

int matchesPerMode() {
  if (const char* env = std::getenv("LUDO_SOAK_MATCHES")) return std::max(1, std::atoi(env));
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  return 400;
#else
  return 40;
#endif
}

// What must hold whenever the dice has just been handed on.
std::string brokenInvariant(GameScript& g, int players) {
  for (int c = 0; c < kColourCount; ++c) {
    const int L = g.pathLength(c);
    int home = 0;
    for (int t = 0; t < kTokensPerColour; ++t) {
      const int s = g.token(c, t).steps;
      if (s < 0 || s > L) return tokenName(c, t) + " has steps " + std::to_string(s);
      if (s == L) ++home;
    }
    if (g.colour(c).inHouse != home)
      return std::string(kColourNames[static_cast<std::size_t>(c)]) + " counts " + std::to_string(g.colour(c).inHouse) +
             " in the house but has " + std::to_string(home) + " there";
  }
  std::set<std::string> seen;
  for (const auto& w : g.winnersList)
    if (!seen.insert(w).second) return "the finishing order names " + w + " twice";
  if (g.playerTurn != "NONE") {
    const auto c = colourIndex(g.playerTurn);
    if (!c || !colourPlays(*c, players)) return "the turn is \"" + g.playerTurn + "\"";
  }
  return {};
}

struct Mode {
  int players;
  bool computer;
  const char* level;
};
void PrintTo(const Mode& m, std::ostream* os) {
  *os << "players " << m.players << (m.computer ? ", computer, " : ", friends, ") << m.level;
}

class Soak : public ::testing::TestWithParam<Mode> {};

TEST_P(Soak, EveryMatchEndsOnTheMatchEndScreenWithAnOrderlyLog) {
  const Mode mode = GetParam();
  SimulationSettings settings;
  settings.players = mode.players;
  settings.computer = mode.computer;
  settings.level = mode.level;
  // Seeds differ per mode, so the six modes do not replay one stream of dice.
  settings.seed = 1'000'000ULL * static_cast<unsigned long long>(mode.players * 2 + (mode.computer ? 1 : 0));
  const int matches = matchesPerMode();

  int failures = 0;
  for (int i = 0; i < matches && failures < 3; ++i) {
    std::string lines;
    std::string broken;
    MatchObserver* observer = nullptr;
    const MatchResult result = playMatch(
        settings, i,
        [&](const MatchEvent& e) {
          appendJsonLine(e, lines);
          if (e.type == MatchEvent::Type::Turn && broken.empty() && observer && observer->game())
            broken = brokenInvariant(*observer->game(), mode.players);
        },
        [&](MatchObserver& o) { observer = &o; });

    std::vector<std::string> errors;
    const auto events = testing::parseLines(lines, errors);
    const auto order = testing::checkMatchEvents(
        events, {i, mode.players, mode.computer, mode.level, settings.seed + static_cast<unsigned long long>(i)});
    errors.insert(errors.end(), order.begin(), order.end());
    const bool ok = result.finished && !result.stalled && broken.empty() && errors.empty();
    if (!ok) ++failures;
    EXPECT_TRUE(result.finished) << "seed " << result.seed << ": " << result.stallReason;
    EXPECT_EQ(broken, "") << "seed " << result.seed;
    for (const auto& err : errors) ADD_FAILURE() << "seed " << result.seed << ": " << err;
  }
}

INSTANTIATE_TEST_SUITE_P(AllModes, Soak,
                         ::testing::Values(Mode{2, false, "medium"}, Mode{3, false, "medium"}, Mode{4, false, "medium"},
                                           Mode{2, true, "easy"}, Mode{3, true, "medium"}, Mode{4, true, "hard"}),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                           return std::to_string(info.param.players) +
                                  (info.param.computer ? "ColoursComputer" : "ColoursFriends");
                         });

}  // namespace
}  // namespace ludo
