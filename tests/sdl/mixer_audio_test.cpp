// The SDL2_mixer backend: a channel per source, so a play restarts only its own clip; a press on
// the dice really mixes the dice clip into the device's output (SDL's disk driver writes it to a
// file); and a machine whose audio cannot start gets one log line and silence.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/game_script.h"
#include "menu/main_menu_script.h"
#include "runtime/runtime.h"
#include "runtime/sdl/mixer_audio.h"
#include "scenes/game_scenes.h"
#include "scenes/sound_clips.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

rt::Clip gameClip(const char* id) {
  rt::Clip c;
  c.id = id;
  c.seconds = ludo::clipSeconds(id);
  c.samples = std::shared_ptr<const std::vector<std::int16_t>>(std::shared_ptr<const void>(), &ludo::clipSamples(id));
  return c;
}

std::vector<std::int16_t> readSamples(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
  return samples;
}

TEST(MixerAudio, EachSourcePlaysOnItsOwnChannel) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  rt::Log log;
  auto audio = rt::sdl::MixerAudio::open(log);
  ASSERT_TRUE(audio) << (log.lines().empty() ? "" : log.lines().front());
  const int a = audio->openChannel(), b = audio->openChannel();
  EXPECT_NE(a, b);
  EXPECT_EQ(audio->channelsAllocated(), 2);
  const rt::Clip win = gameClip("win");
  audio->play(a, win, 1.0f, false);
  audio->play(b, win, 1.0f, false);
  audio->play(a, win, 1.0f, false);  // a restart of a alone
  EXPECT_TRUE(audio->isPlaying(a));
  EXPECT_TRUE(audio->isPlaying(b));
  audio->stop(a);
  EXPECT_FALSE(audio->isPlaying(a));
  EXPECT_TRUE(audio->isPlaying(b)) << "stopping one source leaves the other playing";

  audio->closeChannel(a);
  EXPECT_EQ(audio->openChannel(), a) << "a closed channel is used again";
  EXPECT_EQ(audio->channelsAllocated(), 2);
}

TEST(MixerAudio, AnAudioSystemThatCannotStartIsOneLogLine) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  rt::Log log;
  EXPECT_FALSE(rt::sdl::MixerAudio::open(log));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines().front().find("the game plays silently"), std::string::npos) << log.lines().front();
}

TEST(MixerAudio, APressOnTheDiceMixesTheDiceClipIntoTheOutput) {
  const auto file = std::filesystem::temp_directory_path() / ("ludo-disk-audio-" + std::to_string(getpid()) + ".raw");
  std::filesystem::remove(file);
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
  {
    rt::Log log;
    auto audio = rt::sdl::MixerAudio::open(log);
    ASSERT_TRUE(audio) << (log.lines().empty() ? "" : log.lines().front());
    rt::MemorySettingsStore settings;
    rt::RecordingPlatform platform;
    rt::OfflineAds ads;
    rt::Runtime runtime(rt::Services{&log, audio.get(), &settings, &platform, &ads}, ludo::gameScenes(), 7);
    ludo::MainMenuScript::settings(runtime).howManyPlayers = 2;
    ASSERT_TRUE(runtime.loadSceneNow(ludo::kBoardScene));

    ludo::GameScript* game = nullptr;
    rt::SceneObject* dice = nullptr;
    runtime.scene()->forEach([&](rt::SceneObject& o) {
      if (!game) game = o.behaviour<ludo::GameScript>();
    });
    ASSERT_TRUE(game);
    runtime.scene()->forEach([&](rt::SceneObject& o) {
      if (o.button() && o.button() == game->DiceRollButton) dice = &o;
    });
    ASSERT_TRUE(dice);
    runtime.queuePress(*dice);

    // The disk driver takes samples at the device's pace, so the frames run in real time.
    const Uint64 start = SDL_GetTicks64();
    for (int frame = 1; SDL_GetTicks64() - start < 1200; ++frame) {
      runtime.frame(frame / 30.0);
      SDL_Delay(33);
    }
  }
  const std::vector<std::int16_t> out = readSamples(file);
  std::filesystem::remove(file);
  ASSERT_FALSE(out.empty()) << "the disk driver wrote nothing";

  // The device is stereo at the clip's rate and the source plays at full volume, so the clip
  // shows in the left channel as it was made, give or take SDL's rounding in the conversion.
  const std::vector<std::int16_t>& dice = ludo::clipSamples("dice");
  const auto firstSound = std::find_if(dice.begin(), dice.end(), [](std::int16_t s) { return std::abs(s) > 200; });
  ASSERT_GE(std::distance(firstSound, dice.end()), 256);
  std::vector<std::int16_t> left(out.size() / 2);
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = out[2 * i];
  const auto close = [](std::int16_t a, std::int16_t b) { return std::abs(a - b) <= 3; };
  const auto found = std::search(left.begin(), left.end(), firstSound, firstSound + 256, close);
  EXPECT_NE(found, left.end()) << "the dice clip is not in the output";
}

}  // namespace
