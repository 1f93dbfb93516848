// The six shared sound sources: made in declared order with their settings at every scene
// start, still playing after a scene change, and silent rather than dangling without a manager.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "runtime/headless/headless_runtime.h"
#include "scenes/game_scenes.h"
#include "sound/sound_manager_script.h"
#include "support/menu_fixture.h"

namespace ludo::menu_test {
namespace {

using Sounds = SoundManagerScript;

std::array<rt::SoundSource*, 6> published() {
  return {Sounds::buttonAudioSource, Sounds::dismissalAudioSource, Sounds::diceAudioSource,
          Sounds::winAudioSource,    Sounds::safeHouseAudioSource, Sounds::playerAudioSource};
}
constexpr std::array<const char*, 6> kClipIds{"button", "dismissal", "dice", "win", "safe-house", "player"};

class SoundManager : public MenuFixture {
 protected:
  // The published sources are the current scene's manager's, in declared order.
  void expectPublishedFromThisScene() {
    const auto& own = object("Sound Manager").soundSources();
    ASSERT_EQ(own.size(), 6u);
    const auto fields = published();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      SCOPED_TRACE(kClipIds[i]);
      EXPECT_EQ(fields[i], own[i].get());
    }
  }
};

TEST_F(SoundManager, SixSourcesInDeclaredOrderWithTheirSettings) {
  launch();
  expectPublishedFromThisScene();
  const auto fields = published();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    SCOPED_TRACE(kClipIds[i]);
    ASSERT_NE(fields[i], nullptr);
    EXPECT_EQ(fields[i]->clip.id, kClipIds[i]);
    EXPECT_FALSE(fields[i]->playOnAwake);
    EXPECT_FALSE(fields[i]->loop);
    EXPECT_EQ(fields[i]->volume, 1.0f);
    // A real backend needs the samples, not only the name.
    ASSERT_TRUE(fields[i]->clip.samples);
    EXPECT_FALSE(fields[i]->clip.samples->empty());
    EXPECT_GT(fields[i]->clip.seconds, 0.0);
  }
  EXPECT_TRUE(game().audio().plays().empty());
}

TEST_F(SoundManager, EffectsHaveChannelsOfTheirOwn) {
  launch();
  Sounds::play(Sounds::buttonAudioSource);
  Sounds::play(Sounds::diceAudioSource);
  Sounds::play(Sounds::buttonAudioSource);
  const auto& plays = game().audio().plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_FALSE(plays[1].restarted) << "the dice must not cut the button sound";
  EXPECT_NE(plays[0].channel, plays[1].channel);
  EXPECT_TRUE(plays[2].restarted) << "a second play restarts the same effect";
  EXPECT_EQ(plays[2].channel, plays[0].channel);
}

TEST_F(SoundManager, SourcesAreReplacedAtEverySceneStart) {
  launch();
  reopenMenu();
  expectPublishedFromThisScene();
  press("VS Friends Button");
  EXPECT_EQ(buttonSounds(), 1);

  // Through the board and back, by the menu's own buttons.
  press("Friends 2 Players Button");
  ASSERT_EQ(game().scene().name(), kBoardScene);
  reopenMenu();
  expectPublishedFromThisScene();
  press("VS Computer Button");
  EXPECT_EQ(buttonSounds(), 3);
}

TEST_F(SoundManager, SceneWithoutAManagerIsSilentNotDangling) {
  rt::SceneRegistry registry = gameScenes();
  registry.add("Quiet", [](rt::Scene& scene) { scene.create("Nothing here"); });
  rt::HeadlessRuntime quiet(std::move(registry));
  ASSERT_TRUE(quiet.load(kMainMenuScene));
  ASSERT_NE(Sounds::buttonAudioSource, nullptr);
  ASSERT_TRUE(quiet.load("Quiet"));
  for (rt::SoundSource* s : published()) EXPECT_EQ(s, nullptr);
  Sounds::play(Sounds::buttonAudioSource);
  Sounds::play(Sounds::winAudioSource);
  EXPECT_TRUE(quiet.audio().plays().empty());
}

}  // namespace
}  // namespace ludo::menu_test
