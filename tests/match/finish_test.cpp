// The finish rules: a colour whose last token reaches the house is entered in the finishing
// order and passed over from then on; the match ends when all colours but one have finished.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/board_tables.h"
#include "support/board_fixture.h"

namespace ludo::board_test {
namespace {

constexpr int L = 57;
constexpr Colour R = Colour::Red, G = Colour::Green, B = Colour::Blue, Y = Colour::Yellow;

struct FinishCase {
  const char* name;
  int colours;
  std::vector<Colour> before;  // finished earlier, in this order
  Colour mover;
  bool arrives;  // the mover's last token reaches the house; otherwise it moves on and the turn passes
  std::string next;
  std::string line;  // the one finish line written, if any
  std::vector<std::string> order;
  int winSounds;
};

// As the rules leave a colour that finished earlier: all four tokens home, its rank screen up,
// its name in the finishing order.
void finishedEarlier(BoardMatch& m, Colour c) {
  for (int t = 0; t < kTokensPerColour; ++t) m.place(c, t, L);
  m.game().colour(c).screen->setActive(true);
  m.game().winnersList.push_back(colourString(c));
}

int finishLines(const BoardMatch& m) {
  int n = 0;
  for (const TimedLine& l : m.log())
    if (l.line.find("WON") != std::string::npos || l.line == "GAME ENDED") ++n;
  return n;
}

class Finish : public ::testing::TestWithParam<FinishCase> {};

TEST_P(Finish, EntersTheColourAndHandsTheDiceOn) {
  const FinishCase& k = GetParam();
  BoardMatch m(k.colours);
  for (Colour c : k.before) finishedEarlier(m, c);
  m.giveTurn(k.mover);
  if (k.arrives) {
    for (int t = 0; t < 3; ++t) m.place(k.mover, t, L);
    m.place(k.mover, 3, L - 2);
  } else {
    m.place(k.mover, 0, 10);
  }
  ASSERT_TRUE(m.rollAndHighlight(2));
  ASSERT_TRUE(m.waitForHandOver(5));

  GameScript& g = m.game();
  EXPECT_EQ(g.playerTurn, k.next);
  EXPECT_EQ(g.winnersList, k.order);
  EXPECT_EQ(m.sounds("win"), k.winSounds);
  EXPECT_EQ(finishLines(m), k.line.empty() ? 0 : 1);
  if (!k.line.empty()) {
    EXPECT_EQ(m.lines(k.line), 1) << k.line;
  }
  for (const std::string& c : k.order) {
    EXPECT_TRUE(g.colour(*colourNamed(c)).screen->activeInHierarchy()) << c;
  }
  EXPECT_EQ(g.selectDiceNumAnimation, 0);
  EXPECT_TRUE(g.DiceRollButton->interactable());

  if (k.next == "NONE") {
    EXPECT_FALSE(g.gameCompletedScreen->activeInHierarchy());
    m.runFor(1.5);
    EXPECT_TRUE(g.gameCompletedScreen->activeInHierarchy());
  } else {
    const Colour next = *colourNamed(k.next);
    EXPECT_EQ(g.diceRoll->position().x, g.colour(next).diceRollPos->position().x);
    EXPECT_EQ(g.diceRoll->position().y, g.colour(next).diceRollPos->position().y);
    for (Colour c : kColours) EXPECT_EQ(g.colour(c).frame->activeInHierarchy(), c == next) << c;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Finish,
    ::testing::Values(
        // Four colours: one finishes, and is passed over later.
        FinishCase{"RedFinishes", 4, {}, R, true, "BLUE", "Red Player WON", {"RED"}, 1},
        FinishCase{"BlueFinishes", 4, {}, B, true, "GREEN", "Blue Player WON", {"BLUE"}, 1},
        FinishCase{"GreenFinishes", 4, {}, G, true, "YELLOW", "Green Player WON", {"GREEN"}, 1},
        FinishCase{"YellowFinishes", 4, {}, Y, true, "RED", "Yellow Player WON", {"YELLOW"}, 1},
        FinishCase{"PassOverRed", 4, {R}, Y, false, "BLUE", "Red Player WON", {"RED"}, 0},
        // Two finished: neighbours in turn order are passed over together.
        FinishCase{"BlueAfterRed", 4, {R}, B, true, "GREEN", "RED & BLUE - ALREADY WON", {"RED", "BLUE"}, 1},
        FinishCase{"PassOverRedAndBlue", 4, {R, B}, Y, false, "GREEN", "RED & BLUE - ALREADY WON", {"RED", "BLUE"}, 0},
        FinishCase{
            "PassOverBlueAndGreen", 4, {B, G}, R, false, "YELLOW", "GREEN & BLUE - ALREADY WON", {"BLUE", "GREEN"}, 0},
        FinishCase{"PassOverGreenAndYellow",
                   4,
                   {G, Y},
                   B,
                   false,
                   "RED",
                   "GREEN & YELLOW - ALREADY WON",
                   {"GREEN", "YELLOW"},
                   0},
        FinishCase{
            "PassOverYellowAndRed", 4, {Y, R}, G, false, "BLUE", "YELLOW & RED - ALREADY WON", {"YELLOW", "RED"}, 0},
        // The two pairs that are not neighbours: the turn goes past the one whose turn it was.
        FinishCase{"PassToBlueOfYellowAndBlue",
                   4,
                   {Y, B},
                   R,
                   false,
                   "GREEN",
                   "BLUE & YELLOW - ALREADY WON",
                   {"YELLOW", "BLUE"},
                   0},
        FinishCase{"PassToYellowOfYellowAndBlue",
                   4,
                   {Y, B},
                   G,
                   false,
                   "RED",
                   "BLUE & YELLOW - ALREADY WON",
                   {"YELLOW", "BLUE"},
                   0},
        FinishCase{
            "PassToRedOfRedAndGreen", 4, {R, G}, Y, false, "BLUE", "RED & GREEN - ALREADY WON", {"RED", "GREEN"}, 0},
        FinishCase{"PassToGreenOfRedAndGreen",
                   4,
                   {R, G},
                   B,
                   false,
                   "YELLOW",
                   "RED & GREEN - ALREADY WON",
                   {"RED", "GREEN"},
                   0},
        // The third to finish ends the match; the fourth colour is never entered.
        FinishCase{"ThirdEndsTheMatch", 4, {R, G}, B, true, "NONE", "", {"RED", "GREEN", "BLUE"}, 1},
        FinishCase{"RedThirdEndsTheMatch", 4, {Y, B}, R, true, "NONE", "", {"YELLOW", "BLUE", "RED"}, 1},
        // Three colours.
        FinishCase{"Three_RedFinishes", 3, {}, R, true, "BLUE", "Red Player WON", {"RED"}, 1},
        FinishCase{"Three_BlueFinishes", 3, {}, B, true, "YELLOW", "Blue Player WON", {"BLUE"}, 1},
        FinishCase{"Three_YellowFinishes", 3, {}, Y, true, "RED", "Yellow Player WON", {"YELLOW"}, 1},
        FinishCase{"Three_PassOverRed", 3, {R}, Y, false, "BLUE", "Red Player WON", {"RED"}, 0},
        FinishCase{"Three_BlueSecondEnds", 3, {R}, B, true, "NONE", "GAME ENDED", {"RED", "BLUE"}, 1},
        FinishCase{"Three_YellowSecondEnds", 3, {B}, Y, true, "NONE", "GAME ENDED", {"BLUE", "YELLOW"}, 1},
        FinishCase{"Three_RedSecondEnds", 3, {Y}, R, true, "NONE", "GAME ENDED", {"YELLOW", "RED"}, 1},
        // Two colours: the first to finish ends the match.
        FinishCase{"Two_RedFinishes", 2, {}, R, true, "NONE", "", {"RED"}, 1},
        FinishCase{"Two_GreenFinishes", 2, {}, G, true, "NONE", "", {"GREEN"}, 1}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(FinishOrder, AFinishedColourIsPassedOverEveryRoundWithoutASecondEntryOrSound) {
  BoardMatch m(4);
  m.giveTurn(R);
  for (int t = 0; t < 3; ++t) m.place(R, t, L);
  m.place(R, 3, L - 2);
  ASSERT_TRUE(m.rollAndHighlight(2));
  ASSERT_TRUE(m.waitForHandOver(5));
  ASSERT_EQ(m.game().playerTurn, "BLUE");

  // Blue, green and yellow each move one token on; red is skipped every time round.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    for (Colour c : {B, G, Y}) {
      ASSERT_EQ(m.game().playerTurn, colourString(c));
      m.place(c, 0, 10 + round * 2);
      ASSERT_TRUE(m.rollAndHighlight(2));
      ASSERT_TRUE(m.waitForHandOver(5));
    }
    EXPECT_EQ(m.game().playerTurn, "BLUE");
  }
  EXPECT_EQ(m.game().winnersList, std::vector<std::string>{"RED"});
  EXPECT_EQ(m.sounds("win"), 1);
  EXPECT_EQ(m.lines("Red Player WON"), 4);
}

}  // namespace
}  // namespace ludo::board_test
