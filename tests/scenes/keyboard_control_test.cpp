// Keys for desktop players: the focus reaches every button a press would reach on each screen
// of the menu and on the board's two screens, shows where it is, and Enter presses it; on the
// board outside those screens the keys roll and move as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "match/match_save.h"
#include "scenes/keyboard_control.h"
#include "scenes/scene_assets.h"
#include "support/board_fixture.h"
#include "support/menu_fixture.h"

namespace ludo {
namespace {

using Key = KeyboardControl::Key;
using Names = std::vector<std::string>;

// No focus reads as "(none)", so a comparison with a button's name fails with a readable message
// instead of following a null pointer.
std::string focusedName(const KeyboardControl& keys) { return keys.focused() ? keys.focused()->name() : "(none)"; }

// Presses Tab until the focus comes back where it started; the names met, in order.
Names tabRound(KeyboardControl& keys) {
  Names met{focusedName(keys)};
  // The focus must already be shown: a round that starts at "(none)" has no button to come back to
  // and would run to the limit. The limit of 40 also stops a Tab order that circles without
  // meeting its start; the longest screen tested here has 14 buttons.
  for (int i = 0; i < 40; ++i) {
    keys.key(Key::Next);
    if (focusedName(keys) == met.front()) return met;
    met.push_back(focusedName(keys));
  }
  ADD_FAILURE() << "Tab never came back to " << met.front();
  return met;
}

// The ring is shown around the focused button, on top of everything.
void expectRingOn(rt::Scene& scene, const KeyboardControl& keys) {
  ASSERT_NE(keys.focused(), nullptr);
  const rt::SceneObject* ring = scene.find(assets::kFocusRing);
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->activeInHierarchy());
  EXPECT_EQ(ring->position().x, keys.focused()->position().x);
  EXPECT_EQ(ring->position().y, keys.focused()->position().y);
  EXPECT_GT(ring->look.w, keys.focused()->look.w);
  EXPECT_GT(ring->look.h, keys.focused()->look.h);
  // Being the root's last child is what counts here as lying on top, so an object added to the
  // root after the ring would fail this.
  EXPECT_EQ(scene.root().children().back().get(), ring);
}

class MenuKeys : public menu_test::MenuFixture {
 protected:
  // Call it after writing anything the launch should find, such as a kept match on disk. The keys
  // attach last because they need the runtime of the game just launched; a test that starts again
  // in a loop attaches the same object to each new game.
  void start() {
    launch();
    keys.attach(game().runtime());
  }
  KeyboardControl keys;
};

TEST_F(MenuKeys, TabReachesEveryButtonOfEachScreenInReadingOrder) {
  struct Case {
    const char* opener;  // pressed first; empty for the mode choice
    Names buttons;
  };
  const std::vector<Case> cases{
      {"",
       {"VS Friends Button", "VS Computer Button", "Seats Button", "Record Button", "Quit Button", "Rules Button",
        "Sound Switch", "More Apps Button"}},
      {"VS Friends Button",
       {"Friends 2 Players Button", "Friends 3 Players Button", "Friends 4 Players Button", "Back Button",
        "Sound Switch", "More Apps Button"}},
      {"VS Computer Button",
       {"Computer 2 Players Button", "Computer 3 Players Button", "Computer 4 Players Button", "Easy Button",
        "Medium Button", "Hard Button", "Back Button", "Sound Switch", "More Apps Button"}},
      {"Seats Button",
       {"Seats 2 Colours Button", "Seats 3 Colours Button", "Seats 4 Colours Button", "Blue Seat Button",
        "Green Seat Button", "Red Seat Button", "Yellow Seat Button", "Easy Button", "Medium Button", "Hard Button",
        "Seats Start Button", "Back Button", "Sound Switch", "More Apps Button"}},
      {"Record Button", {"Reset Button", "Back Button"}},
      {"Rules Button", {"Next Button", "Back Button"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    start();
    if (*c.opener) press(c.opener);
    EXPECT_EQ(keys.focused(), nullptr);
    // The first key only shows the focus, on the first choice that is no way out.
    const int sounds = buttonSounds();
    EXPECT_TRUE(keys.key(Key::Next));
    game().step();
    EXPECT_EQ(buttonSounds(), sounds);
    expectRingOn(game().scene(), keys);
    Names round = tabRound(keys);
    // The focus may first land in the middle of the list, so the round is turned to begin at the
    // first expected button: B, C, A becomes A, B, C. If that button was never met, find gives
    // end(), rotate changes nothing and the comparison fails with the names met.
    std::rotate(round.begin(), std::find(round.begin(), round.end(), c.buttons.front()), round.end());
    EXPECT_EQ(round, c.buttons);
    // Shift-Tab goes back the same way.
    const std::string here = focusedName(keys);
    keys.key(Key::Next);
    keys.key(Key::Previous);
    EXPECT_EQ(focusedName(keys), here);
  }
}

TEST_F(MenuKeys, AKeptMatchIsTheFirstChoiceAndEnterContinuesIt) {
  board_test::BoardMatch kept(3);
  kept.giveTurn(Colour::Blue);
  std::filesystem::create_directories(dataDir);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before start() launches the game that reads it.
  std::ofstream(dataDir / std::string(MatchSave::kFileName)) << kept.game().record().text();
  start();
  EXPECT_TRUE(keys.key(Key::Next));
  EXPECT_EQ(focusedName(keys), "Continue Button");
  Names round = tabRound(keys);
  EXPECT_EQ(round, (Names{"Continue Button", "VS Friends Button", "VS Computer Button", "Seats Button",
                          "Record Button", "Quit Button", "Rules Button", "Sound Switch", "More Apps Button"}));
  EXPECT_TRUE(keys.key(Key::Press));
  game().step();
  const auto* g = game().scene().findBehaviour<GameScript>();
  ASSERT_NE(g, nullptr) << "Enter on CONTINUE opens the board";
  // Blue was given the turn before the record was written, so this shows that the kept match is
  // the one on the board.
  EXPECT_EQ(g->playerTurn, "BLUE");
}

TEST_F(MenuKeys, EnterPressesTheFocusedButtonAndTheFocusMovesOnToTheNewScreen) {
  start();
  keys.key(Key::Down);
  EXPECT_EQ(focusedName(keys), "VS Friends Button");
  keys.key(Key::Down);
  EXPECT_EQ(focusedName(keys), "VS Computer Button");
  EXPECT_TRUE(keys.key(Key::Press));
  game().step();
  EXPECT_TRUE(shown("aiPlayerSelectionContainer"));
  // No key follows the press: the focus has to move to the new screen by itself.
  EXPECT_EQ(focusedName(keys), "Computer 2 Players Button");
  expectRingOn(game().scene(), keys);

  // Arrows go by place: down the column, then along the row of levels.
  for (const char* expected : {"Computer 3 Players Button", "Computer 4 Players Button", "Medium Button"}) {
    keys.key(Key::Down);
    EXPECT_EQ(focusedName(keys), expected);
  }
  keys.key(Key::Left);
  EXPECT_EQ(focusedName(keys), "Easy Button");
  // Easy is the end of the row, so Left finds nothing and reports false. The focus stays where it
  // was, which the press below proves by setting level 1.
  EXPECT_FALSE(keys.key(Key::Left));
  keys.key(Key::Press);
  game().step();
  EXPECT_EQ(settings().AILevel, 1);

  // The back key stays the runtime's own, and the focus follows it to the mode choice.
  game().holdBack(true);
  game().step();
  game().holdBack(false);
  EXPECT_TRUE(shown("gameSelectionCotainer"));
  EXPECT_EQ(focusedName(keys), "VS Friends Button");
}

using board_test::BoardMatch;

// The match is declared first, so it outlives the keys attached to its runtime.
class BoardKeys : public testing::Test {
 protected:
  BoardMatch m{4};
  KeyboardControl keys;
  void SetUp() override { keys.attach(m.runtime()); }
};

TEST_F(BoardKeys, DuringPlayTheKeysRollAndMoveAndNoFocusShows) {
  EXPECT_FALSE(keys.key(Key::Next));
  EXPECT_FALSE(keys.key(Key::Down));
  EXPECT_EQ(keys.focused(), nullptr);
  EXPECT_FALSE(m.object(assets::kFocusRing).activeSelf());

  m.rollNext(6);
  const int rolls = m.sounds("dice");
  EXPECT_TRUE(keys.key(Key::Press));
  m.step();
  EXPECT_EQ(m.sounds("dice"), rolls + 1);
  // Token3 is index 2 here, tokens being counted from 0. The key waits until the border shows that
  // red can move that token; the six then takes it from 0 steps to 1.
  ASSERT_TRUE(m.runUntil([&] { return m.bordered(Colour::Red, 2); }, 3));
  EXPECT_TRUE(keys.key(Key::Token3));
  m.step();
  EXPECT_EQ(m.steps(Colour::Red, 2), 1);
}

TEST_F(BoardKeys, TheExitConfirmationAndTheMatchEndScreenAreAnsweredFromTheKeyboard) {
  struct Case {
    bool matchEnded;
    bool confirmOpen;
    Names buttons;  // in reading order
    std::string start;
  };
  const std::vector<Case> cases{
      {false, true, {"Yes", "No"}, "No"},
      {true, false, {"Play Again", "Menu"}, "Play Again"},
      {true, true, {"Yes", "No"}, "No"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start + (c.matchEnded ? " over the match-end screen" : ""));
    BoardMatch match(4);
    KeyboardControl k;
    k.attach(match.runtime());
    if (c.matchEnded) match.game().gameCompletedScreen->setActive(true);
    if (c.confirmOpen) {
      match.holdBack(true);
      match.step();
      match.holdBack(false);
    }
    EXPECT_TRUE(k.key(Key::Press));
    EXPECT_EQ(focusedName(k), c.start);
    expectRingOn(match.scene(), k);
    Names round = tabRound(k);
    // The round begins at c.start, so it gives No, Yes where the case lists Yes, No; both are
    // sorted and only the set of buttons is compared. With the question over the match-end screen,
    // Play Again and Menu beneath it must not turn up.
    std::sort(round.begin(), round.end());
    Names expected = c.buttons;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(round, expected);
    // From No, Left leads to Yes. With the match-end screen alone the focus already stands on Play
    // Again, the first button, and must stay there.
    k.key(Key::Left);
    EXPECT_EQ(focusedName(k), c.buttons.front());
  }
}

TEST_F(BoardKeys, AnsweringNoClosesTheQuestionAndTheFocusLeavesWithIt) {
  m.holdBack(true);
  m.step();
  m.holdBack(false);
  keys.key(Key::Press);
  ASSERT_EQ(focusedName(keys), "No");
  // The first press only brought the focus out on No; this one answers.
  keys.key(Key::Press);
  m.step();
  EXPECT_FALSE(m.shown("ConfirmScreen"));
  EXPECT_FALSE(m.game().exitOpen);
  EXPECT_EQ(keys.focused(), nullptr);
  EXPECT_FALSE(m.object(assets::kFocusRing).activeSelf());
  // Back to play: Space rolls again.
  EXPECT_TRUE(keys.key(Key::Press));
}

}  // namespace
}  // namespace ludo
