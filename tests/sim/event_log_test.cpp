// The event log of simulated matches: what each line holds, that it follows the game's own
// log and presses, and that it is the same whatever the number of jobs or when replayed alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>

#include "event_checks.h"
#include "match/board_tables.h"
#include "sim/simulator.h"
#include "support/board_fixture.h"
#include "support/match_invariants.h"

namespace ludo {
namespace {

using nlohmann::json;

// Plays matches and holds their event lines against the rules in checkMatchEvents, the totals in
// the match result, and the same match played another way. eventsOf plays one match by its index
// and returns its lines, while runWithJobs plays a whole run and keeps the lines by match. The
// first test reads the lines back and counts them; the others mostly compare raw text, so a change
// in order, time or number format fails them.
std::string eventsOf(const SimulationSettings& settings, int index, MatchResult* result = nullptr) {
  std::string lines;
  MatchResult r = playMatch(settings, index, [&](const MatchEvent& e) { appendJsonLine(e, lines); });
  if (result) *result = r;
  return lines;
}

// Works on its own copy of the settings, so a caller can run the same ones with several job
// counts.
std::map<int, std::string> runWithJobs(SimulationSettings settings, int jobs) {
  settings.jobs = jobs;
  settings.events = true;
  std::map<int, std::string> byMatch;
  std::string all;
  SimulationCallbacks callbacks;
  int expectedNext = 0;
  callbacks.events = [&](int index, const std::string& lines) {
    // The map sorts by index and would hide matches delivered as 0, 2, 1, so the order is checked
    // as they arrive.
    EXPECT_EQ(index, expectedNext++) << "matches written out of order";
    byMatch[index] = lines;
  };
  (void)runSimulation(settings, callbacks);
  return byMatch;
}

struct Mode {
  int players;
  bool computer;
  Seats seats{};  // none: the mode's
};
void PrintTo(const Mode& m, std::ostream* os) {
  *os << "players " << m.players << (m.computer ? ", computer" : ", friends");
  if (m.seats != Seats{}) *os << ", seats " << seatsText(m.seats);
}
constexpr Seat P = Seat::Person, C = Seat::Computer, N = Seat::None;

class EventLog : public ::testing::TestWithParam<Mode> {};

TEST_P(EventLog, FollowsTheGamesLogAndTheAutomaticPlayersPresses) {
  SimulationSettings settings;
  settings.players = GetParam().players;
  settings.computer = GetParam().computer;
  settings.seats = GetParam().seats;
  settings.level = "hard";
  settings.seed = 42;
  const Seats seats = settings.seatList();
  for (int i = 0; i < 3; ++i) {
    MatchResult result;
    std::string lines;
    // The rules' invariants hold at every hand-over, whoever moves the colours.
    std::optional<testing::InvariantWatch> watch;
    result = playMatch(
        settings, i, [&](const MatchEvent& e) { appendJsonLine(e, lines); },
        [&](GameScript& game) { game.addObserver(watch.emplace(game, settings.players)); });
    EXPECT_EQ(watch->broken(), "");
    EXPECT_GT(watch->checked(), 0);
    std::vector<std::string> errors;
    const auto events = testing::parseLines(lines, errors);
    testing::ExpectedMatch expected{i, settings.players, settings.computer, "hard",
                                    settings.seed + static_cast<unsigned long long>(i)};
    expected.seats = settings.seats;
    const auto order = testing::checkMatchEvents(events, expected);
    errors.insert(errors.end(), order.begin(), order.end());
    for (const auto& e : errors) ADD_FAILURE() << "seed " << result.seed << ": " << e;
    ASSERT_TRUE(result.finished);

    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front()["t"], 0.0);
    int rolls = 0, gameStarts = 0, houseEntries = 0, cools = 0, moves = 0, captures = 0, expectedPresses = 0;
    bool firstRoll = true;
    for (const json& e : events) {
      const std::string type = e["type"];
      for (const char* key : {"match", "t", "type"}) EXPECT_TRUE(e.contains(key)) << e.dump();
      if (type == "roll") {
        ++rolls;
        const auto c = colourNamed(e["colour"].get<std::string>());
        ASSERT_TRUE(c.has_value());
        const bool person = seats[*c] == Seat::Person;
        if (person) ++expectedPresses;  // the dice
      } else if (type == "movable") {
        const auto c = colourNamed(e["colour"].get<std::string>());
        const bool person = seats[*c] == Seat::Person;
        // A person chooses among two or more; one token, or the first roll's, moves as follows.
        const std::size_t n = e["tokens"].size();
        // A computer's first roll is handed to it as at a hand-over.
        if (person && (n >= 2 || (firstRoll && n >= 1 && seats[0] == Seat::Person))) ++expectedPresses;
        firstRoll = false;
      } else if (type == "move") {
        ++moves;
        if (e["to"] == 57) ++houseEntries;
      } else if (type == "capture") {
        ++captures;
      } else if (type == "log") {
        if (e["text"] == "Game Start") ++gameStarts;
        if (e["text"] == "Cool !!") ++cools;
      }
    }
    EXPECT_EQ(rolls, result.rolls);
    EXPECT_EQ(gameStarts, rolls) << "every roll examines the tokens once";
    EXPECT_EQ(cools, houseEntries) << "every move into the house is logged";
    EXPECT_EQ(moves, result.moves);
    EXPECT_EQ(captures, result.captures);
    EXPECT_EQ(result.presses, expectedPresses) << "seed " << result.seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, EventLog,
                         ::testing::Values(Mode{2, false}, Mode{3, true}, Mode{4, true}, Mode{2, true, {C, P, N, N}},
                                           Mode{3, true, {C, N, P, C}}, Mode{4, true, {P, C, P, C}},
                                           Mode{4, true, {C, P, C, C}}),
                         [](const ::testing::TestParamInfo<Mode>& tested) {
                           std::string seats;
                           for (const Seat seat : tested.param.seats)
                             if (seat != Seat::None) seats += seat == Seat::Person ? "Person" : "Computer";
                           if (!seats.empty()) return std::to_string(tested.param.players) + "Seats" + seats;
                           return std::to_string(tested.param.players) +
                                  (tested.param.computer ? "ColoursComputer" : "ColoursFriends");
                         });

// Red ends its move on two blue tokens: both captures follow the move, in token order, and the
// dice comes back to red after them.
TEST(EventLog, NamesTheCapturesOfOneMoveInTokenOrder) {
  std::string lines;
  MatchRecorder recorder(MatchInfo{0, 4, false, "medium", 1}, [&](const MatchEvent& e) { appendJsonLine(e, lines); });
  board_test::BoardMatch::Options options;
  options.beforeBoard = [&](rt::Runtime& runtime) { recorder.attach(runtime); };
  board_test::BoardMatch m(options);
  m.giveTurn(Colour::Red);
  m.place(Colour::Red, 0, 18);
  const auto& blue = m.game().colour(Colour::Blue).movementBlocks;
  const auto at = std::find(blue.begin(), blue.end(), m.game().colour(Colour::Red).movementBlocks.at(20));
  ASSERT_NE(at, blue.end());
  const int there = static_cast<int>(at - blue.begin()) + 1;
  m.place(Colour::Blue, 1, there);
  m.place(Colour::Blue, 3, there);
  lines.clear();
  ASSERT_TRUE(m.rollAndHighlight(3));
  ASSERT_TRUE(m.waitForHandOver(5));

  std::vector<std::string> errors, seen;
  for (const json& e : testing::parseLines(lines, errors))
    if (e["type"] != "roll" && e["type"] != "log" && e["type"] != "movable")
      seen.push_back(e["type"].get<std::string>() + " " + e.value("token", e.value("colour", "")));
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(seen,
            (std::vector<std::string>{"move " + tokenName(Colour::Red, 0), "capture " + tokenName(Colour::Blue, 1),
                                      "capture " + tokenName(Colour::Blue, 3), "turn RED"}));
}

// Whatever a log line holds, its event reads back as JSON with the same text: every control
// character, quotes, backslashes and letters beyond ASCII.
TEST(EventLog, AnyTextReadsBackAsWritten) {
  MatchEvent e;
  e.type = MatchEvent::Type::Log;
  for (char c = 1; c < 0x20; ++c) e.text += c;
  e.text += "\x1b[31m \"quoted\" back\\slash \x7f caf\xc3\xa9";
  std::string line;
  appendJsonLine(e, line);
  ASSERT_EQ(line.find('\n'), line.size() - 1) << "one line";
  const json read = json::parse(line, nullptr, false);
  ASSERT_FALSE(read.is_discarded()) << line;
  EXPECT_EQ(read["text"], e.text);
}

TEST(EventLog, IsTheSameForOneJobAndFourAndForAMatchReplayedAlone) {
  SimulationSettings settings;
  settings.players = 4;
  settings.computer = true;
  settings.level = "hard";
  settings.seed = 9;
  settings.matches = 8;
  const auto one = runWithJobs(settings, 1);
  const auto four = runWithJobs(settings, 4);
  // Guards the at(5) calls below, and with the comparison that follows shows that neither run lost
  // a match.
  ASSERT_EQ(one.size(), 8U);
  // Compared as a plain truth so that a failure does not print both sets of logs.
  EXPECT_TRUE(one == four);

  // Match 5 of the run is the match of seed 14, whoever plays it and whenever.
  EXPECT_EQ(eventsOf(settings, 5), one.at(5));
  // The run starts at seed 9 and 9 + 5 = 14, so index 0 here stands for index 5 there.
  SimulationSettings alone = settings;
  alone.seed = 14;
  std::string replay = eventsOf(alone, 0);
  std::string batch = one.at(5);
  // Only the match index differs.
  for (std::string* text : {&replay, &batch}) {
    std::string out;
    std::vector<std::string> errors;
    // Both texts are parsed and written out again in the same way, so dropping the index cannot
    // itself make them differ.
    for (auto& e : testing::parseLines(*text, errors)) {
      e.erase("match");
      out += e.dump() + "\n";
    }
    *text = out;
  }
  EXPECT_EQ(replay, batch);
}

// The simulator leaves out the frames in which nothing can happen: whole matches, moves,
// captures and finishes included, must come out the same as when every frame runs.
TEST(EventLog, IsTheSameWhenEveryFrameRuns) {
  for (const Mode mode : {Mode{4, true}, Mode{3, false}, Mode{2, true}}) {
    SimulationSettings settings;
    settings.players = mode.players;
    settings.computer = mode.computer;
    settings.seed = 21;
    SimulationSettings every = settings;
    every.everyFrame = true;
    MatchResult skipping, stepping;
    EXPECT_EQ(eventsOf(settings, 0, &skipping), eventsOf(every, 0, &stepping)) << ::testing::PrintToString(mode);
    EXPECT_TRUE(skipping.finished);
    // Equal logs would also come from a run that skipped nothing. This asks for less than a third
    // of the frames: against 30,000 stepped, at most 9,999.
    EXPECT_LT(skipping.frames * 3, stepping.frames);
  }
}

}  // namespace
}  // namespace ludo
