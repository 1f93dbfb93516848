// One frame of a run, and the two ways of running frames: waiting for each, or called back.
#include "runtime/loop.h"

#include <limits>

namespace rt {

// Drives the runtime frame by frame after begin() has started the clock: run() waits for each
// frame, tick() returns at once when none is due, and both go through frame().
Loop::Loop(const Backend& backend, SceneRegistry registry, std::optional<std::uint64_t> seed)
    : runtime_(backend.services, std::move(registry), seed),
      clock_(backend.clock),
      input_(backend.input),
      presenter_(backend.presenter) {}

bool Loop::frame() {
  if (input_ && !input_->deliver(runtime_)) return false;
  const double now = clock_->frameTime(runtime_);
  runtime_.frame(now);
  ++frames_;
  if (presenter_) presenter_->present(runtime_, now);
  clock_->frameRan(runtime_);
  // The frame itself may have ended the run; without an input this stays true, so run() never
  // returns.
  return !input_ || !input_->ended();
}

bool Loop::begin(const std::string& firstScene) {
  clock_->begin();
  return runtime_.loadSceneNow(firstScene);
}

void Loop::run() {
  do clock_->waitForFrame();
  while (frame());
}

bool Loop::tick() {
  if (input_ && input_->ended()) return false;
  // Not due is not over: true keeps the host calling.
  if (!clock_->due()) return true;
  return frame();
}

std::optional<double> Loop::quietUntil() const {
  const Scene* scene = runtime_.scene();
  if (!scene || (input_ && input_->ended()) || !runtime_.idle() || !scene->behavioursQuiet()) return std::nullopt;
  return runtime_.nextWake().value_or(std::numeric_limits<double>::infinity());
}

}  // namespace rt
