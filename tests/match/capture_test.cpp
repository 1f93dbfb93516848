// Captures: a move that ends on another colour's token sends it home and gives the mover another
// roll, except on a "Star"; only the colours in play are tested; a capture is never repeated.
#include <gtest/gtest.h>

#include <stdexcept>

#include "match/player_script.h"
#include "scenes/board_layout.h"
#include "support/board_fixture.h"

namespace ludo::board_test {
namespace {

bool near(rt::Vec3 a, rt::Vec3 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

// The steps that put a token of `colour` on the square that is path square `index` of `of`.
int stepsOnSquareOf(BoardMatch& m, Colour colour, Colour of, int index) {
  const rt::SceneObject* square = m.game().colour(of).movementBlocks.at(static_cast<std::size_t>(index));
  const auto& blocks = m.game().colour(colour).movementBlocks;
  for (std::size_t i = 0; i < blocks.size(); ++i)
    if (blocks[i] == square) return static_cast<int>(i) + 1;
  throw std::logic_error("that square is not on the colour's path");
}

void expectSentHome(BoardMatch& m, Colour c, int t) {
  SCOPED_TRACE(colourString(c) + " token " + std::to_string(t + 1));
  EXPECT_EQ(m.steps(c, t), 0);
  EXPECT_TRUE(near(m.token(c, t).player->position(), m.token(c, t).pos));
  // Its yard spot is a square: the token lands there and its record moves on with it. The jump
  // home happens after the frame's contacts, so the landing is delivered in the next frame.
  m.step();
  EXPECT_EQ(m.record(c, t),
            std::string(colourFacts(c).word) + " Yard " + std::string(kNumerals[static_cast<std::size_t>(t)]));
}

TEST(Capture, SendsTheTokenHomeAndGivesTheMoverAnotherRoll) {
  BoardMatch m(4);
  m.giveTurn(Colour::Red);
  m.place(Colour::Red, 0, 10);
  m.place(Colour::Green, 0, stepsOnSquareOf(m, Colour::Green, Colour::Red, 12));
  m.place(Colour::Green, 1, stepsOnSquareOf(m, Colour::Green, Colour::Red, 11));
  ASSERT_NE(m.squareName(Colour::Red, 12), "Star");
  ASSERT_TRUE(m.rollAndHighlight(3));
  ASSERT_TRUE(m.waitForHandOver(5));

  expectSentHome(m, Colour::Green, 0);
  EXPECT_EQ(m.steps(Colour::Green, 1), stepsOnSquareOf(m, Colour::Green, Colour::Red, 11)) << "passed over, not hit";
  EXPECT_EQ(m.sounds("dismissal"), 1);
  GameScript& g = m.game();
  EXPECT_EQ(g.playerTurn, "RED") << "instead of blue";
  EXPECT_TRUE(near(g.diceRoll->position(), g.colour(Colour::Red).diceRollPos->position()));
  EXPECT_TRUE(g.colour(Colour::Red).frame->activeInHierarchy());
  EXPECT_FALSE(g.colour(Colour::Blue).frame->activeInHierarchy());
}

TEST(Capture, NeverHappensOnAStar) {
  BoardMatch m(4);
  m.giveTurn(Colour::Red);
  m.place(Colour::Red, 0, 6);
  ASSERT_EQ(m.squareName(Colour::Red, 8), "Star");
  m.place(Colour::Green, 0, stepsOnSquareOf(m, Colour::Green, Colour::Red, 8));
  // Another star square carries the same name.
  m.place(Colour::Blue, 0, 1);
  ASSERT_TRUE(m.rollAndHighlight(3));
  ASSERT_TRUE(m.waitForHandOver(5));
  EXPECT_EQ(m.record(Colour::Red, 0), "Star");
  EXPECT_EQ(m.steps(Colour::Green, 0), stepsOnSquareOf(m, Colour::Green, Colour::Red, 8));
  EXPECT_EQ(m.steps(Colour::Blue, 0), 1);
  EXPECT_EQ(m.sounds("dismissal"), 0);
  EXPECT_EQ(m.game().playerTurn, "BLUE");
}

TEST(Capture, HitsEveryTokenOnTheSquareEachWithItsOwnSound) {
  BoardMatch m(4);
  m.giveTurn(Colour::Red);
  m.place(Colour::Red, 0, 18);
  const int there = stepsOnSquareOf(m, Colour::Blue, Colour::Red, 20);
  m.place(Colour::Blue, 1, there);
  m.place(Colour::Blue, 3, there);
  ASSERT_TRUE(m.rollAndHighlight(3));
  ASSERT_TRUE(m.waitForHandOver(5));
  expectSentHome(m, Colour::Blue, 1);
  expectSentHome(m, Colour::Blue, 3);
  const auto times = m.soundTimes("dismissal");
  ASSERT_EQ(times.size(), 2u);
  EXPECT_DOUBLE_EQ(times[0], times[1]) << "both in the one hand-over; the second restarts the clip";
  EXPECT_EQ(m.game().playerTurn, "RED");
}

TEST(Capture, WithASixKeepsTheTurnWithTheMover) {
  BoardMatch m(4);
  m.giveTurn(Colour::Red);
  m.place(Colour::Red, 0, 10);
  m.place(Colour::Yellow, 2, stepsOnSquareOf(m, Colour::Yellow, Colour::Red, 15));
  ASSERT_TRUE(m.rollAndHighlight(6));
  ASSERT_TRUE(m.pressToken(Colour::Red, 0));
  ASSERT_TRUE(m.waitForHandOver(5));
  expectSentHome(m, Colour::Yellow, 2);
  EXPECT_EQ(m.sounds("dismissal"), 1);
  EXPECT_EQ(m.game().playerTurn, "RED");
}

struct PlayingCase {
  int colours;
  Colour hit;                  // a playing colour waiting on the square
  std::vector<Colour> absent;  // colours not in play, whose records name the square too
};

class CaptureInPlay : public ::testing::TestWithParam<PlayingCase> {};

TEST_P(CaptureInPlay, TestsOnlyTheColoursInPlay) {
  const PlayingCase& k = GetParam();
  BoardMatch m(k.colours);
  m.giveTurn(Colour::Red);
  // Path square 20 of red is on every colour's path.
  m.place(Colour::Red, 0, 18);
  m.place(k.hit, 0, stepsOnSquareOf(m, k.hit, Colour::Red, 20));
  for (Colour c : k.absent) m.place(c, 0, stepsOnSquareOf(m, c, Colour::Red, 20));
  ASSERT_TRUE(m.rollAndHighlight(3));
  ASSERT_TRUE(m.waitForHandOver(5));
  expectSentHome(m, k.hit, 0);
  for (Colour c : k.absent) {
    EXPECT_EQ(m.steps(c, 0), stepsOnSquareOf(m, c, Colour::Red, 20)) << colourString(c);
    EXPECT_EQ(m.record(c, 0), m.squareName(Colour::Red, 20));
  }
  EXPECT_EQ(m.sounds("dismissal"), 1);
}

INSTANTIATE_TEST_SUITE_P(Colours, CaptureInPlay,
                         ::testing::Values(PlayingCase{2, Colour::Green, {Colour::Blue, Colour::Yellow}},
                                           PlayingCase{3, Colour::Yellow, {Colour::Green}},
                                           PlayingCase{3, Colour::Blue, {Colour::Green}}),
                         [](const auto& tested) {
                           return std::to_string(tested.param.colours) + "Colours" + colourString(tested.param.hit);
                         });

TEST(Capture, IsNeverRepeatedByLaterHandOvers) {
  BoardMatch m(4);
  m.giveTurn(Colour::Red);
  m.place(Colour::Red, 0, 10);
  m.place(Colour::Red, 1, 55);
  m.place(Colour::Green, 0, stepsOnSquareOf(m, Colour::Green, Colour::Red, 12));
  // Red II is too close to the house to move three: red I moves by itself and hits.
  ASSERT_TRUE(m.rollAndHighlight(3));
  ASSERT_TRUE(m.waitForHandOver(5));
  ASSERT_EQ(m.sounds("dismissal"), 1);
  ASSERT_EQ(m.game().playerTurn, "RED");
  expectSentHome(m, Colour::Green, 0);

  // A house entry leaves red I named as the token that moved last, still on the square it hit.
  ASSERT_TRUE(m.rollAndHighlight(2));
  ASSERT_TRUE(m.pressToken(Colour::Red, 1));
  ASSERT_TRUE(m.waitForHandOver(5));
  EXPECT_EQ(m.game().currentPlayerName, "RED PLAYER I");
  EXPECT_EQ(m.sounds("dismissal"), 1);
  EXPECT_EQ(m.game().playerTurn, "RED");

  // The hand-over of a turn that passes without a move, then blue with nothing to move.
  m.giveTurn(Colour::Blue);
  EXPECT_EQ(m.game().playerTurn, "BLUE");
  ASSERT_TRUE(m.rollAndHighlight(4));
  EXPECT_EQ(m.game().playerTurn, "GREEN");
  EXPECT_EQ(m.sounds("dismissal"), 1);
  EXPECT_EQ(m.game().currentPlayerName, "RED PLAYER I");
  EXPECT_EQ(m.record(Colour::Red, 0), m.squareName(Colour::Red, 12));
}

}  // namespace
}  // namespace ludo::board_test
