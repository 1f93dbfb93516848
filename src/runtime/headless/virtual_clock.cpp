// Moving the virtual clock to the next frame, past those in which nothing can happen.
#include "runtime/headless/virtual_clock.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {
// The first frame at or after a time.
std::int64_t frameAtOrAfter(double time, double period) {
  return static_cast<std::int64_t>(std::ceil((time - kTimeEpsilon) / period));
}
// How far a move is followed ahead in one step when nothing else is ever due, in seconds.
constexpr double kMostSkippedSeconds = 60;
}  // namespace

void VirtualClock::start(Runtime& runtime, double time) {
  period_ = runtime.framePeriod();
  frame_ = std::max<std::int64_t>(0, std::llround(time / period_));
  clock_ = static_cast<double>(frame_) * period_;
  runtime.startClockAt(clock_);
}

void VirtualClock::followFrameRate(const Runtime& runtime) {
  const double period = runtime.framePeriod();
  if (period == period_) return;
  // The frame of the new length that the clock stands on or just after: the next step goes past it.
  frame_ = static_cast<std::int64_t>(std::floor((clock_ + kTimeEpsilon) / period));
  period_ = period;
  // The frames found for times are of the old length.
  limitFrame_ = 0;
  wake_ = std::numeric_limits<double>::quiet_NaN();
}

double VirtualClock::frameTime(const Runtime& runtime) {
  followFrameRate(runtime);
  std::int64_t next = frame_ + 1;
  if (skipIdle_ && runtime.idleButForTweens()) {
    // The frame of the next wake-up, never past the limit.
    std::optional<std::int64_t> due;
    if (auto wake = runtime.nextWake()) {
      if (*wake != wake_) {
        wake_ = *wake;
        wakeFrame_ = frameAtOrAfter(*wake, period_);
      }
      due = wakeFrame_;
    }
    if (limit_) {
      if (*limit_ != lastLimit_ || limitFrame_ == 0) {
        lastLimit_ = *limit_;
        limitFrame_ = frameAtOrAfter(*limit_, period_);
      }
      due = std::min(due.value_or(limitFrame_), limitFrame_);
    }
    // Nothing but tweens moves: the frames before the first in which one may meet something or
    // end need not run (see TweenSystem::skipQuietFrames).
    if (Scene* scene = runtime.scene(); scene && scene->tweens().active())
      next = scene->tweens().skipQuietFrames(
          next, due ? std::max(next, *due) : next + std::llround(kMostSkippedSeconds / period_), period_);
    else if (due)
      next = std::max(next, *due);
  }
  frame_ = next;
  clock_ = static_cast<double>(frame_) * period_;
  return clock_;
}

}  // namespace rt
