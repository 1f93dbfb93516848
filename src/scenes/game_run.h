// A run of the game, wired in one place for every way the game runs (the window, the page, a
// screenshot, the simulator's matches, a match played out): what it opens first, who presses for
// people and who follows the match, attached to the loop's runtime, then its first scene built.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "match/match_record.h"
#include "menu/seats.h"

namespace rt {
class Loop;
class Runtime;
}  // namespace rt

namespace ludo {

// What a run opens first.
struct Opening {
  // A match of these seats, chosen as the menu's buttons choose it; none: the menu.
  std::optional<Seats> seats;
  // The match's level; none: the one the menu applies (the stored level).
  std::optional<std::string> level;
  // The match goes on from this saved hand-over instead of starting afresh.
  std::optional<MatchRecord> resumed;
  // The match kept in the store goes on (CONTINUE); the menu opens when none is kept.
  bool continueKept = false;
};

struct GameRun {
  Opening opening;
  // Who presses for people and who follows the run, attached to its runtime before the first
  // scene is built, in this order. They must outlive the run's frames.
  std::vector<std::function<void(rt::Runtime&)>> attach;
};

// Attaches `t` as the run is wired: anything with an attach(rt::Runtime&).
template <class T>
[[nodiscard]] std::function<void(rt::Runtime&)> attaching(T& t) {
  return [&t](rt::Runtime& runtime) { t.attach(runtime); };
}

// Wires `run` onto the loop's runtime and builds its first scene; false when that cannot be built.
// The frames are then the loop's to run, as its backend runs them.
[[nodiscard]] bool startRun(rt::Loop& loop, GameRun run);

}  // namespace ludo
