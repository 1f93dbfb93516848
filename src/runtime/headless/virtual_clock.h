// The clock of runs without a screen: frames at the game's target rate on a virtual time that moves
// only when a frame is asked for. It can leave out the frames in which nothing can happen: it jumps
// straight to the next routine wake-up when nothing moves, and over the frames of a move that begin
// no contact and end none but by leaving an area straight out (those end as the move goes on, as the
// frames would). A move like one met before, among areas standing as they stood then, runs only the
// frames in which that one began or ended a contact, and the one it ended in.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "runtime/loop.h"

namespace rt {

class VirtualClock final : public Clock {
 public:
  // `skipIdle`: leave out the frames in which nothing can happen (no press, load, held back key,
  // due routine, contact or completion); the same result at the same frame times, far fewer
  // frames. Every behaviour's per-frame call is taken to do nothing while the back key is up.
  explicit VirtualClock(bool skipIdle) : skipIdle_(skipIdle) {}
  // Before the first frame: the clock stands on the frame nearest `time` (a match resumed where
  // its clock stood), in frames of the runtime's rate, and so does the runtime's.
  void start(Runtime& runtime, double time);

  // The next frame moves no further than this (a driver gives the same one step after step).
  void setLimit(const std::optional<double>& limit) { limit_ = limit; }

  // It stands where start() put it.
  void begin() override {}
  [[nodiscard]] bool due() const override { return true; }
  void waitForFrame() override {}
  [[nodiscard]] double frameTime(const Runtime& runtime) override;
  void frameRan(const Runtime&) override {}

  // The time of the last frame (the sounds noted read it as it moves).
  [[nodiscard]] const double& now() const { return clock_; }
  [[nodiscard]] std::int64_t frame() const { return frame_; }
  // The length of the frames being stepped: the game's target rate.
  [[nodiscard]] double framePeriod() const { return period_; }

 private:
  double clock_ = 0;
  // The clock is frame_ whole frames of period_, never a running sum.
  std::int64_t frame_ = 0;
  double period_ = 0;
  bool skipIdle_;
  std::optional<double> limit_;
  // The last limit a step was given and its frame: a driver gives the same one step after step.
  double lastLimit_ = 0;
  std::int64_t limitFrame_ = 0;
  // The same for the last wake-up asked for: a move's steps wait for the same one.
  double wake_ = std::numeric_limits<double>::quiet_NaN();  // none yet: unequal to every time
  std::int64_t wakeFrame_ = 0;

  // Follows a change of the game's target rate: the clock goes on from where it stands, in frames
  // of the new length.
  void followFrameRate(const Runtime& runtime);
};

}  // namespace rt
