// What a roll lets move: the highlight of each token after a roll, the six rule, a turn that
// passes when nothing can move, and who chooses when one or several tokens may move.
#include <gtest/gtest.h>

#include "support/board_fixture.h"

namespace ludo::board_test {
namespace {

// Puts tokens at chosen steps, rolls a chosen number and checks which tokens get a border, whose
// turn it then is and how the move is made. A table covers the edges of the rule for one token;
// the other tests cover a six, the first roll of a match and the choice between tokens. Most tests
// hand red the dice first, because before the first hand-over the game does not move a single
// choice by itself or switch the token buttons off. L is the step count of a token in the house.
constexpr int L = 57;

// One token's steps before the roll, the roll, and whether it should be offered. From the yard, at
// 0 steps, only a six will do; on the path the sum may not pass 57. From 52 a 5 fits exactly,
// while a 6 would make 58.
struct RollCase {
  int steps;
  int roll;
  bool movable;
};

class Highlight : public ::testing::TestWithParam<RollCase> {};

// Red token I at `steps`, the other three in the yard; red has had the dice handed to it.
TEST_P(Highlight, MarksATokenExactlyWhenTheRollFitsItsWayToTheHouse) {
  const RollCase& k = GetParam();
  BoardMatch m(4);
  m.giveTurn(Colour::Red);
  m.place(Colour::Red, 0, k.steps);
  // Counted after red was given the dice, so only hand-overs caused by the roll show up in the
  // difference.
  const int before = m.handOvers();
  ASSERT_TRUE(m.rollAndHighlight(k.roll));

  EXPECT_EQ(m.bordered(Colour::Red, 0), k.movable);
  // The other tokens are in the yard: only a six offers them.
  for (int t = 1; t < kTokensPerColour; ++t) EXPECT_EQ(m.bordered(Colour::Red, t), k.roll == 6);
  // On a six the three yard tokens can always leave, so red keeps the turn even when the token
  // under test is stuck, as at 57 with a 6.
  const bool nothingMoves = !k.movable && k.roll != 6;
  EXPECT_EQ(m.game().playerTurn, nothingMoves ? "BLUE" : "RED");
  EXPECT_EQ(m.handOvers(), before + (nothingMoves ? 1 : 0)) << "a turn with nothing to move passes at once";
}

INSTANTIATE_TEST_SUITE_P(StepsAndRolls, Highlight,
                         ::testing::Values(RollCase{0, 5, false}, RollCase{0, 6, true}, RollCase{1, 1, true},
                                           RollCase{1, 6, true}, RollCase{10, 4, true}, RollCase{L - 6, 6, true},
                                           RollCase{L - 5, 6, false}, RollCase{L - 5, 5, true},
                                           RollCase{L - 3, 3, true}, RollCase{L - 3, 4, false},
                                           RollCase{L - 1, 1, true}, RollCase{L - 1, 2, false}, RollCase{L, 1, false},
                                           RollCase{L, 6, false}),
                         [](const auto& tested) {
                           // Test names may hold only letters and digits and must differ within
                           // the suite, so each pair of steps and roll may be listed once. The
                           // pair 52 and 6 becomes Steps52Roll6.
                           return "Steps" + std::to_string(tested.param.steps) + "Roll" +
                                  std::to_string(tested.param.roll);
                         });

TEST(HighlightSix, OffersEveryYardTokenAndEveryTokenThatCanMoveSix) {
  BoardMatch m(4);
  m.giveTurn(Colour::Red);
  m.place(Colour::Red, 1, 10);
  // 53 and 6 make 59, past the house at 57, so this token is not offered.
  m.place(Colour::Red, 2, L - 4);
  m.place(Colour::Red, 3, L);
  ASSERT_TRUE(m.rollAndHighlight(6));
  EXPECT_TRUE(m.bordered(Colour::Red, 0));
  EXPECT_TRUE(m.bordered(Colour::Red, 1));
  EXPECT_FALSE(m.bordered(Colour::Red, 2));
  EXPECT_FALSE(m.bordered(Colour::Red, 3));
  // Two to choose from and a person to play: the buttons are off, the borders wait for a press.
  for (int t = 0; t < kTokensPerColour; ++t) EXPECT_FALSE(m.token(Colour::Red, t).button->interactable());
  // Far longer than the half second after which a single movable token goes by itself, so a move
  // made without a press would show here.
  m.runFor(5);
  EXPECT_TRUE(m.bordered(Colour::Red, 0));
  EXPECT_TRUE(m.bordered(Colour::Red, 1));
  EXPECT_EQ(m.steps(Colour::Red, 1), 10);

  EXPECT_TRUE(m.pressToken(Colour::Red, 1));
  EXPECT_EQ(m.steps(Colour::Red, 1), 16);
  EXPECT_FALSE(m.bordered(Colour::Red, 0)) << "the press takes the offer back from the colour's other tokens";
}

TEST(HighlightSix, PassesTheTurnWithoutAnExtraRollWhenNothingCanMoveSix) {
  BoardMatch m(4);
  m.giveTurn(Colour::Red);
  // With three tokens home and the last at 53, no token is in the yard to use the six and none on
  // the path can take it.
  for (int t = 0; t < 3; ++t) m.place(Colour::Red, t, L);
  m.place(Colour::Red, 3, L - 4);
  const int before = m.handOvers();
  ASSERT_TRUE(m.roll(6));
  ASSERT_TRUE(m.waitForHandOver(5));
  EXPECT_EQ(m.lines("Game Start"), 1);
  EXPECT_EQ(m.game().playerTurn, "BLUE");
  // Exactly one hand-over, and to blue: the six earns red no further roll when it cannot be used.
  EXPECT_EQ(m.handOvers(), before + 1);
  for (int t = 0; t < kTokensPerColour; ++t) {
    EXPECT_FALSE(m.bordered(Colour::Red, t));
    EXPECT_FALSE(m.token(Colour::Red, t).button->interactable());
  }
  EXPECT_EQ(m.steps(Colour::Red, 3), L - 4);
}

TEST(HighlightFirstRoll, LeavesTheChoiceToRedEvenWithOneTokenToMove) {
  BoardMatch m(4);
  ASSERT_TRUE(m.rollAndHighlight(6));
  for (int t = 0; t < kTokensPerColour; ++t) {
    EXPECT_TRUE(m.bordered(Colour::Red, t));
    EXPECT_TRUE(m.token(Colour::Red, t).button->interactable()) << "nothing is handed over before the first hand-over";
  }
  // Time for a move without a press to happen, if there were one; the tokens must all still be in
  // the yard.
  m.runFor(3);
  for (int t = 0; t < kTokensPerColour; ++t) EXPECT_EQ(m.steps(Colour::Red, t), 0);
  EXPECT_TRUE(m.pressToken(Colour::Red, 2));
  // Leaving the yard uses up the whole six: the token stands on step 1, not 6.
  EXPECT_EQ(m.steps(Colour::Red, 2), 1);
}

TEST(HighlightFirstRoll, AWholeFirstTurnWithoutASixPassesToTheNextColour) {
  BoardMatch m(4);
  ASSERT_TRUE(m.rollAndHighlight(4));
  EXPECT_EQ(m.game().playerTurn, "BLUE");
  EXPECT_EQ(m.game().lastRolledPlayer, "BLUE");
  EXPECT_TRUE(m.game().DiceRollButton->interactable());
}

TEST(HighlightChoice, ASingleMovableTokenMovesHalfASecondLaterWithoutAPress) {
  BoardMatch m(4);
  m.giveTurn(Colour::Red);
  m.place(Colour::Red, 0, 10);
  ASSERT_TRUE(m.rollAndHighlight(3));
  // The "Game Start" line is written when the roll's highlighting is done, so its time is the
  // start of the half second measured below.
  const double highlighted = m.lineTimes("Game Start").back();
  EXPECT_TRUE(m.bordered(Colour::Red, 0));
  EXPECT_FALSE(m.token(Colour::Red, 0).button->interactable());
  ASSERT_TRUE(m.runUntil([&] { return m.sounds("player") > 0; }, 2));
  EXPECT_NEAR(m.soundTimes("player").front() - highlighted, 0.5, 1e-6);
  EXPECT_EQ(m.steps(Colour::Red, 0), 13);
}

TEST(HighlightChoice, APressReachesOnlyAnOfferedToken) {
  BoardMatch m(4);
  m.giveTurn(Colour::Red);
  // 10 and 20 can both take a 3, so red has to choose and nothing moves before the press.
  m.place(Colour::Red, 0, 10);
  m.place(Colour::Red, 1, 20);
  ASSERT_TRUE(m.rollAndHighlight(3));
  ASSERT_TRUE(m.bordered(Colour::Red, 0));
  ASSERT_TRUE(m.bordered(Colour::Red, 1));

  EXPECT_FALSE(m.pressToken(Colour::Red, 2)) << "a yard token on a three";
  EXPECT_FALSE(m.pressToken(Colour::Blue, 0)) << "another colour's token";
  // Neither refused press may start a move, and a move would be heard as this sound.
  EXPECT_EQ(m.sounds("player"), 0);
  EXPECT_TRUE(m.pressToken(Colour::Red, 1));
  EXPECT_EQ(m.steps(Colour::Red, 1), 23);
  EXPECT_FALSE(m.pressToken(Colour::Red, 0)) << "the offer ended with the first press";
  EXPECT_EQ(m.steps(Colour::Red, 0), 10);
}

}  // namespace
}  // namespace ludo::board_test
