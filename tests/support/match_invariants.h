// The rules that hold whenever the dice has just been handed on, checked by the soak's whole
// matches at every hand-over a match publishes.
#pragma once

#include <string>

#include "match/match_observer.h"

namespace ludo {

class GameScript;

namespace testing {

// Every rule the match's state breaks right after a hand-over, in one line; empty when all hold.
[[nodiscard]] std::string brokenInvariant(const GameScript& game, int players);

// Checks the invariants at every hand-over of the match it observes and keeps the first break.
class InvariantWatch : public MatchObserver {
 public:
  InvariantWatch(const GameScript& game, int players) : game_(game), players_(players) {}

  void handedOver(const HandedOver&) override;

  [[nodiscard]] const std::string& broken() const { return broken_; }
  [[nodiscard]] int checked() const { return checked_; }

 private:
  const GameScript& game_;
  int players_;
  int checked_ = 0;
  std::string broken_;
};

}  // namespace testing
}  // namespace ludo
