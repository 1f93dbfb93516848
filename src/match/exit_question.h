// The words of the exit confirmation, true wherever it opens: during a match leaving keeps it,
// to be continued from the menu; over the match-end screen the match is already over and leaving
// goes to the menu.
#pragma once

#include <string_view>

#include "runtime/scene.h"

namespace ludo {

class ExitQuestion : public rt::Behaviour {
 public:
  static constexpr std::string_view kDuringMatch = "LEAVE THE MATCH?";
  static constexpr std::string_view kDuringMatchNote = "Continue it later from the menu.";
  static constexpr std::string_view kAfterMatch = "BACK TO THE MENU?";
  static constexpr std::string_view kAfterMatchNote = "This match is over.";

  rt::Text* question = nullptr;
  rt::Text* note = nullptr;
  rt::SceneObject* gameCompletedScreen = nullptr;

  // The runtime calls this every frame while the confirmation is shown.
  void update() override;
};

}  // namespace ludo
