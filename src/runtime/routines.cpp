// Scheduling of delayed routines.
#include "runtime/routines.h"

#include <algorithm>

namespace rt {

RoutineScheduler::RoutineScheduler() {
  // More than a scene ever runs at once, so starting one never grows the lists.
  routines_.reserve(16);
  wakes_.reserve(16);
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
  earliest_ = std::min(earliest_, wakes_.back());
}

void RoutineScheduler::resumeWaitsOver(double now) {
  // A routine may start others while it runs; they join at the back and are not resumed
  // again in this pass.
  const std::size_t count = routines_.size();
  bool anyDone = false;
  double earliest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < count; ++i) {
    if (wakes_[i] <= now + kTimeEpsilon) {
      auto h = routines_[i];
      h.resume();
      if (h.done()) {
        anyDone = true;
        continue;
      }
      wakes_[i] = h.promise().wakeAt;
    }
    earliest = std::min(earliest, wakes_[i]);
  }
  if (!anyDone) {
    // The routines started meanwhile count too.
    for (std::size_t i = count; i < wakes_.size(); ++i) earliest = std::min(earliest, wakes_[i]);
    earliest_ = earliest;
    return;
  }
  // Most passes end no routine; one that did takes the ended ones out, in a second pass.
  std::size_t kept = 0;
  earliest_ = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i].done()) {
      routines_[i].destroy();
      continue;
    }
    routines_[kept] = routines_[i];
    wakes_[kept] = wakes_[i];
    earliest_ = std::min(earliest_, wakes_[i]);
    ++kept;
  }
  routines_.resize(kept);
  wakes_.resize(kept);
}

void RoutineScheduler::clear() {
  auto routines = std::move(routines_);
  routines_.clear();
  wakes_.clear();
  earliest_ = std::numeric_limits<double>::infinity();
  for (auto h : routines) h.destroy();
}

}  // namespace rt
