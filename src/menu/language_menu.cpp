// Opening, closing and answering the language screen.
#include "menu/language_menu.h"

#include "menu/languages.h"
#include "menu/scene_names.h"
#include "runtime/language.h"
#include "runtime/runtime.h"

namespace ludo {

void LanguageMenu::start() {
  setFrameCalls(FrameCalls::WhileBackKeyHeld);
  if (screen) screen->setActive(false);
}

void LanguageMenu::update() {
  if (runtime().backKeyHeld()) close();
}

void LanguageMenu::open() {
  if (screen) screen->setActive(true);
}

void LanguageMenu::close() {
  if (screen) screen->setActive(false);
}

void LanguageMenu::choose(std::string_view code) {
  // An unknown code returns before anything is stored.
  if (!findLanguage(code)) return;
  // Stored before the change is tried, so a failed catalogue does not lose the choice.
  runtime().settings().setString(kLanguageKey, code);
  rt::Language& language = rt::language(runtime());
  // Skips reading the catalogue again for the language already spoken. A failed `speak` leaves the
  // code at "en", so the same button tries again.
  if (language.code != code && language.change) language.change(runtime(), code);
  close();
  runtime().loadScene(std::string(kMainMenuScene));
}

}  // namespace ludo
