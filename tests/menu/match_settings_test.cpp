// The match settings the menu writes and the computer level it keeps across launches, over the
// real settings file: first launch, a level carried to the next launch, stored texts that are
// no level, a broken file or folder, and what each player-count button writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "menu/main_menu_script.h"
#include "scenes/game_scenes.h"
#include "scenes/pictures.h"
#include "support/menu_fixture.h"

namespace ludo::menu_test {
namespace {

class MatchSettings : public MenuFixture {
 protected:
  // The three level pictures, easy to hard.
  std::vector<rt::Picture> levelPictures() {
    return {picture("Easy Button"), picture("Medium Button"), picture("Hard Button")};
  }
  static std::vector<rt::Picture> chosenOnly(const std::string& level) {
    std::vector<rt::Picture> out;
    for (std::size_t i = 0; i < MainMenuScript::kLevels.size(); ++i)
      out.push_back(pictures::level(i, MainMenuScript::kLevels.size(), MainMenuScript::kLevels[i].name == level));
    return out;
  }
};

TEST_F(MatchSettings, FirstLaunchAppliesAndStoresEasy) {
  launch();
  EXPECT_EQ(settings().AILevel, 1);
  EXPECT_EQ(storedFile(), "AILevel=easy\n");
  EXPECT_EQ(levelPictures(), chosenOnly("easy"));
  EXPECT_FALSE(settings().OnLaunch);
  EXPECT_TRUE(game().log().lines().empty());
}

TEST_F(MatchSettings, LevelChosenInOneLaunchIsInForceInTheNext) {
  struct Case {
    const char* button;
    const char* level;
    int value;
  };
  for (const Case& c :
       {Case{"Easy Button", "easy", 1}, Case{"Medium Button", "medium", 5}, Case{"Hard Button", "hard", 10}}) {
    SCOPED_TRACE(c.level);
    std::filesystem::remove_all(dataDir);
    launch();
    press("VS Computer Button");
    press(c.button);

    launch();
    EXPECT_EQ(settings().AILevel, c.value);
    EXPECT_EQ(storedFile(), std::string("AILevel=") + c.level + "\n");
    EXPECT_EQ(levelPictures(), chosenOnly(c.level));
    // Returning from the board starts the menu again; the level stays.
    reopenMenu();
    EXPECT_EQ(settings().AILevel, c.value);
  }
}

TEST_F(MatchSettings, StoredTextThatIsNoLevelNameChangesNothingAndIsKept) {
  for (const char* text : {"Hard", "EASY", "hard-", "expert", ""}) {
    SCOPED_TRACE(std::string("stored \"") + text + "\"");
    const std::string bytes = std::string("AILevel=") + text + "\n";
    writeStoredFile(bytes);
    launch();
    EXPECT_EQ(settings().AILevel, 5);
    EXPECT_EQ(storedFile(), bytes);
    // Easy is set to its normal picture at the first start; the others keep the scene's.
    EXPECT_EQ(levelPictures(), chosenOnly("medium"));
    EXPECT_EQ(buttonSounds(), 0);
    EXPECT_TRUE(game().log().lines().empty());

    reopenMenu();
    EXPECT_EQ(settings().AILevel, 5);
    EXPECT_EQ(storedFile(), bytes);

    // A level chosen by hand replaces the unknown text.
    press("VS Computer Button");
    press("Hard Button");
    EXPECT_EQ(storedFile(), "AILevel=hard\n");
  }
}

// A settings store that cannot be used costs the player the kept level, never the game.
TEST_F(MatchSettings, BrokenStoreIsReportedOnceAndTheMenuGoesOn) {
  struct Case {
    const char* name;
    std::function<void()> breakIt;
  };
  const std::vector<Case> cases{
      {"damaged file", [this] { writeStoredFile("AILevel: hard\n"); }},
      {"file that is a folder", [this] { std::filesystem::create_directories(settingsFile()); }},
      // chmod does not stop root; a folder under a plain file cannot be made by anyone.
      {"folder that cannot be made",
       [this] {
         std::ofstream(temp.path() / "plain-file") << "x";
         dataDir = temp.path() / "plain-file" / "data";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(temp.path() / "data");
    std::filesystem::remove_all(temp.path() / "plain-file");
    dataDir = temp.path() / "data";
    c.breakIt();

    launch();
    EXPECT_EQ(settings().AILevel, 1);
    EXPECT_EQ(levelPictures(), chosenOnly("easy"));
    press("VS Computer Button");
    press("Hard Button");
    EXPECT_EQ(settings().AILevel, 10);
    reopenMenu();
    EXPECT_EQ(settings().AILevel, 10);

    ASSERT_EQ(game().log().lines().size(), 1u) << ::testing::PrintToString(game().log().lines());
    EXPECT_NE(game().log().lines()[0].find(dataDir.string()), std::string::npos) << game().log().lines()[0];

    press("VS Computer Button");
    press("Computer 2 Players Button");
    EXPECT_EQ(game().scene().name(), kBoardScene);
  }
}

struct CountCase {
  const char* mode;
  const char* button;
  int players;
  bool computer;
};
const CountCase kCountCases[] = {
    {"VS Friends Button", "Friends 2 Players Button", 2, false},
    {"VS Friends Button", "Friends 3 Players Button", 3, false},
    {"VS Friends Button", "Friends 4 Players Button", 4, false},
    {"VS Computer Button", "Computer 2 Players Button", 2, true},
    {"VS Computer Button", "Computer 3 Players Button", 3, true},
    {"VS Computer Button", "Computer 4 Players Button", 4, true},
};

TEST_F(MatchSettings, PlayerCountButtonsWriteTheSettingsAndLoadTheBoard) {
  for (const CountCase& c : kCountCases) {
    SCOPED_TRACE(c.button);
    launch();
    press(c.mode);
    press(c.button);
    EXPECT_EQ(game().scene().name(), kBoardScene);
    EXPECT_EQ(settings().howManyPlayers, c.players);
    EXPECT_EQ(settings().isAIActive, c.computer);
    EXPECT_EQ(settings().howManyAIPlayers, c.computer ? c.players - 1 : 0);
    EXPECT_EQ(buttonSounds(), 2);
    EXPECT_EQ(settings().aiRollDiceWaitTime, 0.5f);
    EXPECT_EQ(settings().aiMovePlayerCoinWaitTime, 0.5f);
  }
}

TEST_F(MatchSettings, FriendsMatchAfterAComputerMatchKeepsTheComputerSettings) {
  for (const CountCase& c : kCountCases) {
    if (c.computer) continue;
    SCOPED_TRACE(c.button);
    launch();
    press("VS Computer Button");
    press("Hard Button");
    press("Computer 3 Players Button");
    ASSERT_EQ(game().scene().name(), kBoardScene);

    reopenMenu();
    press(c.mode);
    press(c.button);
    EXPECT_EQ(game().scene().name(), kBoardScene);
    EXPECT_EQ(settings().howManyPlayers, c.players);
    EXPECT_FALSE(settings().isAIActive);
    EXPECT_EQ(settings().howManyAIPlayers, 2);
    EXPECT_EQ(settings().AILevel, 10);
  }
}

}  // namespace
}  // namespace ludo::menu_test
