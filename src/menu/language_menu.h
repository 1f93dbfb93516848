// The menu's choice of language: a screen of the ten languages, each named in itself. A choice
// is kept in the settings and the menu is built again in it.
#pragma once

#include <string_view>

#include "runtime/scene.h"

namespace ludo {

class LanguageMenu : public rt::Behaviour {
 public:
  rt::SceneObject* screen = nullptr;

  // The runtime calls this before the first frame: the screen starts closed.
  void start() override;
  // The runtime calls this while the back key is held: it closes the screen.
  void update() override;

  // Bound to the menu's language button and to the screen's back button.
  void open();
  void close();
  // Bound to each language's button: keeps `code` as the menu's choice, speaks it and builds
  // the menu again. A language that cannot be spoken (its catalogue unreadable) leaves the
  // texts as they are; the choice is kept all the same, for when it can.
  void choose(std::string_view code);
};

}  // namespace ludo
