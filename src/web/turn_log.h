// Lines on the page's console for each roll and each hand-over of the dice, so a person (or a
// browser test) reading the console can follow the match.
#pragma once

#include "match/match_observer.h"

namespace rt {
class Runtime;
class Scene;
}  // namespace rt

namespace ludo {

class TurnLog final : public MatchObserver {
 public:
  // Follows every board scene the runtime starts; must outlive the runtime's frames.
  void attach(rt::Runtime& runtime);

  // The match calls these as they happen.
  void rolled(const Rolled& r) override;
  void handedOver(const HandedOver& h) override;

 private:
  rt::Runtime* runtime_ = nullptr;
};

}  // namespace ludo
