// The clips both scenes give their sound manager: each with its name and length, and with its
// shared samples unless the runtime plays none (the simulator's only notes what plays).
#include <gtest/gtest.h>

#include <string>

#include "match/game_script.h"
#include "runtime/headless/headless_runtime.h"
#include "scenes/game_scenes.h"
#include "scenes/sound_clips.h"
#include "sim/simulator.h"

namespace ludo {
namespace {

void expectClips(rt::Scene& scene, bool withSamples) {
  const rt::SceneObject* manager = scene.find("Sound Manager");
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->soundSources().size(), 6u);
  for (const auto& source : manager->soundSources()) {
    const rt::Clip& clip = source->clip;
    SCOPED_TRACE(clip.id);
    EXPECT_GT(clip.seconds, 0.0);
    EXPECT_DOUBLE_EQ(clip.seconds, clipSeconds(clip.id));
    EXPECT_EQ(clip.samples, nullptr) << "nothing is made while the screen is built";
    if (withSamples) {
      EXPECT_EQ(clip.sampleData(), &clipSamples(clip.id)) << "the process's one copy, not another";
    } else {
      EXPECT_EQ(clip.sampleData(), nullptr);
    }
  }
}

TEST(SceneClips, CarryTheSharedSamplesUnlessTheRuntimePlaysNone) {
  for (const bool withSamples : {true, false}) {
    SCOPED_TRACE(withSamples ? "with samples" : "without samples");
    rt::HeadlessRuntime headless(gameScenes());
    if (!withSamples) playClipsWithoutSamples(headless.runtime());
    for (const char* name : {kMainMenuScene, kBoardScene}) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(headless.load(name));
      expectClips(headless.scene(), withSamples);
    }
  }
}

TEST(SceneClips, ASimulatedMatchSoundsWithoutSamples) {
  SimulationSettings settings;
  settings.players = 2;
  settings.seed = 3;
  bool looked = false;
  const MatchResult result = playMatch(settings, 0, {}, [&](GameScript& game) {
    expectClips(game.scene(), false);
    looked = true;
  });
  EXPECT_TRUE(looked);
  EXPECT_TRUE(result.finished);
  // Every roll still sounds the dice.
  EXPECT_GT(result.sounds, result.rolls);
}

}  // namespace
}  // namespace ludo
