// The exit confirmation: the back key opens it once however long it is held, it takes the presses
// meant for the board, it holds a roll's highlighting back while open, and its two answers.
#include <gtest/gtest.h>

#include "support/board_fixture.h"

namespace ludo::board_test {
namespace {

constexpr double kEps = 1e-6;

TEST(ExitConfirmation, OpensOnceWhileTheBackKeyIsHeld) {
  BoardMatch m(4);
  m.holdBack(true);
  for (int i = 0; i < 10; ++i) m.step();
  m.holdBack(false);
  m.step();
  EXPECT_TRUE(m.shown("ConfirmScreen"));
  EXPECT_TRUE(m.game().exitOpen);
  EXPECT_EQ(m.sounds("button"), 1);

  m.holdBack(true);
  m.runFor(1);
  m.holdBack(false);
  EXPECT_EQ(m.sounds("button"), 1) << "the back key does nothing while the confirmation is shown";
}

TEST(ExitConfirmation, TakesThePressesMeantForTheBoardUntilAnsweredNo) {
  BoardMatch m(4);
  m.press("Exit");
  ASSERT_TRUE(m.shown("ConfirmScreen"));
  EXPECT_FALSE(m.pressDice());
  EXPECT_TRUE(m.game().exitOpen);

  m.press("No");
  EXPECT_FALSE(m.shown("ConfirmScreen"));
  EXPECT_FALSE(m.game().exitOpen);
  EXPECT_EQ(m.sounds("button"), 2);
  EXPECT_TRUE(m.pressDice());
}

TEST(ExitConfirmation, AnsweredYesLeavesForTheMenu) {
  BoardMatch m(3, Mode::Computer);
  m.holdBack(true);
  m.step();
  m.holdBack(false);
  m.press("Yes");
  EXPECT_EQ(m.scene().name(), "Main Menu");
  EXPECT_FALSE(m.onBoard());
  EXPECT_EQ(m.sounds("button"), 2);
}

TEST(ExitConfirmation, ItsWordsSayWhatLeavingDoesWhereverItOpens) {
  BoardMatch m(2);
  auto words = [&] {
    return m.object("Confirm Question").text()->text() + " " + m.object("Confirm Note").text()->text();
  };
  m.press("Exit");
  EXPECT_EQ(words(), "LEAVE THE MATCH? Continue it later from the menu.");
  m.press("No");

  m.game().gameCompletedScreen->setActive(true);
  m.holdBack(true);
  m.step();
  m.holdBack(false);
  ASSERT_TRUE(m.shown("ConfirmScreen"));
  EXPECT_EQ(words(), "BACK TO THE MENU? This match is over.");
}

// A computer roll does not wait for the confirmation, but what the roll allows is looked at only
// a whole second after the confirmation has closed.
TEST(ExitConfirmation, OpenAtTheRollHoldsTheHighlightingBackUntilClosed) {
  BoardMatch m(2, Mode::Computer);
  m.giveTurn(Colour::Green);
  m.place(Colour::Green, 0, 10);
  m.rollNext(2);
  m.holdBack(true);
  m.step();
  m.holdBack(false);
  ASSERT_TRUE(m.game().exitOpen);
  ASSERT_TRUE(m.runUntil([&] { return m.sounds("dice") == 1; }, 2));
  const double rolled = m.soundTimes("dice").back();

  m.runFor(3.2);
  EXPECT_EQ(m.lines("Game Start"), 0);
  m.press("No");
  ASSERT_TRUE(m.waitForLine("Game Start", 5));
  // Waits began at the roll and every second after; the first to begin closed ends at +5.
  EXPECT_NEAR(m.lineTimes("Game Start").back(), rolled + 5.0, kEps);
  ASSERT_TRUE(m.waitForHandOver(5));
  EXPECT_EQ(m.steps(Colour::Green, 0), 12);
}

TEST(ExitConfirmation, OpenedDuringTheWaitAfterARollDoesNotHoldItBack) {
  BoardMatch m(4);
  ASSERT_TRUE(m.roll(6));
  const double rolled = m.soundTimes("dice").back();
  m.runFor(0.5);
  m.press("Exit");
  ASSERT_TRUE(m.game().exitOpen);
  ASSERT_TRUE(m.waitForLine("Game Start", 2));
  EXPECT_NEAR(m.lineTimes("Game Start").back(), rolled + 1.0, kEps);
  EXPECT_TRUE(m.bordered(Colour::Red, 0));
  EXPECT_FALSE(m.pressToken(Colour::Red, 0)) << "the confirmation covers the board";
}

}  // namespace
}  // namespace ludo::board_test
