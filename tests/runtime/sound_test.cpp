// Sound sources: a second play restarts the source's own clip; other sources play over it.
#include <gtest/gtest.h>

#include "recorder.h"

namespace ludo::runtime_test {
namespace {

TEST(SoundSource, ASecondPlayRestartsItsClipWhileOtherSourcesOverlap) {
  rt::SceneRegistry registry;
  registry.add("A", [](rt::Scene& s) {
    auto& o = s.create("Sounds");
    for (const char* id : {"dice", "player"}) {
      auto& src = o.addSoundSource();
      src.clip = rt::Clip{id, 0.5, nullptr, 44100};
      src.playOnAwake = false;
    }
  });
  rt::HeadlessRuntime h(registry);
  ASSERT_TRUE(h.load("A"));
  auto& sources = h.scene().find("Sounds")->soundSources();
  rt::SoundSource& dice = *sources[0];
  rt::SoundSource& player = *sources[1];
  EXPECT_TRUE(h.audio().plays().empty()) << "no source plays on start when told not to";

  h.step();
  dice.play();  // starts
  h.runFor(0.2);
  player.play();  // overlaps the dice, restarting nothing
  h.runFor(0.2);
  EXPECT_TRUE(dice.isPlaying());
  EXPECT_TRUE(player.isPlaying());
  dice.play();    // still playing: starts over
  h.runFor(0.4);  // the first dice clip would be over by now; so is the player clip
  EXPECT_TRUE(dice.isPlaying());
  EXPECT_FALSE(player.isPlaying());
  h.runFor(0.2);
  player.play();  // played out: a fresh start, not a restart

  const auto& plays = h.audio().plays();
  ASSERT_EQ(plays.size(), 4u);
  EXPECT_EQ(plays[0].clip, "dice");
  EXPECT_FALSE(plays[0].restarted);
  EXPECT_EQ(plays[1].clip, "player");
  EXPECT_FALSE(plays[1].restarted);
  EXPECT_EQ(plays[2].clip, "dice");
  EXPECT_TRUE(plays[2].restarted);
  EXPECT_EQ(plays[2].channel, plays[0].channel);
  EXPECT_NE(plays[1].channel, plays[0].channel);
  EXPECT_EQ(plays[3].clip, "player");
  EXPECT_FALSE(plays[3].restarted);
}

}  // namespace
}  // namespace ludo::runtime_test
