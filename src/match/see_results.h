// The way past the computers' rest of a match: once every colour a person moves has finished,
// a button shows the match-end screen at once, with the order the match would have reached.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "match/match_observer.h"
#include "match/match_record.h"
#include "runtime/scene.h"

namespace ludo {

class GameScript;

class SeeResults : public rt::Behaviour, public MatchObserver {
 public:
  // Filled by the scene.
  GameScript* game = nullptr;
  rt::SceneObject* button = nullptr;
  // Plays a match on from a hand-over to its end and gives its finishing order; none when it
  // could not.
  std::function<std::optional<std::vector<std::string>>(const MatchRecord&)> playOut;

  // The runtime calls this when the scene starts, after the controller: a continued match whose
  // person has finished offers the button at once.
  void start() override;
  // The button's handler.
  void seeResults();

  void handedOver(const HandedOver& h) override;

  // Whether the match leaves a person nothing to do: against the computer, every colour a person
  // moves has finished and the match goes on.
  [[nodiscard]] static bool onlyComputersLeft(const MatchRecord& record);

 private:
  void offer();
  // The match as it stood at its last hand-over, while the button is offered.
  std::optional<MatchRecord> from_;
};

}  // namespace ludo
