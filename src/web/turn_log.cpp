// The match's events as lines: "Roll: RED 4", "Turn: GREEN" ("NONE" once the match is over).
#include "web/turn_log.h"

#include <string>

#include "match/colours.h"
#include "match/game_script.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"

namespace ludo {
namespace {

std::string colourName(const std::optional<int>& colour) {
  return colour ? std::string(kColourNames[static_cast<std::size_t>(*colour)]) : std::string("NONE");
}

}  // namespace

void TurnLog::attach(rt::Runtime& runtime) {
  runtime_ = &runtime;
  runtime.onSceneStarted([this](rt::Scene& scene) {
    if (GameScript* game = scene.findBehaviour<GameScript>()) {
      game->addObserver(*this);
      // The match hands the dice to its first colour before anyone watches.
      runtime_->log("Turn: " + game->playerTurn);
    }
  });
}

void TurnLog::rolled(const Rolled& r) {
  runtime_->log("Roll: " + colourName(r.colour) + " " + std::to_string(r.value));
}

void TurnLog::handedOver(const HandedOver& h) { runtime_->log("Turn: " + colourName(h.colour)); }

}  // namespace ludo
