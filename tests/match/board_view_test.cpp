// What the board shows beyond the rules, read from the match's events: each colour's last roll
// kept on its pad, "NO MOVE" for about a second, whose turn it is, and a finished colour's place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/board_view.h"
#include "support/board_fixture.h"

namespace ludo::board_test {
namespace {

constexpr int L = 57;

std::string lastRoll(BoardMatch& m, const std::string& word) {
  rt::SceneObject& face = m.object(word + " Last Roll");
  return face.activeInHierarchy() ? face.image()->picture() : "(hidden)";
}

std::vector<std::string> shownLabels(BoardMatch& m) {
  std::vector<std::string> out;
  for (const char* word : {"Red", "Green", "Blue", "Yellow"})
    if (m.shown(std::string(word) + " Turn Label"))
      out.push_back(m.object(std::string(word) + " Turn Label").text()->text());
  return out;
}

TEST(BoardView, EachPadKeepsItsColoursLastRollUntilThatColourRollsAgain) {
  BoardMatch m(4);
  EXPECT_EQ(lastRoll(m, "Red"), "(hidden)");
  // Every token is in the yard: neither roll moves anything, and the dice passes at once.
  ASSERT_TRUE(m.rollAndHighlight(3));
  ASSERT_EQ(m.game().playerTurn, "BLUE");
  ASSERT_TRUE(m.rollAndHighlight(5));
  ASSERT_EQ(m.game().playerTurn, "GREEN");
  EXPECT_EQ(lastRoll(m, "Red"), "dice-3");
  EXPECT_EQ(lastRoll(m, "Blue"), "dice-5");
  EXPECT_EQ(lastRoll(m, "Green"), "(hidden)");

  m.giveTurn(kRed);
  ASSERT_TRUE(m.rollAndHighlight(6));
  EXPECT_EQ(lastRoll(m, "Red"), "dice-6");
  EXPECT_EQ(lastRoll(m, "Blue"), "dice-5");
}

TEST(BoardView, NoMoveShowsByTheRollersPadForAboutASecond) {
  BoardMatch m(2);
  ASSERT_TRUE(m.rollAndHighlight(4));
  const double offered = m.now();
  EXPECT_TRUE(m.shown("Red No Move"));
  EXPECT_FALSE(m.shown("Green No Move"));
  m.runUntil([&] { return m.now() >= offered + 0.9; }, 2);
  EXPECT_TRUE(m.shown("Red No Move"));
  m.runUntil([&] { return m.now() >= offered + 1.1; }, 2);
  EXPECT_FALSE(m.shown("Red No Move"));

  // A roll that offers a token says nothing.
  m.giveTurn(kRed);
  ASSERT_TRUE(m.rollAndHighlight(6));
  EXPECT_FALSE(m.shown("Red No Move"));
}

TEST(BoardView, TheTurnLabelNamesWhoPlaysAtThatColoursCorner) {
  struct Case {
    Mode mode;
    std::vector<std::string> atStart, afterRedsTurn;
  };
  const std::vector<Case> cases{
      {Mode::Friends, {"\u25C0 RED'S TURN"}, {"\u25C0 BLUE'S TURN"}},
      {Mode::Computer, {"\u25C0 YOUR TURN"}, {"\u25C0 COMPUTER"}},
  };
  for (const Case& c : cases) {
    BoardMatch m(4, c.mode);
    EXPECT_EQ(shownLabels(m), c.atStart);
    ASSERT_TRUE(m.rollAndHighlight(2));
    ASSERT_EQ(m.game().playerTurn, "BLUE");
    EXPECT_EQ(shownLabels(m), c.afterRedsTurn);
  }
}

TEST(BoardView, AFinishedColoursCardShowsItsPlace) {
  BoardMatch m(4);
  m.giveTurn(kGreen);
  for (int t = 0; t < 3; ++t) m.place(kGreen, t, L);
  m.place(kGreen, 3, L - 2);
  ASSERT_TRUE(m.rollAndHighlight(2));
  ASSERT_TRUE(m.waitForHandOver(5));
  ASSERT_TRUE(m.shown("GreenScreen"));
  EXPECT_EQ(m.object("Green Place").text()->text(), "1st");
  EXPECT_EQ(BoardView::placeWords(2), "2nd");
  EXPECT_EQ(BoardView::placeWords(3), "3rd");
}

}  // namespace
}  // namespace ludo::board_test
