// The sound switch: one tap silences every effect in the menu and on the board, its label says
// so, and the choice outlives the scene and the launch through the settings file, beside the level.
#include <gtest/gtest.h>

#include <string>

#include "match/game_script.h"
#include "menu/main_menu_script.h"
#include "menu/scene_names.h"
#include "sound/sound_switch.h"
#include "support/menu_fixture.h"

namespace ludo::menu_test {
namespace {

class SoundSwitchTest : public MenuFixture {
 protected:
  std::string label() { return object("Sound Switch").text()->text(); }
  [[nodiscard]] int plays() { return static_cast<int>(game().audio().plays().size()); }
};

TEST_F(SoundSwitchTest, OneTapSilencesEveryEffectAndTheNextTurnsThemOnWithAButtonSound) {
  launch();
  EXPECT_EQ(label(), "SOUND ON");
  press("Sound Switch");
  EXPECT_EQ(label(), "SOUND OFF");
  const int before = plays();
  press("VS Computer Button");
  press("Back Button");
  EXPECT_EQ(plays(), before) << "the menu's buttons are silent";

  // The board, in the same launch, is silent too: its dice and moves play nothing.
  MainMenuScript::chooseMatch(game().runtime(), 2, false, "hard");
  ASSERT_TRUE(game().load(kBoardScene));
  EXPECT_EQ(label(), "SOUND OFF");
  press("DiceRoll");
  game().runFor(3);
  const auto* board = game().scene().findBehaviour<GameScript>();
  ASSERT_NE(board, nullptr);
  EXPECT_GT(board->lastRolls()[Colour::Red], 0) << "red rolled";
  EXPECT_EQ(plays(), before);

  press("Sound Switch");
  EXPECT_EQ(label(), "SOUND ON");
  EXPECT_EQ(game().audio().count("button"), 1) << "turning the sound on is heard";
  press("Exit");
  EXPECT_EQ(game().audio().count("button"), 2);
}

TEST_F(SoundSwitchTest, TheChoiceIsKeptBesideTheLevelAcrossLaunches) {
  launch();
  press("Easy Button");
  press("Sound Switch");
  EXPECT_EQ(storedFile(), "AILevel=easy\nSound=off\n");

  launch();
  EXPECT_EQ(label(), "SOUND OFF");
  EXPECT_EQ(settings().AILevel, 1);
  press("VS Computer Button");
  EXPECT_EQ(buttonSounds(), 0);
  press("Sound Switch");
  EXPECT_EQ(storedFile(), "AILevel=easy\nSound=on\n");

  launch();
  EXPECT_EQ(label(), "SOUND ON");
}

TEST_F(SoundSwitchTest, OnlyTheWordOffSilences) {
  for (const char* value : {"on", "OFF", "", "0"}) {
    SCOPED_TRACE(value);
    writeStoredFile("AILevel=hard\nSound=" + std::string(value) + "\n");
    launch();
    EXPECT_EQ(label(), "SOUND ON");
    EXPECT_EQ(settings().AILevel, 10) << "the level beside it is read";
    press("VS Friends Button");
    EXPECT_EQ(buttonSounds(), 1);
  }
}

}  // namespace
}  // namespace ludo::menu_test
