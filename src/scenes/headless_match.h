// A match on the virtual clock, wired the same way for the simulator and for playing the rest of a
// match out: started as the menu would start it, or resumed from a saved hand-over; its store in
// memory (the player's level and kept match are neither read nor written) and its sounds only noted.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "match/match_record.h"
#include "menu/seats.h"
#include "runtime/headless/headless_runtime.h"
#include "scenes/game_run.h"

namespace ludo {

struct HeadlessMatch {
  // Who moves each colour, red to yellow.
  Seats seats = seatsFor(4, true);
  std::string level;
  // A saved hand-over to go on from: the clock then stands where the saved match's did.
  std::optional<MatchRecord> resumed;
  std::optional<std::uint64_t> seed = 1;
  bool skipIdle = true;
  // What earlier matches learnt of their moves (not owned; see rt::MoveMemory); none: its own.
  rt::MoveMemory* moves = nullptr;

  // What the match's run opens (see startRun).
  [[nodiscard]] Opening opening() const { return Opening{seats, level, resumed}; }
};

// The match's runtime, its clock where the match's stands, its board not yet built: whoever
// watches or plays the match attaches as the run is wired (startRun with the match's opening).
[[nodiscard]] std::unique_ptr<rt::HeadlessRuntime> headlessMatch(const HeadlessMatch& match);

}  // namespace ludo
