// Keys for desktop players: Space or Enter presses the dice when its button is enabled, and 1 to
// 4 press token I to IV of the colour to play while it is highlighted, if a person moves that colour.
// Each key becomes a press on the same object a finger would press, so every rule of presses holds.
#pragma once

#include <SDL.h>

namespace rt {
class Runtime;
class Scene;
class SceneObject;
}  // namespace rt

namespace ludo {

class GameScript;

class KeyboardShortcuts {
 public:
  // Follows every board scene the runtime starts.
  void attach(rt::Runtime& runtime);
  // Queues the press the key stands for; false when it stands for none now.
  bool key(SDL_Keycode key);

 private:
  void bind(rt::Scene& scene);

  rt::Runtime* runtime_ = nullptr;
  GameScript* game_ = nullptr;
  rt::SceneObject* dice_ = nullptr;
};

}  // namespace ludo
