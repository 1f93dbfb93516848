// The six shared sound sources: made in declared order with their settings at every scene
// start, still playing after a scene change, silent rather than dangling without a manager, and
// with the match settings, each runtime's own, on one thread or on two.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>

#include "menu/main_menu_script.h"
#include "runtime/headless/headless_runtime.h"
#include "scenes/game_scenes.h"
#include "sound/sound_manager_script.h"
#include "support/menu_fixture.h"

namespace ludo::menu_test {
namespace {

using Sounds = SoundManagerScript;

// Lines the named fields up as an array, so that tests can compare them by index with the scene's
// own list and with kClipIds. All three must keep the same order: index 2 is the dice in each.
std::array<rt::SoundSource*, 6> published(rt::Runtime& runtime) {
  const SoundSources& s = Sounds::sources(runtime);
  return {s.buttonAudioSource, s.dismissalAudioSource, s.diceAudioSource,
          s.winAudioSource,    s.safeHouseAudioSource, s.playerAudioSource};
}
constexpr std::array<const char*, 6> kClipIds{"button", "dismissal", "dice", "win", "safe-house", "player"};

class SoundManager : public MenuFixture {
 protected:
  // The published sources are the current scene's manager's, in declared order.
  void expectPublishedFromThisScene() {
    // The manager object owns its sources; the published fields are plain pointers to them.
    const auto& own = object("Sound Manager").soundSources();
    // A failed assertion leaves only this helper, and the calling test goes on.
    ASSERT_EQ(own.size(), 6u);
    const auto fields = published(game().runtime());
    for (std::size_t i = 0; i < fields.size(); ++i) {
      SCOPED_TRACE(kClipIds[i]);
      // Addresses are compared, not settings, so a source left over from an earlier scene fails
      // even if it looks the same.
      EXPECT_EQ(fields[i], own[i].get());
    }
  }
};

TEST_F(SoundManager, SixSourcesInDeclaredOrderWithTheirSettings) {
  launch();
  expectPublishedFromThisScene();
  const auto fields = published(game().runtime());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    SCOPED_TRACE(kClipIds[i]);
    // Stops the test before a null source is read.
    ASSERT_NE(fields[i], nullptr);
    EXPECT_EQ(fields[i]->clip.id, kClipIds[i]);
    EXPECT_FALSE(fields[i]->playOnAwake);
    EXPECT_FALSE(fields[i]->loop);
    EXPECT_EQ(fields[i]->volume, 1.0f);
    // A real backend needs the samples, not only the name.
    ASSERT_NE(fields[i]->clip.sampleData(), nullptr);
    EXPECT_FALSE(fields[i]->clip.sampleData()->empty());
    EXPECT_GT(fields[i]->clip.seconds, 0.0);
  }
  // Follows from playOnAwake being off: launching alone makes no sound.
  EXPECT_TRUE(game().audio().plays().empty());
}

TEST_F(SoundManager, EffectsHaveChannelsOfTheirOwn) {
  launch();
  const SoundSources& sources = Sounds::sources(game().runtime());
  // The plays are recorded in call order: button is 0, dice 1, button again 2. The repeat must
  // reuse the channel of play 0 and leave that of play 1 alone.
  Sounds::play(sources.buttonAudioSource);
  Sounds::play(sources.diceAudioSource);
  Sounds::play(sources.buttonAudioSource);
  const auto& plays = game().audio().plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_FALSE(plays[1].restarted) << "the dice must not cut the button sound";
  EXPECT_NE(plays[0].channel, plays[1].channel);
  EXPECT_TRUE(plays[2].restarted) << "a second play restarts the same effect";
  EXPECT_EQ(plays[2].channel, plays[0].channel);
}

TEST_F(SoundManager, SourcesAreReplacedAtEverySceneStart) {
  launch();
  // The menu is started again without a new launch, so its manager has to publish its sources
  // anew.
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
  // The count runs on across scenes: VS Friends, Friends 2 Players and VS Computer make 3. A press
  // through a stale source would be missing from it.
  EXPECT_EQ(buttonSounds(), 3);
}

TEST_F(SoundManager, SceneWithoutAManagerIsSilentNotDangling) {
  rt::SceneRegistry registry = gameScenes();
  // A scene with one bare object, so nothing in it publishes sources.
  registry.add("Quiet", [](rt::Scene& scene) { scene.create("Nothing here"); });
  rt::HeadlessRuntime quiet(std::move(registry));
  ASSERT_TRUE(quiet.load(kMainMenuScene));
  // The reference is kept across the scene change, so the plays at the end go through the fields
  // as they are by then.
  const SoundSources& sources = Sounds::sources(quiet.runtime());
  ASSERT_NE(sources.buttonAudioSource, nullptr);
  ASSERT_TRUE(quiet.load("Quiet"));
  // All six fields must be cleared, since the sources they pointed to belonged to the menu scene.
  for (rt::SoundSource* s : published(quiet.runtime())) EXPECT_EQ(s, nullptr);
  // Playing a null source must do nothing: no play is recorded.
  Sounds::play(sources.buttonAudioSource);
  Sounds::play(sources.winAudioSource);
  EXPECT_TRUE(quiet.audio().plays().empty());
}

// One launch of the game, driven by object names: the menu's buttons, then the board's dice.
class Launch {
 public:
  // The constructor uses EXPECT because googletest's ASSERT macros return from the function, which
  // a constructor does not allow.
  explicit Launch(std::uint64_t seed) : game_(gameScenes(), options(seed)) { EXPECT_TRUE(game_.load(kMainMenuScene)); }
  // Looks the object up in whichever scene is current, then steps once so that the press can take
  // effect before the next one. A missing name ends this call only, not the test.
  void press(const char* name) {
    rt::SceneObject* object = game_.scene().find(name);
    ASSERT_NE(object, nullptr) << name << " in " << game_.scene().name();
    game_.press(*object);
    game_.step();
  }
  void pressDice() { press("DiceRoll"); }
  [[nodiscard]] rt::HeadlessRuntime& game() { return game_; }
  [[nodiscard]] const MatchSettings& settings() { return MainMenuScript::settings(game_.runtime()); }
  // Every published source is one of this runtime's current scene's.
  [[nodiscard]] bool sourcesAreItsOwn() {
    // The same comparison by address as in the fixture, but returned as a bool so that it can be
    // asked of either launch.
    const auto& own = game_.scene().find("Sound Manager")->soundSources();
    const auto fields = published(game_.runtime());
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (fields[i] != own.at(i).get()) return false;
    return true;
  }

 private:
  static rt::HeadlessRuntime::Options options(std::uint64_t seed) {
    rt::HeadlessRuntime::Options o;
    o.seed = seed;
    return o;
  }
  rt::HeadlessRuntime game_;
};

// Two friends on one runtime, the computer and three more on the other, each through its menu.
void expectApart(Launch& friends, Launch& computer) {
  EXPECT_EQ(friends.game().scene().name(), kBoardScene);
  EXPECT_EQ(computer.game().scene().name(), kBoardScene);
  EXPECT_EQ(friends.settings().howManyPlayers, 2);
  EXPECT_FALSE(friends.settings().isAIActive);
  EXPECT_EQ(friends.settings().AILevel, 1) << "the first launch's level";
  EXPECT_EQ(computer.settings().howManyPlayers, 4);
  EXPECT_TRUE(computer.settings().isAIActive);
  EXPECT_EQ(computer.settings().AILevel, 10);
  EXPECT_TRUE(friends.sourcesAreItsOwn());
  EXPECT_TRUE(computer.sourcesAreItsOwn());
  // One sound per menu button pressed: two on the friends' way to the board, three on the other,
  // where the level is chosen too. Sounds leaking between runtimes would shift these counts.
  EXPECT_EQ(friends.game().audio().count("button"), 2);
  EXPECT_EQ(computer.game().audio().count("button"), 3);
  EXPECT_EQ(friends.game().audio().count("dice"), 1);
  EXPECT_EQ(computer.game().audio().count("dice"), 1);
}

TEST(TwoRuntimes, InterleavedOnOneThreadEachKeepsItsOwnSettingsAndSources) {
  Launch friends(1), computer(2);
  // The presses alternate so that shared settings would show: the computer's 4 players are chosen
  // after the friends' 2 and would overwrite them.
  friends.press("VS Friends Button");
  computer.press("VS Computer Button");
  computer.press("Hard Button");
  friends.press("Friends 2 Players Button");
  computer.press("Computer 4 Players Button");
  friends.pressDice();
  computer.pressDice();
  expectApart(friends, computer);
}

TEST(TwoRuntimes, OnTwoThreadsEachKeepsItsOwnSettingsAndSources) {
  // Both launches are built on this thread; after that each is driven by one thread alone.
  Launch friends(1), computer(2);
  std::thread a([&] {
    friends.press("VS Friends Button");
    friends.press("Friends 2 Players Button");
    friends.pressDice();
  });
  std::thread b([&] {
    computer.press("VS Computer Button");
    computer.press("Hard Button");
    computer.press("Computer 4 Players Button");
    computer.pressDice();
  });
  // Both threads must have ended before the launches are read here, or the checks would race with
  // the presses.
  a.join();
  b.join();
  expectApart(friends, computer);
}

}  // namespace
}  // namespace ludo::menu_test
