// The clock of the window and the page: SDL's performance counter. Frames fall due at the game's
// target rate and the window sleeps until each is due (vertical sync only prevents tearing and is
// never trusted as a sleep); while paused the clock stands still.
#pragma once

#include <SDL.h>

#include "runtime/loop.h"

namespace rt::sdl {

class RealClock final : public Clock {
 public:
  // Seconds since start(), less the time paused.
  [[nodiscard]] double now() const;
  // While paused no frame is due and the clock stands still, so a match hidden in the background
  // goes on where it was; the first frame after is due at once.
  void setPaused(bool paused);
  [[nodiscard]] bool paused() const { return paused_; }
  // The next frame falls due now, whatever the rate; the ones after it a frame apart again.
  void dueAtOnce() { nextFrame_ = now(); }

  // The run begins now: the clock reads 0 and the first frame is due.
  void begin() override;
  [[nodiscard]] bool due() const override;
  void waitForFrame() override;
  [[nodiscard]] double frameTime(const Runtime&) override { return now(); }
  void frameRan(const Runtime& runtime) override;

 private:
  Uint64 start_ = 0;
  Uint64 pausedAt_ = 0;
  bool paused_ = false;
  double nextFrame_ = 0;
};

}  // namespace rt::sdl
