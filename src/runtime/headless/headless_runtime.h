// The headless runtime: frames at the game's target rate on a virtual clock, for tests and the
// simulator.
// It records sounds, opened addresses and log lines, takes injected presses and the back key,
// and can leave out the frames in which nothing can happen: it jumps straight to the next
// routine wake-up when nothing moves, and over the frames of a move that begin no contact and end
// none but by leaving an area straight out (those end as the move goes on, as the frames would).
// A move like one met before, among areas standing as they stood then, runs only the frames in
// which that one began or ended a contact, and the one it ended in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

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

  [[nodiscard]] Runtime& runtime() { return *runtime_; }
  [[nodiscard]] Scene& scene() { return *runtime_->scene(); }
  [[nodiscard]] Log& log() { return log_; }
  [[nodiscard]] RecordingAudio& audio() { return audio_; }
  [[nodiscard]] SettingsStore& settings() { return *settings_; }
  [[nodiscard]] RecordingPlatform& platform() { return platform_; }

  bool load(const std::string& scene) { return runtime_->loadSceneNow(scene); }

  // One frame (or, with skipIdle, a jump to the next frame in which something can happen, at most `limit`).
  void step(const std::optional<double>& limit = std::nullopt);
  void runFor(double seconds);
  // Steps until `done` holds after a frame; false when `maxSeconds` of game time pass first.
  bool runUntil(const std::function<bool()>& done, double maxSeconds);

  void press(SceneObject& target) { runtime_->queuePress(target); }
  void pressAt(Vec3 point) { runtime_->queuePressAt(point); }
  void swipe(Swipe swipe) { runtime_->queueSwipe(swipe); }
  void holdBack(bool held) { runtime_->setBackKeyHeld(held); }

  [[nodiscard]] double time() const { return clock_; }
  [[nodiscard]] std::int64_t frames() const { return frames_; }
  [[nodiscard]] std::int64_t frame() const { return frame_; }
  // The length of the frames being stepped: the game's target rate.
  [[nodiscard]] double framePeriod() const { return period_; }

 private:
  Log log_;
  double clock_ = 0;
  // The clock is frame_ whole frames of period_, never a running sum.
  std::int64_t frame_ = 0;
  double period_;
  std::int64_t frames_ = 0;  // frames actually run
  // The last limit a step was given and its frame: a driver gives the same one step after step.
  double limit_ = 0;
  std::int64_t limitFrame_ = 0;
  // The same for the last wake-up asked for: a move's steps wait for the same one.
  double wake_ = std::numeric_limits<double>::quiet_NaN();  // none yet: unequal to every time
  std::int64_t wakeFrame_ = 0;
  RecordingAudio audio_{&clock_};
  RecordingPlatform platform_;
  std::unique_ptr<SettingsStore> settings_;
  OfflineAds offlineAds_;
  std::unique_ptr<Runtime> runtime_;
  bool skipIdle_;

  // Follows a change of the game's target rate: the clock goes on from where it stands, in
  // frames of the new length.
  void followFrameRate();
};

}  // namespace rt
