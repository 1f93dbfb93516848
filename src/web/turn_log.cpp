// Watches the match record at the end of each frame.
#include "web/turn_log.h"

#include "match/game_script.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"

namespace ludo {

void TurnLog::attach(rt::Runtime& runtime) {
  runtime_ = &runtime;
  runtime.onSceneStarted([this](rt::Scene& scene) {
    game_ = scene.findBehaviour<GameScript>();
    turn_.clear();
    roll_ = 0;
  });
  runtime.onFrameEnd([this] { frameEnded(); });
}

void TurnLog::frameEnded() {
  if (!game_) return;
  // The number stays set while its move is chosen and made, and goes back to 0 at the hand-over.
  const int roll = game_->selectDiceNumAnimation;
  if (roll != 0 && roll_ == 0) runtime_->log("Roll: " + game_->playerTurn + " " + std::to_string(roll));
  roll_ = roll;
  if (game_->playerTurn != turn_) {
    turn_ = game_->playerTurn;
    runtime_->log("Turn: " + turn_);
  }
}

}  // namespace ludo
