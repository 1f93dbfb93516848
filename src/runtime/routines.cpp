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
}

void RoutineScheduler::resumeDue(double now) {
  now_ = now;
  // A routine may start others while it runs; they join at the back and are not resumed
  // again in this pass.
  const std::size_t count = routines_.size();
  bool anyDone = false;
  for (std::size_t i = 0; i < count; ++i) {
    auto h = routines_[i];
    if (h.promise().wakeAt <= now + kTimeEpsilon) {
      h.resume();
      if (h.done()) anyDone = true;
    }
  }
  if (anyDone) {
    std::erase_if(routines_, [](Routine::Handle h) {
      if (!h.done()) return false;
      h.destroy();
      return true;
    });
  }
}

std::optional<double> RoutineScheduler::nextWake() const {
  if (routines_.empty()) return std::nullopt;
  double earliest = std::numeric_limits<double>::infinity();
  for (auto h : routines_) earliest = std::min(earliest, h.promise().wakeAt);
  return earliest;
}

void RoutineScheduler::clear() {
  auto routines = std::move(routines_);
  routines_.clear();
  for (auto h : routines) h.destroy();
}

}  // namespace rt
