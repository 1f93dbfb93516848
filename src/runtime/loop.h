// The frame loop of every way the game runs: the window, the page and the virtual clock. A backend
// gives it what differs: the clock its frames are timed by, the input that reaches each frame and
// the presenter that shows it (its audio and the rest of the services go to the runtime, see
// Services). The loop runs the runtime's frame in between, in the runtime's fixed order, at the
// runtime's target rate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/runtime.h"

namespace rt {

// Where the frames take their time from: the real clock or a virtual one.
class Clock {
 public:
  virtual ~Clock() = default;
  // The run's first scene is about to be built: a real clock starts from 0 here, with the first
  // frame due at once.
  virtual void begin() = 0;
  // Whether the next frame may run now; a host that calls on its own schedule asks first.
  [[nodiscard]] virtual bool due() const = 0;
  // Until the next frame may run: a real clock sleeps, a virtual one has nothing to wait for.
  virtual void waitForFrame() = 0;
  // The time of the frame about to run, in seconds since the run began; a virtual clock moves to
  // it first.
  [[nodiscard]] virtual double frameTime(const Runtime& runtime) = 0;
  // After each frame: the next one falls due a frame of the runtime's rate later.
  virtual void frameRan(const Runtime& runtime) = 0;
};

// What a player does reaches the frame through it: presses, keys, the back key.
class Input {
 public:
  virtual ~Input() = default;
  // Before each frame: what came in since the last one goes to the runtime for this frame's input
  // step. False when the run is over (the window closed, the game asked to end).
  [[nodiscard]] virtual bool deliver(Runtime& runtime) = 0;
  // The run is over: the window was closed or the game asked to end.
  [[nodiscard]] virtual bool ended() const = 0;
};

// Shows each frame.
class Presenter {
 public:
  virtual ~Presenter() = default;
  // After each frame: shows what it changed.
  virtual void present(Runtime& runtime, double now) = 0;
};

// What a backend gives the loop. The services are owned by the backend and outlive the loop; no
// input: presses come straight to the runtime (tests and the simulator queue them); no presenter:
// nothing is shown.
struct Backend {
  Services services;
  Clock* clock = nullptr;
  Input* input = nullptr;
  Presenter* presenter = nullptr;
};

class Loop {
 public:
  // With a seed, every generator of the runtime is repeatable; without, each is time-seeded.
  Loop(const Backend& backend, SceneRegistry registry, std::optional<std::uint64_t> seed);
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  [[nodiscard]] Runtime& runtime() { return runtime_; }
  [[nodiscard]] const Runtime& runtime() const { return runtime_; }

  // Starts the clock and builds the first scene; false when there is no scene of that name.
  bool begin(const std::string& firstScene);
  // One frame at the clock's time: the input, the runtime's frame, the presenter. False once the
  // run is over.
  bool frame();
  // Runs each frame when it falls due until the run is over (the window).
  void run();
  // For a host that calls back on its own schedule (a browser's timer): a frame if its time has
  // come. False once the run is over.
  bool tick();

  // When nothing can happen until a waiting routine wakes (no tween, press, contact, scene to load,
  // held back key or per-frame call), the time of that wake, infinity when none waits: a host may
  // sleep until then. Otherwise none. What the backend itself still has to do is its own to add.
  [[nodiscard]] std::optional<double> quietUntil() const;

  // Frames run so far.
  [[nodiscard]] std::int64_t frames() const { return frames_; }

 private:
  Runtime runtime_;
  Clock* clock_;
  Input* input_;
  Presenter* presenter_;
  std::int64_t frames_ = 0;
};

}  // namespace rt
