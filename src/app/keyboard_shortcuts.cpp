// Finding the dice and the tokens the keys press, through the match controller's references.
#include "app/keyboard_shortcuts.h"

#include "match/board_tables.h"
#include "match/game_script.h"
#include "menu/main_menu_script.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"

namespace ludo {

// Turns a key into a queued press on the dice or on the object that carries a token's button.
// Attaching binds the current scene, if there is one, and each scene started later, which replaces
// the remembered controller and dice. Keys return false until attached, and in a scene without a
// controller.
void KeyboardShortcuts::attach(rt::Runtime& runtime) {
  runtime_ = &runtime;
  if (runtime.scene()) bind(*runtime.scene());
  runtime.onSceneStarted([this](rt::Scene& scene) { bind(scene); });
}

void KeyboardShortcuts::bind(rt::Scene& scene) {
  game_ = scene.findBehaviour<GameScript>();
  dice_ = game_ && game_->DiceRollButton ? game_->DiceRollButton->owner() : nullptr;
}

bool KeyboardShortcuts::key(SDL_Keycode key) {
  if (!runtime_ || !game_) return false;
  if (key == SDLK_SPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER) {
    if (!dice_ || !game_->DiceRollButton->interactable() || !dice_->activeInHierarchy()) return false;
    runtime_->queuePress(*dice_);
    return true;
  }
  int token = -1;
  // The digit keycodes are consecutive, so key 3 gives token 2, counted from 0.
  if (key >= SDLK_1 && key <= SDLK_4) token = static_cast<int>(key - SDLK_1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_4) token = static_cast<int>(key - SDLK_KP_1);
  if (token < 0) return false;
  const auto colour = colourIndex(game_->playerTurn);
  // A playerTurn that names no colour, or one that no person moves, leaves the key unused.
  if (!colour || !personMoves(*colour, MainMenuScript::howManyPlayers, MainMenuScript::isAIActive)) return false;
  const TokenSlot& slot = game_->token(*colour, token);
  // A press goes to the object that carries the token's button.
  rt::SceneObject* target = slot.button ? slot.button->owner() : nullptr;
  if (!target || !slot.border || !slot.border->activeInHierarchy()) return false;
  runtime_->queuePress(*target);
  return true;
}

}  // namespace ludo
