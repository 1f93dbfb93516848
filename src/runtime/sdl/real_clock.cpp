// Frames paced from the real clock.
#include "runtime/sdl/real_clock.h"

#include <algorithm>
#include <cmath>

namespace rt::sdl {

void RealClock::begin() {
  start_ = SDL_GetPerformanceCounter();
  nextFrame_ = 0;
}

double RealClock::now() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void RealClock::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    pausedAt_ = SDL_GetPerformanceCounter();
    return;
  }
  start_ += SDL_GetPerformanceCounter() - pausedAt_;
  nextFrame_ = now();
}

bool RealClock::due() const {
  // A host's timer may call a few milliseconds early; waiting for its next call would halve the
  // frame rate.
  constexpr double kEarly = 0.004;
  return !paused_ && now() >= nextFrame_ - kEarly;
}

void RealClock::waitForFrame() {
  // Input waits in SDL's queue meanwhile and is read in the frame's input step.
  for (double t = now(); t < nextFrame_; t = now())
    SDL_Delay(static_cast<Uint32>(std::max(1.0, std::floor((nextFrame_ - t) * 1000.0))));
}

void RealClock::frameRan(const Runtime& runtime) {
  const double period = runtime.framePeriod();
  nextFrame_ += period;
  // After a stall (a slow disk, the debugger) start afresh rather than race to catch up.
  if (nextFrame_ < now()) nextFrame_ = now() + period;
}

}  // namespace rt::sdl
