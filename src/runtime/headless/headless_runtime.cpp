// Stepping frames on the virtual clock.
#include "runtime/headless/headless_runtime.h"

#include <algorithm>
#include <cmath>

namespace rt {

HeadlessRuntime::HeadlessRuntime(SceneRegistry registry, Options options) : skipIdle_(options.skipIdle) {
  log_.setKeepLines(options.keepLog);
  if (options.dataDir.empty())
    settings_ = std::make_unique<MemorySettingsStore>();
  else
    settings_ = std::make_unique<FileSettingsStore>(options.dataDir, log_, options.settingRule);
  Services services{&log_, &audio_, settings_.get(), &platform_, options.ads ? options.ads : &offlineAds_};
  runtime_ = std::make_unique<Runtime>(services, std::move(registry), options.seed);
  frame_ = std::max<std::int64_t>(0, options.startFrame);
  clock_ = static_cast<double>(frame_) * kFrame;
  runtime_->startClockAt(clock_);
}

namespace {
// The first frame at or after a time.
std::int64_t frameAtOrAfter(double time) {
  return static_cast<std::int64_t>(std::ceil((time - kTimeEpsilon) / HeadlessRuntime::kFrame));
}
// How far a move is followed ahead in one step when nothing else is ever due.
constexpr std::int64_t kMostSkipped = 30 * 60;
}  // namespace

void HeadlessRuntime::step(const std::optional<double>& limit) {
  std::int64_t next = frame_ + 1;
  if (skipIdle_ && runtime_->idleButForTweens()) {
    // The frame of the next wake-up, never past the limit.
    std::optional<std::int64_t> due;
    if (auto wake = runtime_->nextWake()) {
      if (*wake != wake_) {
        wake_ = *wake;
        wakeFrame_ = frameAtOrAfter(*wake);
      }
      due = wakeFrame_;
    }
    if (limit) {
      if (*limit != limit_ || limitFrame_ == 0) {
        limit_ = *limit;
        limitFrame_ = frameAtOrAfter(*limit);
      }
      due = std::min(due.value_or(limitFrame_), limitFrame_);
    }
    // Nothing but tweens moves: the frames before the first in which one may meet something or
    // end need not run (see TweenSystem::skipQuietFrames).
    if (Scene* scene = runtime_->scene(); scene && scene->tweens().active())
      next = scene->tweens().skipQuietFrames(next, due ? std::max(next, *due) : next + kMostSkipped, kFrame);
    else if (due)
      next = std::max(next, *due);
  }
  frame_ = next;
  clock_ = static_cast<double>(frame_) * kFrame;
  ++frames_;
  runtime_->frame(clock_);
}

void HeadlessRuntime::runFor(double seconds) {
  const double end = clock_ + seconds;
  while (clock_ + kTimeEpsilon < end) step(end);
}

bool HeadlessRuntime::runUntil(const std::function<bool()>& done, double maxSeconds) {
  const double end = clock_ + maxSeconds;
  // The condition may act (press, hold a key) before the first frame, as after every other.
  if (done()) return true;
  while (clock_ + kTimeEpsilon < end) {
    step(end);
    if (done()) return true;
  }
  return done();
}

}  // namespace rt
