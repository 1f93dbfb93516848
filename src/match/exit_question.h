// The words of the exit confirmation, true wherever it opens: during a match leaving keeps it,
// to be continued from the menu; over the match-end screen the match is already over and leaving
// goes to the menu.
#pragma once

#include <string_view>

#include "runtime/language.h"
#include "runtime/scene.h"

namespace ludo {

class ExitQuestion : public rt::Behaviour {
 public:
  // TRANSLATORS: the exit confirmation's question during a match (large, one line).
  static constexpr std::string_view kDuringMatch = rt::marked("LEAVE THE MATCH?");
  // TRANSLATORS: under that question: leaving keeps the match, to be continued from the menu.
  static constexpr std::string_view kDuringMatchNote = rt::marked("Continue it later from the menu.");
  // TRANSLATORS: the exit confirmation's question over the match-end screen.
  static constexpr std::string_view kAfterMatch = rt::marked("BACK TO THE MENU?");
  // TRANSLATORS: under that question, once the match has ended.
  static constexpr std::string_view kAfterMatchNote = rt::marked("This match is over.");

  rt::Text* question = nullptr;
  rt::Text* note = nullptr;
  rt::SceneObject* gameCompletedScreen = nullptr;

  // The runtime calls this every frame while the confirmation is shown.
  void update() override;
};

}  // namespace ludo
