// Whole matches in all six modes, many seeds, played to the match-end screen: people's turns are
// pressed by the test, and the match's invariants are checked at every hand-over of the dice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "match/board_tables.h"
#include "match/winner_manager.h"
#include "runtime/random.h"
#include "support/board_fixture.h"
#include "support/match_invariants.h"

namespace ludo::board_test {
namespace {

constexpr int kSeeds = 12;
// Three times the longest of these matches (a four-colour one of some 800 hand-overs).
constexpr double kMatchBound = 2 * 3600.0;
// A hand-over comes within a few seconds of the last one in every state of a match.
constexpr double kStallBound = 60.0;

struct ModeCase {
  int colours;
  Mode mode;
};

// Presses for the people: the dice when it waits for them, a highlighted token when one is
// offered, each at a random frame so that presses race the match's own choices too.
bool pressForPeople(BoardMatch& m, const ModeCase& k, rt::Generator& presser) {
  GameScript& g = m.game();
  if (g.exitOpen || g.gameCompletedScreen->activeSelf() || m.scene().tweens().active()) return false;
  const auto turn = colourIndex(g.playerTurn);
  if (!turn || !personMoves(*turn, k.colours, k.mode == Mode::Computer)) return false;
  if (presser.range(0, 3) != 0) return false;
  if (g.DiceRollButton->interactable() && g.diceRoll->activeInHierarchy()) {
    m.headless().press(*g.diceRoll);
    return true;
  }
  std::vector<int> offered;
  for (int t = 0; t < kTokensPerColour; ++t)
    if (g.token(*turn, t).border->activeInHierarchy()) offered.push_back(t);
  if (offered.empty()) return false;
  const int t = offered[static_cast<std::size_t>(presser.range(0, static_cast<int>(offered.size())))];
  m.headless().press(*g.token(*turn, t).player);
  return true;
}

class WholeMatch : public ::testing::TestWithParam<ModeCase> {};

TEST_P(WholeMatch, EndsOnTheMatchEndScreenWithTheRulesKeptAtEveryHandOver) {
  const ModeCase& k = GetParam();
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(modeName(k.colours, k.mode) + ", seed " + std::to_string(seed));
    BoardMatch m(BoardMatch::Options{k.colours, k.mode,
                                     static_cast<int>(seed % 3 == 0   ? 1
                                                      : seed % 3 == 1 ? 5
                                                                      : 10),
                                     seed, true});
    rt::Generator presser(rt::mixSeed(seed, 0x5EED));
    testing::InvariantWatch invariants(m.game(), k.colours);
    m.game().addObserver(invariants);
    double lastHandOver = 0;
    bool ended = false;
    std::string broken;
    while (broken.empty()) {
      if (m.game().gameCompletedScreen->activeInHierarchy()) {
        ended = true;
        break;
      }
      if (m.now() > kMatchBound) {
        broken = "no end within " + std::to_string(kMatchBound) + " s";
        break;
      }
      if (m.handOvers() > 0) lastHandOver = m.handOverTimes().back();
      if (m.now() - lastHandOver > kStallBound) {
        broken = "stalled: no hand-over for " + std::to_string(kStallBound) + " s, turn " + m.game().playerTurn;
        break;
      }
      pressForPeople(m, k, presser);
      m.step();
      broken = invariants.broken();
    }
    m.game().removeObserver(invariants);
    ASSERT_TRUE(broken.empty()) << broken << " (at " << m.now() << " s)";
    ASSERT_TRUE(ended);

    GameScript& g = m.game();
    EXPECT_EQ(g.playerTurn, "NONE");
    ASSERT_EQ(static_cast<int>(g.winnersList.size()), k.colours - 1);
    const WinnerManager* w = g.gameCompletedScreen->behaviour<WinnerManager>();
    const rt::SceneObject* entries[] = {w->redWinner, w->greenWinner, w->blueWinner, w->yellowWinner};
    for (int c = 0; c < kColourCount; ++c) {
      const bool finished =
          std::find(g.winnersList.begin(), g.winnersList.end(), colourString(c)) != g.winnersList.end();
      EXPECT_FLOAT_EQ(entries[c]->alpha(), finished ? 1.0f : 0.4f) << colourString(c);
    }
    EXPECT_EQ(w->winnerTextRef->text(), k.colours == 2 ? "WINNER" : "WINNERS");
    EXPECT_EQ(m.sounds("win"), k.colours - 1) << "once per finished colour";
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, WholeMatch,
                         ::testing::Values(ModeCase{2, Mode::Friends}, ModeCase{3, Mode::Friends},
                                           ModeCase{4, Mode::Friends}, ModeCase{2, Mode::Computer},
                                           ModeCase{3, Mode::Computer}, ModeCase{4, Mode::Computer}),
                         [](const auto& tested) {
                           return std::to_string(tested.param.colours) +
                                  (tested.param.mode == Mode::Computer ? "ColoursComputer" : "ColoursFriends");
                         });

}  // namespace
}  // namespace ludo::board_test
