// Token moves: leaving the yard, one square, several squares along the path, entering the house,
// a roll past the house, the colour that plays next, and the squares met on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "match/player_script.h"
#include "support/board_fixture.h"

namespace ludo::board_test {
namespace {

// Drives a board through forced rolls and presses, then checks where the token ends, which squares
// it met and who holds the dice. A typical test gives a colour the turn, places tokens, forces a
// roll, presses where there is a choice and waits for the hand-over. Step counts change with the
// press while the token travels over later frames, so counts may be checked before the wait but
// positions after it. A token with n steps stands on movementBlocks[n - 1]; 0 is the yard and L
// the house.
constexpr int L = 57;

// Where a token stood at the end of every frame.
void trackPositions(BoardMatch& m, const rt::SceneObject& token, std::vector<rt::Vec3>& out) {
  // The callback holds references, so the list and the token must outlive the frames that are run.
  // Register it before the roll, or the first frames of the move go unseen.
  m.runtime().onFrameEnd([&out, &token] { out.push_back(token.position()); });
}

// Projects p on the line through a and b and clamps the result to the segment, so a token that
// runs beyond an end counts as off course. With a = (0, 0), b = (10, 0) and p = (13, 4), t is 1.3,
// clamped to 1, and the distance is 5, not 4.
float distanceToSegment(rt::Vec3 p, rt::Vec3 a, rt::Vec3 b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  // A segment of no length would divide by zero; t = 0 then measures to a.
  float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool near(rt::Vec3 a, rt::Vec3 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

TEST(YardExit, IsAStraightMoveOntoTheFirstPathSquareKeepingTheTurn) {
  BoardMatch m(4);
  m.giveTurn(Colour::Red);
  std::vector<rt::Vec3> way;
  const rt::SceneObject& token = *m.token(Colour::Red, 1).player;
  const rt::Vec3 from = token.position();
  const rt::Vec3 to = m.game().colour(Colour::Red).movementBlocks[0]->position();
  trackPositions(m, token, way);
  ASSERT_TRUE(m.rollAndHighlight(6));
  ASSERT_TRUE(m.pressToken(Colour::Red, 1));
  EXPECT_EQ(m.steps(Colour::Red, 1), 1);
  EXPECT_EQ(m.game().currentPlayerName, "RED PLAYER II");
  ASSERT_TRUE(m.waitForHandOver(5));

  EXPECT_TRUE(near(token.position(), to));
  for (const rt::Vec3& p : way)
    EXPECT_LT(distanceToSegment(p, from, to), 0.5f) << "off the straight line at " << p.x << "," << p.y;
  EXPECT_EQ(m.record(Colour::Red, 1), "Star");
  EXPECT_EQ(m.game().playerTurn, "RED");
  EXPECT_TRUE(near(m.game().diceRoll->position(), m.game().colour(Colour::Red).diceRollPos->position()));
}

TEST(OneSquare, IsAStraightMoveWhoseLengthSetsItsTime) {
  BoardMatch m(4);
  m.giveTurn(Colour::Red);
  // Ten steps is movementBlocks[9], so a 1 leads to index 10 and 11 steps. A 1 cannot free the
  // tokens in the yard, which leaves one token to move, and it goes without a press.
  m.place(Colour::Red, 0, 10);
  const rt::SceneObject& token = *m.token(Colour::Red, 0).player;
  const rt::Vec3 from = token.position();
  const rt::Vec3 to = m.game().colour(Colour::Red).movementBlocks[10]->position();
  std::vector<rt::Vec3> way;
  trackPositions(m, token, way);
  ASSERT_TRUE(m.rollAndHighlight(1));
  ASSERT_TRUE(m.waitForHandOver(3));

  // The last "player" sound marks the start of the move. A distance of 25 units would take 0.2 s,
  // so the hand-over would have to come from 0.2 s to one frame later; 1e-6 absorbs rounding.
  const double started = m.soundTimes("player").back();
  const double length = std::hypot(to.x - from.x, to.y - from.y);
  // 125 units a second; the completion comes in the first frame at or after the end.
  EXPECT_GE(m.handOverTimes().back() + 1e-6, started + length / 125);
  EXPECT_LT(m.handOverTimes().back(), started + length / 125 + m.runtime().framePeriod() + 1e-6);
  for (const rt::Vec3& p : way) EXPECT_LT(distanceToSegment(p, from, to), 0.5f);
  EXPECT_EQ(m.steps(Colour::Red, 0), 11);
  EXPECT_EQ(m.record(Colour::Red, 0), m.squareName(Colour::Red, 10));
  EXPECT_EQ(m.game().playerTurn, "BLUE");
}

// Red's sixth to ninth path squares turn the corner of its arm: a straight line would cut it.
TEST(SeveralSquares, FollowThePathThroughEverySquarePassed) {
  BoardMatch m(4);
  m.giveTurn(Colour::Red);
  m.place(Colour::Red, 0, 5);
  ASSERT_TRUE(m.rollAndHighlight(3));
  // The list fills while frames run, so it is held by reference and asked for before the wait.
  // From 5 steps a 3 enters indices 5, 6 and 7; the starting square is not listed.
  const auto& entered = m.watchSquares(Colour::Red, 0);
  ASSERT_TRUE(m.waitForHandOver(5));
  EXPECT_EQ(entered, (std::vector<std::string>{m.squareName(Colour::Red, 5), m.squareName(Colour::Red, 6),
                                               m.squareName(Colour::Red, 7)}));
  EXPECT_EQ(m.steps(Colour::Red, 0), 8);
  EXPECT_TRUE(
      near(m.token(Colour::Red, 0).player->position(), m.game().colour(Colour::Red).movementBlocks[7]->position()));
  EXPECT_EQ(m.game().playerTurn, "BLUE");
}

TEST(SeveralSquares, ASixAlongThePathKeepsTheTurn) {
  BoardMatch m(4);
  m.giveTurn(Colour::Red);
  m.place(Colour::Red, 0, 10);
  m.place(Colour::Red, 1, 30);
  ASSERT_TRUE(m.rollAndHighlight(6));
  const auto& entered = m.watchSquares(Colour::Red, 0);
  ASSERT_TRUE(m.pressToken(Colour::Red, 0));
  ASSERT_TRUE(m.waitForHandOver(5));
  EXPECT_EQ(m.steps(Colour::Red, 0), 16);
  ASSERT_EQ(entered.size(), 6u);
  EXPECT_EQ(entered.back(), m.squareName(Colour::Red, 15));
  EXPECT_EQ(m.game().playerTurn, "RED");
}

struct HouseCase {
  int steps;
  int roll;
  // Red's home column starts at index 51, so tokens at 54 or 56 steps are already inside and make
  // no sound, while one at 51 steps stands on index 50 and crosses in once.
  int safeHouseSounds;  // crossing into the home column on the way
};

class HouseEntry : public ::testing::TestWithParam<HouseCase> {};

TEST_P(HouseEntry, CountsTheTokenKeepsTheTurnAndEndsItsButton) {
  const HouseCase& k = GetParam();
  BoardMatch m(4);
  m.giveTurn(Colour::Red);
  // The last ordinary move was red II's; a house entry leaves that name as it is.
  m.place(Colour::Red, 1, 20);
  m.game().currentPlayerName = "RED PLAYER II";
  m.place(Colour::Red, 0, k.steps);
  ASSERT_TRUE(m.roll(k.roll));
  // Red II may move too; choose token I.
  ASSERT_TRUE(m.waitForOffer(2));
  ASSERT_TRUE(m.pressToken(Colour::Red, 0));
  // These checks come before the wait: the press itself settles the count, the house total and the
  // button, while the token still has to travel.
  EXPECT_EQ(m.steps(Colour::Red, 0), L);
  EXPECT_EQ(m.game().colour(Colour::Red).inHouse, 1);
  EXPECT_EQ(m.lines("Cool !!"), 1);
  EXPECT_FALSE(m.token(Colour::Red, 0).button->componentOn());
  EXPECT_EQ(m.game().currentPlayerName, "RED PLAYER II");
  ASSERT_TRUE(m.waitForHandOver(5));

  EXPECT_EQ(m.record(Colour::Red, 0), "Red House");
  EXPECT_TRUE(
      near(m.token(Colour::Red, 0).player->position(), m.game().colour(Colour::Red).movementBlocks[L - 1]->position()));
  EXPECT_EQ(m.game().playerTurn, "RED") << "whatever the roll";
  EXPECT_TRUE(m.game().DiceRollButton->interactable());
  EXPECT_EQ(m.sounds("safe-house"), k.safeHouseSounds);
  EXPECT_EQ(m.sounds("dismissal"), 0);
}

INSTANTIATE_TEST_SUITE_P(ExactRolls, HouseEntry,
                         ::testing::Values(HouseCase{L - 3, 3, 0}, HouseCase{L - 1, 1, 0}, HouseCase{L - 6, 6, 1}),
                         [](const auto& tested) { return "Roll" + std::to_string(tested.param.roll); });

TEST(HouseEntry, ATokenInTheHouseIsNeverOfferedAgain) {
  BoardMatch m(4);
  for (int t : {0, 2, 3}) m.place(Colour::Red, t, L);
  m.place(Colour::Red, 1, 10);
  for (int roll = 1; roll <= 6; ++roll) {
    SCOPED_TRACE(roll);
    m.giveTurn(Colour::Red);
    ASSERT_TRUE(m.rollAndHighlight(roll));
    EXPECT_FALSE(m.bordered(Colour::Red, 0));
    EXPECT_TRUE(m.bordered(Colour::Red, 1));
    ASSERT_TRUE(m.waitForHandOver(5));
    // The roll moved this token; back at 10 steps it can use any roll from 1 to 6, so the offer is
    // tested from the same position each time.
    m.place(Colour::Red, 1, 10);
  }
}

struct OvershootCase {
  const char* name;
  int otherSteps;  // red II; red III and IV stay in the yard
  int roll;
  bool passes;
};

class Overshoot : public ::testing::TestWithParam<OvershootCase> {};

// Only a handler called directly reaches this: a press never reaches a token that was not offered.
TEST_P(Overshoot, LogsTheDistanceAndPassesOnlyWhenNoOtherTokenIsOut) {
  const OvershootCase& k = GetParam();
  BoardMatch m(4);
  m.giveTurn(Colour::Red);
  m.place(Colour::Red, 0, L - 3);
  m.place(Colour::Red, 1, k.otherSteps);
  ASSERT_TRUE(m.roll(k.roll));
  m.game().redPlayerI_UI();
  EXPECT_EQ(m.lines("You need 3 to enter into the house."), 1);
  EXPECT_EQ(m.steps(Colour::Red, 0), L - 3);
  EXPECT_EQ(m.game().playerTurn, k.passes ? "BLUE" : "RED");
  EXPECT_FALSE(m.scene().tweens().active());
  if (k.passes) {
    EXPECT_EQ(m.game().selectDiceNumAnimation, 0) << "handed over at once";
  }
}

// The turn passes on a 4 with the others in the yard. With red II at 12 steps, or on a 6 that can
// free a yard token, red still has something to play and keeps the turn.
INSTANTIATE_TEST_SUITE_P(Rolls, Overshoot,
                         ::testing::Values(OvershootCase{"OthersInYard", 0, 4, true},
                                           OvershootCase{"AnotherOut", 12, 4, false},
                                           OvershootCase{"OthersInYardOnASix", 0, 6, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

struct NextCase {
  int colours;
  Colour mover;
  Colour next;
};

class NextColour : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextColour, GetsTheDiceAfterAMoveWithoutASix) {
  const NextCase& k = GetParam();
  BoardMatch m(k.colours);
  m.giveTurn(k.mover);
  m.place(k.mover, 0, 10);
  ASSERT_TRUE(m.rollAndHighlight(2));
  ASSERT_TRUE(m.waitForHandOver(5));
  GameScript& g = m.game();
  EXPECT_EQ(g.playerTurn, colourString(k.next));
  EXPECT_TRUE(near(g.diceRoll->position(), g.colour(k.next).diceRollPos->position()));
  for (Colour c : kColours) EXPECT_EQ(g.colour(c).frame->activeInHierarchy(), c == k.next) << colourString(c);
}

// Four colours play red, blue, green, yellow. Three leave out green and two are red and green, so
// the colour after red depends on the number of colours.
INSTANTIATE_TEST_SUITE_P(
    TurnOrder, NextColour,
    ::testing::Values(NextCase{2, Colour::Red, Colour::Green}, NextCase{2, Colour::Green, Colour::Red},
                      NextCase{3, Colour::Red, Colour::Blue}, NextCase{3, Colour::Blue, Colour::Yellow},
                      NextCase{3, Colour::Yellow, Colour::Red}, NextCase{4, Colour::Red, Colour::Blue},
                      NextCase{4, Colour::Blue, Colour::Green}, NextCase{4, Colour::Green, Colour::Yellow},
                      NextCase{4, Colour::Yellow, Colour::Red}),
    [](const auto& tested) { return std::to_string(tested.param.colours) + colourString(tested.param.mover); });

TEST(SafeHouse, SoundsWhenATokenTurnsIntoItsHomeColumnAndNotWhenOneGoesPast) {
  BoardMatch m(4);
  m.giveTurn(Colour::Red);
  m.place(Colour::Red, 0, 50);
  ASSERT_TRUE(m.rollAndHighlight(3));
  const auto& red = m.watchSquares(Colour::Red, 0);
  ASSERT_TRUE(m.waitForHandOver(5));
  EXPECT_EQ(m.sounds("safe-house"), 1);
  // A 3 from 50 steps ends at 53, yet four names are met: "Safe House" lies between path index 50
  // and "Red Home 1" and is no path square itself.
  EXPECT_EQ(red, (std::vector<std::string>{m.squareName(Colour::Red, 50), "Safe House", "Red Home 1", "Red Home 2"}));
  EXPECT_EQ(m.record(Colour::Red, 0), "Red Home 2");

  // Blue runs past the mouth of red's home column on the ring.
  ASSERT_EQ(m.game().playerTurn, "BLUE");
  m.place(Colour::Blue, 0, 37);
  // Guards the geometry this half relies on: blue's index 37 and red's index 50 are one square.
  // Blue enters it first from 37 steps and goes on to 41, so the mouth is really passed.
  ASSERT_EQ(m.squareName(Colour::Blue, 37), m.squareName(Colour::Red, 50));
  ASSERT_TRUE(m.rollAndHighlight(4));
  const auto& blue = m.watchSquares(Colour::Blue, 0);
  ASSERT_TRUE(m.waitForHandOver(5));
  EXPECT_EQ(m.sounds("safe-house"), 1);
  EXPECT_EQ(blue, (std::vector<std::string>{m.squareName(Colour::Blue, 37), m.squareName(Colour::Blue, 38),
                                            m.squareName(Colour::Blue, 39), m.squareName(Colour::Blue, 40)}));
}

}  // namespace
}  // namespace ludo::board_test
