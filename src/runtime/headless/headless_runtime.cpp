// Stepping frames on the virtual clock.
#include "runtime/headless/headless_runtime.h"

#include <cmath>

namespace rt {

HeadlessRuntime::HeadlessRuntime(SceneRegistry registry, Options options) : skipIdle_(options.skipIdle) {
  log_.setKeepLines(options.keepLog);
  if (options.dataDir.empty())
    settings_ = std::make_unique<MemorySettingsStore>();
  else
    settings_ = std::make_unique<FileSettingsStore>(options.dataDir, log_);
  Services services{&log_, &audio_, settings_.get(), &platform_, options.ads ? options.ads : &offlineAds_};
  runtime_ = std::make_unique<Runtime>(services, std::move(registry), options.seed);
}

void HeadlessRuntime::step(std::optional<double> limit) {
  std::int64_t next = frame_ + 1;
  if (skipIdle_ && runtime_->idle()) {
    if (auto wake = runtime_->nextWake()) {
      // The first frame at or after the wake-up, never past the limit.
      auto target = static_cast<std::int64_t>(std::ceil((*wake - kTimeEpsilon) / kFrame));
      if (limit) target = std::min(target, static_cast<std::int64_t>(std::ceil((*limit - kTimeEpsilon) / kFrame)));
      next = std::max(next, target);
    } else if (limit) {
      next = std::max(next, static_cast<std::int64_t>(std::ceil((*limit - kTimeEpsilon) / kFrame)));
    }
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
