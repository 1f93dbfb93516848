// Reading the chosen language's catalogue from the folder of catalogues into a runtime.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "menu/languages.h"

namespace rt {
class Runtime;
}

namespace ludo {

// Makes `language` the runtime's, with its catalogue read from `folder`/<code>.mo. A catalogue
// that cannot be read is said in one line and the texts stay in English; false then.
bool speak(rt::Runtime& runtime, const LanguageFacts& language, const std::filesystem::path& folder);

// The run's language: the one `asked`, the menu's, the system's (see chooseLanguage). An `asked`
// code the game does not speak is said in one line.
[[nodiscard]] const LanguageFacts& runLanguage(rt::Runtime& runtime, std::string_view asked,
                                               const std::vector<std::string>& preferred);

// Speaks the run's language and lets the menu change it, reading catalogues from `folder`.
void setUpLanguage(rt::Runtime& runtime, std::string_view asked, const std::vector<std::string>& preferred,
                   const std::filesystem::path& folder);

}  // namespace ludo
