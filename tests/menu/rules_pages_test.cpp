// HOW TO PLAY: its pages turned by taps, swipes and keys, each with its picture of the board, and
// the way back to the menu by BACK and by the back key.
#include <gtest/gtest.h>

#include <string>

#include "menu/rules_pages.h"
#include "scenes/game_scenes.h"
#include "scenes/keyboard_control.h"
#include "support/menu_fixture.h"

namespace ludo::menu_test {
namespace {

// Opens the pages from the menu by its own button, as a player would, and reads back where the
// reader is. Page numbers come in two forms: page() counts from 0, while the objects' names and
// the "1 / 6" label count from 1.
class RulesScreen : public MenuFixture {
 protected:
  void open() {
    launch();
    tap("Rules Button");
    ASSERT_EQ(game().scene().name(), kRulesScene);
  }
  void tap(const std::string& name) {
    game().pressAt(object(name).position());
    game().step();
  }
  [[nodiscard]] std::size_t page() { return game().scene().findBehaviour<RulesPages>()->page(); }
  // Counts how many of the six pages are visible at once. Checking for 1 after a turn catches both
  // a page left showing under the new one and a turn that shows none.
  [[nodiscard]] int pagesShown() {
    int n = 0;
    for (int p = 1; p <= 6; ++p) n += shown("Rules Page " + std::to_string(p)) ? 1 : 0;
    return n;
  }
};

TEST_F(RulesScreen, TapsTurnThePagesOneAtATimeAndNeitherEndGoesPast) {
  open();
  EXPECT_EQ(page(), 0u);
  EXPECT_FALSE(shown("Previous Button")) << "nothing before the first page";
  EXPECT_EQ(object("Rules Page Number").text()->text(), "1 / 6");
  // Five taps go from page 0 to page 5, the last. The button is there for each of them and hidden
  // only after the fifth.
  for (std::size_t p = 1; p < 6; ++p) {
    tap("Next Button");
    EXPECT_EQ(page(), p);
    EXPECT_EQ(pagesShown(), 1);
  }
  EXPECT_FALSE(shown("Next Button")) << "nothing after the last page";
  EXPECT_EQ(object("Rules Page Number").text()->text(), "6 / 6");
  // Opening the screen and the taps before this have played sounds too, so the check is on the
  // difference made by one tap.
  const int sounds = buttonSounds();
  tap("Previous Button");
  EXPECT_EQ(page(), 4u);
  EXPECT_EQ(buttonSounds(), sounds + 1);
}

// Swipes reach the ends where the buttons are hidden, so the ends need their own check: the page
// stays and nothing is heard.
TEST_F(RulesScreen, ASwipeLeftTurnsToTheNextPageAndRightToThePreviousButNotPastTheEnds) {
  open();
  const int sounds = buttonSounds();
  game().swipe(rt::Swipe::Right);
  game().step();
  EXPECT_EQ(page(), 0u) << "nothing before the first page";
  EXPECT_EQ(buttonSounds(), sounds) << "a swipe that turns nothing is silent";
  for (std::size_t p = 1; p < 6; ++p) {
    game().swipe(rt::Swipe::Left);
    game().step();
    EXPECT_EQ(page(), p);
    EXPECT_EQ(pagesShown(), 1);
  }
  game().swipe(rt::Swipe::Left);
  game().step();
  EXPECT_EQ(page(), 5u) << "nothing after the last page";
  EXPECT_EQ(object("Rules Page Number").text()->text(), "6 / 6");
  game().swipe(rt::Swipe::Right);
  game().step();
  EXPECT_EQ(page(), 4u);
  // Five turns to the left and one to the right make six sounds; the swipes beyond the first and
  // the last page add none.
  EXPECT_EQ(buttonSounds(), sounds + 6);
}

// Looks at the children of all six pages without turning to them, so pages still hidden must
// already hold their picture: one board and at least one token each.
TEST_F(RulesScreen, EveryPageShowsTheBoardWithItsTokens) {
  open();
  for (int p = 1; p <= 6; ++p) {
    SCOPED_TRACE(p);
    int boards = 0, tokens = 0;
    for (const auto& o : object("Rules Page " + std::to_string(p)).children()) {
      boards += o->name() == "Page Board" ? 1 : 0;
      tokens += o->name() == "Page Token" ? 1 : 0;
    }
    EXPECT_EQ(boards, 1);
    EXPECT_GE(tokens, 1);
  }
}

// Works through the keyboard's focus: one key moves it to a button and another presses that
// button, which turns from page 0 to 1. The back key then leaves from the second page, so it goes
// to the menu and not to the page before.
TEST_F(RulesScreen, KeysTurnThePagesAndTheBackKeyLeaves) {
  open();
  KeyboardControl keys;
  keys.attach(game().runtime());
  ASSERT_TRUE(keys.key(KeyboardControl::Key::Next));
  ASSERT_NE(keys.focused(), nullptr);
  EXPECT_EQ(keys.focused()->name(), "Next Button");
  EXPECT_TRUE(keys.key(KeyboardControl::Key::Press));
  game().step();
  EXPECT_EQ(page(), 1u);
  game().holdBack(true);
  // The key is kept down for two frames and released before the checks; by then the menu must be
  // running and at its mode choice.
  game().step();
  game().step();
  game().holdBack(false);
  EXPECT_EQ(game().scene().name(), kMainMenuScene);
  EXPECT_TRUE(shown("Quit Button")) << "the menu opens at the mode choice";
}

// The on-screen way out, tapped by position, so it also holds the button to a place where a tap
// reaches it.
TEST_F(RulesScreen, BackReturnsToTheMenu) {
  open();
  tap("Back Button");
  EXPECT_EQ(game().scene().name(), kMainMenuScene);
}

}  // namespace
}  // namespace ludo::menu_test
