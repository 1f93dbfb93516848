// The headless runtime: the loop on the virtual clock (see VirtualClock), for tests, screenshots and
// the simulator. It records sounds, opened addresses and log lines and takes injected presses and
// the back key; it shows nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/headless/virtual_clock.h"
#include "runtime/loop.h"
#include "runtime/runtime.h"
#include "runtime/settings_store.h"

namespace rt {

class HeadlessRuntime {
 public:
  struct Options {
    std::optional<std::uint64_t> seed = 1;
    // Empty: an in-memory settings store. Otherwise the file store in that folder, with the
    // values the game can store.
    std::filesystem::path dataDir;
    SettingRule settingRule;
    bool keepLog = true;
    // Leave out the frames in which nothing can happen (no press, load, held back key, due routine,
    // contact or completion); the same result at the same frame times, far fewer frames. Every
    // behaviour's per-frame call is taken to do nothing while the back key is up.
    bool skipIdle = false;
    // Another advertising service than the offline one (not owned).
    AdService* ads = nullptr;
    // What earlier runtimes learnt of their moves (not owned; see MoveMemory); none: the runtime's own.
    MoveMemory* moves = nullptr;
    // Where the clock stands before the first step (on the nearest frame): a match resumed in a
    // new runtime goes on at the time it was saved.
    double startTime = 0;
  };

  HeadlessRuntime(SceneRegistry registry, Options options);
  explicit HeadlessRuntime(SceneRegistry registry) : HeadlessRuntime(std::move(registry), Options{}) {}

  [[nodiscard]] Loop& loop() { return *loop_; }
  [[nodiscard]] Runtime& runtime() { return loop_->runtime(); }
  [[nodiscard]] Scene& scene() { return *runtime().scene(); }
  [[nodiscard]] Log& log() { return log_; }
  [[nodiscard]] RecordingAudio& audio() { return audio_; }
  [[nodiscard]] SettingsStore& settings() { return *settings_; }
  [[nodiscard]] RecordingPlatform& platform() { return platform_; }

  bool load(const std::string& scene) { return loop_->begin(scene); }

  // One frame (or, with skipIdle, a jump to the next frame in which something can happen, at most `limit`).
  void step(const std::optional<double>& limit = std::nullopt);
  void runFor(double seconds);
  // Steps until `done` holds after a frame; false when `maxSeconds` of game time pass first.
  bool runUntil(const std::function<bool()>& done, double maxSeconds);

  void press(SceneObject& target) { runtime().queuePress(target); }
  void pressAt(Vec3 point) { runtime().queuePressAt(point); }
  void swipe(Swipe swipe) { runtime().queueSwipe(swipe); }
  void holdBack(bool held) { runtime().setBackKeyHeld(held); }

  [[nodiscard]] double time() const { return clock_.now(); }
  // Frames actually run.
  [[nodiscard]] std::int64_t frames() const { return loop_->frames(); }
  [[nodiscard]] std::int64_t frame() const { return clock_.frame(); }
  // The length of the frames being stepped: the game's target rate.
  [[nodiscard]] double framePeriod() const { return clock_.framePeriod(); }

 private:
  Log log_;
  VirtualClock clock_;
  RecordingAudio audio_{&clock_.now()};
  RecordingPlatform platform_;
  std::unique_ptr<SettingsStore> settings_;
  OfflineAds offlineAds_;
  std::unique_ptr<Loop> loop_;
};

}  // namespace rt
