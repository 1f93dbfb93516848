// Delayed routines: C++20 coroutines that wait a number of seconds and resume between frames.
// A routine belongs to the scheduler of its scene; destroying the scene destroys the routine,
// and it never resumes again.
#pragma once

#include <cstddef>
#include <exception>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/coroutine.h"

namespace rt {

// The return type of every delayed routine. Move-only; owns its coroutine frame until it is
// handed to a scheduler.
class Routine {
 public:
  struct promise_type {
    double wakeAt = 0;

    Routine get_return_object() { return Routine{coro::coroutine_handle<promise_type>::from_promise(*this)}; }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  [[nodiscard]] Handle release() noexcept { return std::exchange(handle_, {}); }

 private:
  void reset() noexcept {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// `co_await rt::wait(s)`: resume at the first frame whose time is at or after the routine's
// time + s. A routine's time is when it started, then the time each wait ended at exactly, so
// waits in a row add up without gaining the rest of a frame each.
struct Wait {
  double seconds;
  bool await_ready() const noexcept { return false; }
  // Counted from when the routine was due, not from the frame that resumed it: eight waits of
  // 0.08 s then last 0.64 s, instead of growing by up to a frame each.
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wakeAt += seconds; }
  void await_resume() const noexcept {}
};
inline Wait wait(double seconds) { return Wait{seconds}; }

// Frame times are sums of 1/30 s steps; this keeps a wait of exactly 0.5 s from missing its
// frame through rounding.
inline constexpr double kTimeEpsilon = 1e-7;

class RoutineScheduler {
 public:
  RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine at once up to its first wait, then keeps it until it ends.
  void start(Routine routine);
  // Resumes every routine whose wait is over at `now`; routines started meanwhile wait for
  // a later frame.
  void resumeDue(double now) {
    now_ = now;
    if (earliest_ <= now + kTimeEpsilon) resumeWaitsOver(now);
  }
  // The earliest time a waiting routine wants to resume, if any.
  [[nodiscard]] std::optional<double> nextWake() const {
    if (wakes_.empty()) return std::nullopt;
    return earliest_;
  }
  [[nodiscard]] std::size_t size() const { return routines_.size(); }
  [[nodiscard]] double now() const { return now_; }
  void setNow(double now) { now_ = now; }
  // Destroys every routine unresumed.
  void clear();

 private:
  void resumeWaitsOver(double now);

  std::vector<Routine::Handle> routines_;
  // wakes_[i] is when routines_[i] wants to resume, copied out of its frame whenever it
  // suspends: the frames' driver asks for the earliest often.
  std::vector<double> wakes_;
  // The least of wakes_, infinity when there is none; a frame with nothing due looks no further.
  double earliest_ = std::numeric_limits<double>::infinity();
  double now_ = 0;
};

}  // namespace rt
