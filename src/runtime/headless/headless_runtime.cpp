// Stepping frames on the virtual clock.
#include "runtime/headless/headless_runtime.h"

namespace rt {

HeadlessRuntime::HeadlessRuntime(SceneRegistry registry, Options options) : clock_(options.skipIdle) {
  log_.setKeepLines(options.keepLog);
  if (options.dataDir.empty())
    settings_ = std::make_unique<MemorySettingsStore>();
  else
    settings_ = std::make_unique<FileSettingsStore>(options.dataDir, log_, options.settingRule);
  Services services{&log_, &audio_, settings_.get(), &platform_, options.ads ? options.ads : &offlineAds_,
                    options.moves};
  loop_ = std::make_unique<Loop>(Backend{services, &clock_}, std::move(registry), options.seed);
  clock_.start(runtime(), options.startTime);
}

void HeadlessRuntime::step(const std::optional<double>& limit) {
  clock_.setLimit(limit);
  loop_->frame();
}

void HeadlessRuntime::runFor(double seconds) {
  const double end = time() + seconds;
  while (time() + kTimeEpsilon < end) step(end);
}

bool HeadlessRuntime::runUntil(const std::function<bool()>& done, double maxSeconds) {
  const double end = time() + maxSeconds;
  // The condition may act (press, hold a key) before the first frame, as after every other.
  if (done()) return true;
  while (time() + kTimeEpsilon < end) {
    step(end);
    if (done()) return true;
  }
  return done();
}

}  // namespace rt
