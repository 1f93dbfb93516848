// Whole matches in all six modes and at all three levels, each to its match-end screen. The test
// presses for the people, each press at a random frame, so presses race the match's own choices
// too. The match's invariants hold at every hand-over, the match-end screen shows the winners,
// and every event log, read back, follows the course of a match.
// Release builds play 400 matches per mode (2,400 in all); builds with sanitizers or without
// optimisation play 40 per mode. LUDO_SOAK_MATCHES sets another count per mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "event_checks.h"
#include "match/board_tables.h"
#include "match/game_script.h"
#include "match/winner_manager.h"
#include "menu/main_menu_script.h"
#include "runtime/random.h"
#include "sim/match_recorder.h"
#include "support/board_fixture.h"
#include "support/match_invariants.h"

namespace ludo {
namespace {

using board_test::BoardMatch;

int matchesPerMode() {
  if (const char* env = std::getenv("LUDO_SOAK_MATCHES")) return std::max(1, std::atoi(env));
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  return 400;
#else
  return 40;
#endif
}

// Three times the longest of these matches (a four-colour one of some 800 hand-overs).
constexpr double kMatchBound = 2 * 3600.0;
// A hand-over comes within a few seconds of the last one in every state of a match.
constexpr double kStallBound = 60.0;

struct Mode {
  int players;
  bool computer;
};
void PrintTo(const Mode& m, std::ostream* os) {
  *os << "players " << m.players << (m.computer ? ", computer" : ", friends");
}

// Presses for the people: the dice when it waits for them, a highlighted token when one is
// offered, each at a random frame.
void pressForPeople(BoardMatch& m, const Mode& mode, rt::Generator& presser) {
  GameScript& g = m.game();
  if (g.exitOpen || g.gameCompletedScreen->activeSelf() || m.scene().tweens().active()) return;
  const auto turn = colourNamed(g.playerTurn);
  if (!turn || !personMoves(*turn, mode.players, mode.computer)) return;
  if (presser.range(0, 3) != 0) return;
  if (g.DiceRollButton->interactable() && g.diceRoll->activeInHierarchy()) {
    m.headless().press(*g.diceRoll);
    return;
  }
  std::vector<int> offered;
  for (int t = 0; t < kTokensPerColour; ++t)
    if (g.token(*turn, t).border->activeInHierarchy()) offered.push_back(t);
  if (offered.empty()) return;
  const int t = offered[static_cast<std::size_t>(presser.range(0, static_cast<int>(offered.size())))];
  m.headless().press(*g.token(*turn, t).player);
}

// What is wrong with the match-end screen of a match that ended; empty when nothing is.
std::string winnersShownWrongly(BoardMatch& m, int players) {
  GameScript& g = m.game();
  if (g.playerTurn != "NONE") return "the turn is " + g.playerTurn + " after the end";
  if (static_cast<int>(g.winnersList.size()) != players - 1)
    return std::to_string(g.winnersList.size()) + " colours finished";
  const WinnerManager* w = g.gameCompletedScreen->behaviour<WinnerManager>();
  const PerColour<const rt::SceneObject*> entries{w->redWinner, w->greenWinner, w->blueWinner, w->yellowWinner};
  for (Colour c : kColours) {
    const bool finished =
        std::find(g.winnersList.begin(), g.winnersList.end(), board_test::colourString(c)) != g.winnersList.end();
    if (entries[c]->alpha() != (finished ? 1.0f : 0.4f))
      return board_test::colourString(c) + "'s entry is drawn at " + std::to_string(entries[c]->alpha());
  }
  if (w->winnerTextRef->text() != (players == 2 ? "WINNER" : "WINNERS"))
    return "the title reads " + w->winnerTextRef->text();
  if (m.sounds("win") != players - 1) return "the win sound played " + std::to_string(m.sounds("win")) + " times";
  return {};
}

class Soak : public ::testing::TestWithParam<Mode> {};

TEST_P(Soak, EveryMatchEndsOnTheMatchEndScreenWithTheRulesKeptAndAnOrderlyLog) {
  const Mode mode = GetParam();
  // Seeds differ per mode, so the six modes do not replay one stream of dice.
  const std::uint64_t firstSeed = 1'000'000ULL * static_cast<std::uint64_t>(mode.players * 2 + (mode.computer ? 1 : 0));
  const int matches = matchesPerMode();

  int failures = 0;
  for (int i = 0; i < matches && failures < 3; ++i) {
    const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(i);
    const auto& level = MainMenuScript::kLevels[static_cast<std::size_t>(i % 3)];
    SCOPED_TRACE(std::string(level.name) + ", seed " + std::to_string(seed));

    std::string lines;
    MatchRecorder recorder(MatchInfo{i, mode.players, mode.computer, std::string(level.name), seed},
                           [&](const MatchEvent& e) { appendJsonLine(e, lines); });
    BoardMatch::Options options{mode.players, mode.computer ? board_test::Mode::Computer : board_test::Mode::Friends,
                                level.value, seed, true};
    options.beforeBoard = [&](rt::Runtime& runtime) {
      recorder.attach(runtime);
      recorder.begin();
    };
    BoardMatch m(options);
    rt::Generator presser(rt::mixSeed(seed, 0x5EED));
    testing::InvariantWatch invariants(m.game(), mode.players);
    m.game().addObserver(invariants);

    double lastHandOver = 0;
    std::string broken;
    while (broken.empty() && !m.game().gameCompletedScreen->activeInHierarchy()) {
      if (m.now() > kMatchBound) {
        broken = "no end within " + std::to_string(kMatchBound) + " s";
        break;
      }
      if (m.handOvers() > 0) lastHandOver = m.handOverTimes().back();
      if (m.now() - lastHandOver > kStallBound) {
        broken = "stalled: no hand-over for " + std::to_string(kStallBound) + " s, turn " + m.game().playerTurn;
        break;
      }
      pressForPeople(m, mode, presser);
      m.step();
      broken = invariants.broken();
    }
    m.game().removeObserver(invariants);
    if (broken.empty()) broken = winnersShownWrongly(m, mode.players);

    std::vector<std::string> errors;
    const auto events = testing::parseLines(lines, errors);
    testing::ExpectedMatch expected{i, mode.players, mode.computer, std::string(level.name), seed};
    expected.lonePressed = true;
    const auto order = testing::checkMatchEvents(events, expected);
    errors.insert(errors.end(), order.begin(), order.end());
    if (!broken.empty() || !errors.empty()) ++failures;
    EXPECT_EQ(broken, "") << "at " << m.now() << " s";
    for (const auto& err : errors) ADD_FAILURE() << err;
  }
}

INSTANTIATE_TEST_SUITE_P(AllModes, Soak,
                         ::testing::Values(Mode{2, false}, Mode{3, false}, Mode{4, false}, Mode{2, true}, Mode{3, true},
                                           Mode{4, true}),
                         [](const ::testing::TestParamInfo<Mode>& tested) {
                           return std::to_string(tested.param.players) +
                                  (tested.param.computer ? "ColoursComputer" : "ColoursFriends");
                         });

}  // namespace
}  // namespace ludo
