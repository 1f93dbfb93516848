// Scheduling of delayed routines, and the pool their frames come from.
#include "runtime/routines.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define RT_POISON_FRAMES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RT_POISON_FRAMES 1
#endif
#endif
#ifdef RT_POISON_FRAMES
#include <sanitizer/asan_interface.h>
#endif

namespace rt {

namespace {

// Frames are kept by size, rounded up to a grain; larger ones than the pool keeps go straight
// to the heap.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kSizes = 32;

struct FreeFrame {
  FreeFrame* next;
};

// The free frames of one thread, in a list per size. Trivially destructible, so a frame freed
// after the thread's pool has closed (a scene destroyed late at exit) still finds it.
struct FramePool {
  FreeFrame* free[kSizes];
  bool closed;
};
constinit thread_local FramePool pool{};

// Returns the thread's kept frames to the heap when the thread ends.
struct FramePoolCloser {
  bool armed = false;
  ~FramePoolCloser() {
    pool.closed = true;
    for (FreeFrame*& list : pool.free)
      while (FreeFrame* f = list) {
#ifdef RT_POISON_FRAMES
        ASAN_UNPOISON_MEMORY_REGION(f, sizeof(FreeFrame));
#endif
        list = f->next;
        ::operator delete(f);
      }
  }
};
thread_local FramePoolCloser closer;

std::size_t sizeClass(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t k = sizeClass(size);
  if (k >= kSizes || pool.closed) return ::operator new(size);
  if (FreeFrame* f = pool.free[k]) {
#ifdef RT_POISON_FRAMES
    ASAN_UNPOISON_MEMORY_REGION(f, (k + 1) * kGrain);
#endif
    pool.free[k] = f->next;
    return f;
  }
  // Every frame of a size is as large as the largest the size holds, so any can be reused.
  return ::operator new((k + 1) * kGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t k = sizeClass(size);
  if (k >= kSizes || pool.closed) {
    ::operator delete(frame);
    return;
  }
  closer.armed = true;
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = pool.free[k];
  pool.free[k] = f;
#ifdef RT_POISON_FRAMES
  // A routine resumed or read after its end then fails loudly, as it would on the heap.
  ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(f) + sizeof(FreeFrame), (k + 1) * kGrain - sizeof(FreeFrame));
#endif
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
  // Counted from when the routine was due, not from the frame that resumed it: eight waits of
  // 0.08 s then last 0.64 s, instead of growing by up to a frame each.
  auto& promise = h.promise();
  promise.wakeAt += seconds;
}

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
