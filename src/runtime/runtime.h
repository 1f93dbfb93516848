// The game runtime: the services the game logic uses, the current scene, and the frame.
// One thread. Each frame, in order: presses reach their handlers; each behaviour's per-frame
// call; routines whose wait is over resume; tweens advance; contacts begun this frame are
// delivered; finished tweens complete; a requested scene load replaces the scene.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ads.h"
#include "runtime/move_memory.h"
#include "runtime/platform.h"
#include "runtime/random.h"
#include "runtime/runtime_context.h"
#include "runtime/scene.h"
#include "runtime/scenes.h"
#include "runtime/settings_store.h"
#include "runtime/sound.h"

namespace rt {

// Frames a second until a scene sets a target of its own, and whenever the target is none. Every
// way of running the game (window, page, virtual clock) paces its frames by the runtime's target.
inline constexpr int kDefaultFrameRate = 30;

// What a runtime implementation (headless or SDL) provides; it owns them and outlives Runtime.
struct Services {
  Log* log;
  AudioBackend* audio;
  SettingsStore* settings;
  Platform* platform;
  AdService* ads;
  // What earlier runtimes learnt of their moves, lent for this one's (see MoveMemory); none: the
  // runtime keeps a memory of its own.
  MoveMemory* moves = nullptr;
};

class Runtime {
 public:
  // With a seed, every generator the runtime makes is repeatable; without, each is time-seeded.
  Runtime(Services services, SceneRegistry registry, std::optional<std::uint64_t> seed);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  [[nodiscard]] Log& log() const { return *services_.log; }
  void log(std::string_view line) const { services_.log->write(line, Log::From::Game); }
  [[nodiscard]] AudioBackend& audio() const { return *services_.audio; }
  [[nodiscard]] SettingsStore& settings() const { return *services_.settings; }
  [[nodiscard]] AdService& ads() const { return *services_.ads; }
  [[nodiscard]] Platform& platform() const { return *services_.platform; }

  // What the game keeps across this runtime's scenes, one value per type (see RuntimeContext).
  template <class T>
  [[nodiscard]] T& context() {
    return context_.get<T>();
  }

  // What this runtime keeps of the moves it follows, for the later moves like them.
  [[nodiscard]] MoveMemory& moves() const { return *moves_; }

  // The time of the current frame, the same for everything that runs in it.
  [[nodiscard]] double time() const { return time_; }
  // For drivers, before the first frame: the clock starts at `now` (a match resumed where its
  // clock stood) instead of 0.
  void startClockAt(double now) { time_ = now; }
  [[nodiscard]] bool backKeyHeld() const { return backHeld_; }
  void setBackKeyHeld(bool held) { backHeld_ = held; }

  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  [[nodiscard]] int targetFrameRate() const { return targetFrameRate_; }
  // The length of a frame at the target rate, in seconds.
  [[nodiscard]] double framePeriod() const {
    return 1.0 / (targetFrameRate_ > 0 ? targetFrameRate_ : kDefaultFrameRate);
  }
  void setVSyncCount(int count) { vSyncCount_ = count; }
  [[nodiscard]] int vSyncCount() const { return vSyncCount_; }

  // Loads the scene at the end of the current frame.
  void loadScene(std::string name) { pendingLoad_ = std::move(name); }
  // Loads and starts a scene at once; for drivers, outside a frame. False for an unknown name.
  bool loadSceneNow(const std::string& name);
  [[nodiscard]] Scene* scene() const { return scene_.get(); }

  void quit() { services_.platform->quit(); }
  bool openUrl(std::string_view url);

  // A new generator for a match; repeatable when the runtime has a seed.
  [[nodiscard]] Generator makeGenerator();
  // The shared uniform source.
  [[nodiscard]] Generator& shared() { return shared_; }

  // Presses arrive in the next frame's input step.
  void queuePress(SceneObject& target) { presses_.push_back(Press{&target, {}}); }
  void queuePressAt(Vec3 point) { presses_.push_back(Press{nullptr, point}); }
  // Swipes arrive in the same step, after the presses.
  void queueSwipe(Swipe swipe) { swipes_.push_back(swipe); }

  void frame(double now);

  // Nothing would happen in a frame but waiting routines: no tween, press, contact or load.
  [[nodiscard]] bool idle() const { return idleButForTweens() && (!scene_ || !scene_->tweens().active()); }
  // The same, but tweens may be moving.
  [[nodiscard]] bool idleButForTweens() const {
    if (!presses_.empty() || !swipes_.empty() || pendingLoad_ || backHeld_) return false;
    return !scene_ || !scene_->contacts().pending();
  }
  [[nodiscard]] std::optional<double> nextWake() const {
    if (!scene_) return std::nullopt;
    return scene_->routines().nextWake();
  }

  // Called after every scene start (the simulator and tests watch matches through it).
  void onSceneStarted(std::function<void(Scene&)> listener) { sceneStarted_.push_back(std::move(listener)); }
  // Called after every frame, for watchers (the automatic player, tests); changes nothing.
  // Listeners must outlive the runtime's frames.
  void onFrameEnd(std::function<void()> listener) { frameEnded_.push_back(std::move(listener)); }

 private:
  struct Press {
    SceneObject* target;
    Vec3 point;
  };

  Services services_;
  SceneRegistry registry_;
  std::optional<std::uint64_t> seed_;
  std::uint64_t generatorsMade_ = 0;
  Generator shared_;
  // Declared before the scene, so they outlive it: a scene's behaviours read the context as they
  // go, and its moves the memory.
  RuntimeContext context_;
  std::unique_ptr<MoveMemory> ownMoves_;
  MoveMemory* moves_;
  std::unique_ptr<Scene> scene_;
  std::optional<std::string> pendingLoad_;
  std::vector<Press> presses_;
  std::vector<Press> pressing_;  // the presses of the frame being run
  std::vector<Swipe> swipes_;
  std::vector<std::function<void(Scene&)>> sceneStarted_;
  std::vector<std::function<void()>> frameEnded_;
  double time_ = 0;
  bool backHeld_ = false;
  int targetFrameRate_ = kDefaultFrameRate;
  int vSyncCount_ = 1;
};

}  // namespace rt
