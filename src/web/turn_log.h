// Lines on the page's console for each roll and each hand-over of the dice, so a person (or a
// browser test) reading the console can follow the match.
#pragma once

#include <string>

namespace rt {
class Runtime;
class Scene;
}  // namespace rt

namespace ludo {

class GameScript;

class TurnLog {
 public:
  // Follows every board scene the runtime starts; must outlive the runtime's frames.
  void attach(rt::Runtime& runtime);

 private:
  void frameEnded();

  rt::Runtime* runtime_ = nullptr;
  GameScript* game_ = nullptr;
  std::string turn_;
  int roll_ = 0;
};

}  // namespace ludo
