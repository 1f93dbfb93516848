// The menu's three screens and their buttons: transitions, taps on the laid-out buttons, the
// back key, the button sound, the level buttons and quit.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "menu/main_menu_script.h"
#include "scenes/game_scenes.h"
#include "scenes/pictures.h"
#include "support/menu_fixture.h"

namespace ludo::menu_test {
namespace {

// The screens a test can expect. Inconsistent stands for any mix of shown objects that makes up
// none of the three, so a transition that forgets to hide or show one object fails by name instead
// of passing as the nearest screen.
enum class Screen { ModeChoice, FriendsCount, ComputerCount, Inconsistent };

// Gives words for the screen so that a failed comparison prints a readable name and not an enum's
// number.
const char* screenName(Screen s) {
  switch (s) {
    case Screen::ModeChoice:
      return "mode choice";
    case Screen::FriendsCount:
      return "friends count";
    case Screen::ComputerCount:
      return "computer count";
    default:
      return "inconsistent";
  }
}

// The picture of the game's level of that name, chosen or not.
rt::Picture levelPicture(std::string_view name, bool chosen) {
  const auto& levels = MainMenuScript::kLevels;
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (levels[i].name == name) return pictures::level(i, levels.size(), chosen);
  return {};
}

class MainMenu : public MenuFixture {
 protected:
  // Which screen the shown objects and the flag make up; anything else is inconsistent.
  Screen screen() {
    // Objects are found by their name as text, so the spelling here has to be exactly the scene's.
    const bool mode = shown("gameSelectionCotainer"), friends = shown("friendsPlayerSelectionContainer"),
               computer = shown("aiPlayerSelectionContainer"), quit = shown("Quit Button"), back = shown("Back Button"),
               open = menu().vsFriendsvsAISelected;
    // Each screen is matched on all six values. Quit is shown on the mode choice alone and back on
    // the panels alone, and the flag has to be up exactly while a panel is open.
    if (mode && !friends && !computer && quit && !back && !open) return Screen::ModeChoice;
    if (!mode && friends && !computer && !quit && back && open) return Screen::FriendsCount;
    if (!mode && !friends && computer && !quit && back && open) return Screen::ComputerCount;
    return Screen::Inconsistent;
  }
  // Compares the names with EXPECT_STREQ, which compares the text and not the pointers.
  void expectScreen(Screen expected) { EXPECT_STREQ(screenName(screen()), screenName(expected)); }
};

TEST_F(MainMenu, ScreensAndTransitions) {
  struct Case {
    std::vector<const char*> presses;
    Screen after;
    int sounds;  // a press plays the button sound only when it reaches its button
  };
  // Each row is a run of presses from a fresh launch. In the last row only the first of four
  // presses counts: once the friends panel is open, the mode buttons, quit and the computer
  // panel's buttons are all hidden, so the screen stays and one sound is heard.
  const std::vector<Case> cases{
      {{}, Screen::ModeChoice, 0},
      {{"VS Friends Button"}, Screen::FriendsCount, 1},
      {{"VS Computer Button"}, Screen::ComputerCount, 1},
      {{"VS Friends Button", "Back Button"}, Screen::ModeChoice, 2},
      {{"VS Computer Button", "Back Button"}, Screen::ModeChoice, 2},
      {{"VS Friends Button", "Back Button", "VS Computer Button"}, Screen::ComputerCount, 3},
      {{"VS Computer Button", "Medium Button", "Hard Button"}, Screen::ComputerCount, 3},
      // Buttons of a hidden panel, and the hidden back and quit buttons, take no press.
      {{"Back Button"}, Screen::ModeChoice, 0},
      {{"Friends 2 Players Button"}, Screen::ModeChoice, 0},
      {{"Hard Button"}, Screen::ModeChoice, 0},
      {{"VS Friends Button", "VS Computer Button", "Quit Button", "Computer 2 Players Button"},
       Screen::FriendsCount,
       1},
  };
  for (const Case& c : cases) {
    std::string trace = "presses:";
    for (const char* p : c.presses) trace += std::string(" ") + p + ";";
    SCOPED_TRACE(trace);
    // Each row launches anew, since the expected sound counts start from zero and the presses from
    // the mode choice.
    launch();
    for (const char* p : c.presses) press(p);
    expectScreen(c.after);
    EXPECT_EQ(buttonSounds(), c.sounds);
    // No row presses a button that starts a match or quits while that button is shown, so the
    // menu's scene must still be running.
    EXPECT_EQ(game().scene().name(), kMainMenuScene);
    EXPECT_FALSE(game().platform().quitRequested);
  }
}

// Leaves the menu with the computer panel open, by starting a match, so a panel or flag carried
// over from the earlier visit would show when the menu starts again.
TEST_F(MainMenu, EveryStartBeginsAtTheModeChoice) {
  launch();
  press("VS Computer Button");
  press("Computer 4 Players Button");
  ASSERT_EQ(game().scene().name(), kBoardScene);
  reopenMenu();
  expectScreen(Screen::ModeChoice);
}

// Taps land by position, so this holds the layout to its buttons' sizes and places.
TEST_F(MainMenu, TapsAtTheButtonsReachThem) {
  launch();
  // Presses at the object's position and runs one frame. Unlike press(), which names its button,
  // the tap reaches whatever lies at that point, so an overlapping or misplaced button makes the
  // checks below fail.
  auto tap = [&](const char* name) {
    game().pressAt(object(name).position());
    game().step();
  };
  tap("VS Computer Button");
  expectScreen(Screen::ComputerCount);
  tap("Hard Button");
  EXPECT_EQ(settings().AILevel, 10);
  tap("Easy Button");
  EXPECT_EQ(settings().AILevel, 1);
  tap("Back Button");
  expectScreen(Screen::ModeChoice);
  // This opens one thing through the platform and leaves the menu as it was, so the next tap still
  // finds the friends button.
  tap("More Apps Button");
  EXPECT_EQ(game().platform().opened.size(), 1u);
  tap("VS Friends Button");
  expectScreen(Screen::FriendsCount);
  tap("Friends 3 Players Button");
  EXPECT_EQ(game().scene().name(), kBoardScene);
  EXPECT_EQ(settings().howManyPlayers, 3);
}

// Holds the key for two seconds of game time, so a reaction that comes late or on a repeat would
// also be caught.
TEST_F(MainMenu, BackKeyOnTheModeChoiceDoesNothing) {
  launch();
  game().holdBack(true);
  game().runFor(2.0);
  expectScreen(Screen::ModeChoice);
  EXPECT_FALSE(game().platform().quitRequested);
  EXPECT_EQ(buttonSounds(), 0);
  EXPECT_EQ(game().scene().name(), kMainMenuScene);
}

// Both panels are tried, since each must lead back on its own. The two sounds are the press that
// opened the panel and the return by the key.
TEST_F(MainMenu, BackKeyReturnsOncePerOpenedPanel) {
  for (const char* mode : {"VS Friends Button", "VS Computer Button"}) {
    SCOPED_TRACE(mode);
    launch();
    press(mode);
    game().holdBack(true);
    game().step();
    expectScreen(Screen::ModeChoice);
    EXPECT_EQ(buttonSounds(), 2);
    // Still held: the mode choice has no panel to leave, so nothing more happens.
    game().runFor(1.0);
    expectScreen(Screen::ModeChoice);
    EXPECT_EQ(buttonSounds(), 2);
    EXPECT_FALSE(game().platform().quitRequested);
  }
}

// The order matters: the key goes down and a frame passes on the mode choice before the panel
// opens. The return therefore depends on the key being held, not only on the moment it goes down.
TEST_F(MainMenu, PanelOpenedWhileTheBackKeyIsHeldClosesByTheNextFrame) {
  for (const char* mode : {"VS Friends Button", "VS Computer Button"}) {
    SCOPED_TRACE(mode);
    launch();
    game().holdBack(true);
    game().step();
    press(mode);
    game().step();
    expectScreen(Screen::ModeChoice);
    // The press and the return each played the button sound once.
    EXPECT_EQ(buttonSounds(), 2);
    // A second of further frames with the key still down must not repeat the return or its sound.
    game().runFor(1.0);
    EXPECT_EQ(buttonSounds(), 2);
  }
}

// Three rounds alternate the panels: friends, computer, friends. Each adds one sound for opening
// and one for returning, so the third ends at 6; a return that played twice would show in its own
// round.
TEST_F(MainMenu, OnScreenBackPlaysTheButtonSoundOncePerReturn) {
  launch();
  for (int round = 1; round <= 3; ++round) {
    press(round % 2 ? "VS Friends Button" : "VS Computer Button");
    press("Back Button");
    EXPECT_EQ(buttonSounds(), 2 * round);
  }
}

// Applying the stored level at the start goes without a sound, though a player's press on the same
// button is heard. The test checks the silence at launch and again when the menu reopens, then
// that real presses sound.
TEST_F(MainMenu, NoSoundWhileTheStoredLevelIsApplied) {
  struct Case {
    const char* stored;  // null: nothing stored yet
    int value;
    const char* button;
    const char* level;
  };
  for (const Case& c : {Case{nullptr, 1, "Easy Button", "easy"}, Case{"easy", 1, "Easy Button", "easy"},
                        Case{"medium", 5, "Medium Button", "medium"}, Case{"hard", 10, "Hard Button", "hard"}}) {
    SCOPED_TRACE(c.stored ? c.stored : "(nothing stored)");
    // Clears what the previous row stored; without this the row with nothing stored would depend
    // on leftovers from an earlier run of the loop.
    std::filesystem::remove_all(dataDir);
    if (c.stored) writeStoredFile(std::string("AILevel=") + c.stored + "\n");
    launch();
    EXPECT_TRUE(game().audio().plays().empty());
    EXPECT_EQ(settings().AILevel, c.value);
    // The level must be shown as well as set, so the button is compared with the chosen form of
    // its picture.
    EXPECT_EQ(picture(c.button), levelPicture(c.level, true));
    reopenMenu();
    EXPECT_TRUE(game().audio().plays().empty());
    // The flag is down again, so a press is heard.
    press("VS Computer Button");
    press("Easy Button");
    // One sound for opening the panel and one for Easy, even where Easy is already the level in
    // force.
    EXPECT_EQ(buttonSounds(), 2);
  }
}

// Every row starts from a level other than the one it presses, so the value, the pictures and the
// file all have to change for the checks to pass.
TEST_F(MainMenu, LevelPressPlaysSwitchesPicturesAndStoresAtOnce) {
  struct Case {
    const char* startLevel;
    const char* button;
    const char* level;
    int value;
  };
  for (const Case& c : {Case{"medium", "Easy Button", "easy", 1}, Case{"hard", "Medium Button", "medium", 5},
                        Case{"easy", "Hard Button", "hard", 10}}) {
    SCOPED_TRACE(c.button);
    writeStoredFile(std::string("AILevel=") + c.startLevel + "\n");
    launch();
    press("VS Computer Button");
    press(c.button);
    EXPECT_EQ(buttonSounds(), 2);
    EXPECT_EQ(settings().AILevel, c.value);
    // Read straight after the press, with the menu still open: the level is written when chosen,
    // not on leaving the menu.
    EXPECT_EQ(storedFile(), std::string("AILevel=") + c.level + "\n");
    const std::vector<rt::Picture> pictures_{picture("Easy Button"), picture("Medium Button"), picture("Hard Button")};
    // Exactly one of the three is expected as chosen, so the old level's picture must go back to
    // normal. The std::string makes each comparison one of text; two const char* would compare
    // addresses.
    const std::vector<rt::Picture> expected{levelPicture("easy", c.level == std::string("easy")),
                                            levelPicture("medium", c.level == std::string("medium")),
                                            levelPicture("hard", c.level == std::string("hard"))};
    EXPECT_EQ(pictures_, expected);
    expectScreen(Screen::ComputerCount);
  }
}

// The menu offers what its level table holds: a fourth level gets a button of its own in the
// row, in the table's order, and choosing it sets, shows and keeps that level.
TEST_F(MainMenu, AFourthLevelInItsTableIsLaidOutInTheRow) {
  // Static storage lets the lambdas below use the table without capturing it and keeps it alive
  // whenever the scene is built.
  static constexpr std::array<MainMenuScript::Level, 4> kFour{{
      {"easy", "EASY", 1, 10},
      {"medium", "MEDIUM", 5, 6},
      {"hard", "HARD", 10, 1},
      {"expert", "EXPERT", 12, 1},
  }};
  // Must be set before launch(), which builds the menu from it. This registry holds the menu's
  // scene alone, so the test stays in the menu and starts no match.
  scenes = [] {
    rt::SceneRegistry registry;
    registry.add(kMainMenuScene, [](rt::Scene& scene) { buildMainMenu(scene, kFour); });
    return registry;
  };
  launch();
  press("VS Computer Button");
  const rt::SceneObject& panel = object("aiPlayerSelectionContainer");
  // The right edge of what has been passed so far, beginning at the panel's left edge. Positions
  // are centres, so half a width is taken off or added to get an edge. Each button must begin
  // beyond the previous one's end, which proves order and a gap together.
  float right = panel.position().x - panel.look.w / 2;
  for (const char* name : {"Easy Button", "Medium Button", "Hard Button", "Expert Button"}) {
    SCOPED_TRACE(name);
    const rt::SceneObject& button = object(name);
    EXPECT_TRUE(button.activeInHierarchy());
    EXPECT_EQ(button.position().y, object("Easy Button").position().y);
    EXPECT_GT(button.position().x - button.look.w / 2, right) << "after the one before it, apart";
    right = button.position().x + button.look.w / 2;
  }
  // After the loop this is the right edge of the last button, Expert.
  EXPECT_LT(right, panel.position().x + panel.look.w / 2) << "inside the panel";

  press("Expert Button");
  EXPECT_EQ(settings().AILevel, 12);
  EXPECT_EQ(storedFile(), std::string("AILevel=expert\n"));
  // Indices count from 0, so the fourth level is 3 of 4. Hard, at 2 of 4, is checked in its normal
  // form, since choosing one level must leave the others unchosen.
  EXPECT_EQ(picture("Expert Button"), pictures::level(3, 4, true));
  EXPECT_EQ(picture("Hard Button"), pictures::level(2, 4, false));
  // Starts the menu again, so the chosen picture now has to come from the stored name "expert",
  // which must be looked up in the table of four.
  reopenMenu();
  EXPECT_EQ(picture("Expert Button"), pictures::level(3, 4, true)) << "the stored level is applied";
}

// Quitting is a request recorded by the test's platform, so the game object is still there to be
// asked about its sounds.
TEST_F(MainMenu, QuitAsksThePlatformToQuit) {
  launch();
  press("Quit Button");
  EXPECT_TRUE(game().platform().quitRequested);
  EXPECT_EQ(buttonSounds(), 1);
}

}  // namespace
}  // namespace ludo::menu_test
