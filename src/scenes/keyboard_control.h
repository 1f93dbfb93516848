// Keys for desktop players. On the board Space or Enter presses the dice when its button is
// enabled, and 1 to 4 press token I to IV of the colour to play while it is highlighted, if a
// person moves that colour. Where buttons are to be chosen (the menu, and on the board the exit
// confirmation and the match-end screen) the arrow keys and Tab move a visible focus over the
// buttons a press would reach, and Enter or Space presses the focused one. Each key becomes a press on the object a
// finger would press, so every rule of presses still holds. The back key is the runtime's own.
#pragma once

#include <vector>

namespace rt {
class Runtime;
class Scene;
class SceneObject;
}  // namespace rt

namespace ludo {

class GameScript;

class KeyboardControl {
 public:
  enum class Key { Up, Down, Left, Right, Next, Previous, Press, Token1, Token2, Token3, Token4 };

  // Follows every scene the runtime starts. The runtime keeps listeners to this object, so it
  // must outlive the runtime's frames.
  void attach(rt::Runtime& runtime);
  // Acts on the key, queueing the press it stands for; false when it stands for nothing now.
  bool key(Key key);

  // The button the focus is on while the focus is shown; null otherwise.
  [[nodiscard]] rt::SceneObject* focused() const { return focused_; }
  // The buttons the focus moves over now, in reading order.
  [[nodiscard]] std::vector<rt::SceneObject*> focusable() const;

 private:
  void bind(rt::Scene& scene);
  void afterFrame();
  void focus(rt::SceneObject* button);
  [[nodiscard]] bool focusable(const rt::SceneObject& object) const;
  [[nodiscard]] bool moveFocus(Key key);
  [[nodiscard]] bool boardKey(Key key);

  rt::Runtime* runtime_ = nullptr;
  rt::Scene* scene_ = nullptr;
  GameScript* game_ = nullptr;
  rt::SceneObject* ring_ = nullptr;
  rt::SceneObject* focused_ = nullptr;
};

}  // namespace ludo
