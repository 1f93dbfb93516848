// Leaving a screen for the menu.
#include "menu/back_to_menu.h"

#include "menu/scene_names.h"
#include "runtime/runtime.h"
#include "sound/sound_manager_script.h"

namespace ludo {

void BackToMenu::start() { setFrameCalls(FrameCalls::WhileBackKeyHeld); }

void BackToMenu::update() {
  if (runtime().backKeyHeld()) back();
}

void BackToMenu::back() {
  // One hold of the back key, or presses in one frame, leave once.
  if (leaving_) return;
  leaving_ = true;
  SoundManagerScript::play(SoundManagerScript::sources(runtime()).buttonAudioSource);
  runtime().loadScene(kMainMenuScene);
}

}  // namespace ludo
