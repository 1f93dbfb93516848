// The winners display on the match-end screen: finished colours opaque, the rest faded.
#pragma once

#include <string>
#include <vector>

#include "runtime/scene.h"

namespace ludo {

class WinnerManager : public rt::Behaviour {
 public:
  rt::SceneObject* redWinner = nullptr;
  rt::SceneObject* greenWinner = nullptr;
  rt::SceneObject* blueWinner = nullptr;
  rt::SceneObject* yellowWinner = nullptr;
  rt::Text* winnerTextRef = nullptr;

  void setWinners(const std::vector<std::string>& winnerList);
};

}  // namespace ludo
