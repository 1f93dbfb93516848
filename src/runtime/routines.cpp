// Scheduling of delayed routines.
#include "runtime/routines.h"

#include <algorithm>
#include <limits>

namespace rt {

void Wait::await_suspend(Routine::Handle h) const noexcept {
  // Counted from when the routine was due, not from the frame that resumed it: eight waits of
  // 0.08 s then last 0.64 s, instead of growing by up to a frame each.
  auto& promise = h.promise();
  promise.wakeAt += seconds;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto h : routines_) h.destroy();
}

void RoutineScheduler::start(Routine routine) {
  auto h = routine.release();
  if (!h) return;
  h.promise().wakeAt = now_;
  h.resume();
  if (h.done()) {
    h.destroy();
    return;
  }
  routines_.push_back(h);
  wakes_.push_back(h.promise().wakeAt);
}

void RoutineScheduler::resumeDue(double now) {
  now_ = now;
  // A routine may start others while it runs; they join at the back and are not resumed
  // again in this pass.
  const std::size_t count = routines_.size();
  bool anyDone = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (wakes_[i] > now + kTimeEpsilon) continue;
    auto h = routines_[i];
    h.resume();
    if (h.done())
      anyDone = true;
    else
      wakes_[i] = h.promise().wakeAt;
  }
  if (anyDone) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
      if (routines_[i].done()) {
        routines_[i].destroy();
        continue;
      }
      routines_[kept] = routines_[i];
      wakes_[kept] = wakes_[i];
      ++kept;
    }
    routines_.resize(kept);
    wakes_.resize(kept);
  }
}

std::optional<double> RoutineScheduler::nextWake() const {
  if (wakes_.empty()) return std::nullopt;
  double earliest = std::numeric_limits<double>::infinity();
  for (double w : wakes_) earliest = std::min(earliest, w);
  return earliest;
}

void RoutineScheduler::clear() {
  auto routines = std::move(routines_);
  routines_.clear();
  wakes_.clear();
  for (auto h : routines) h.destroy();
}

}  // namespace rt
