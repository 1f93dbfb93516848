// The languages the game speaks: each one's code, its name in itself and its direction, and
// which of them a system's or a browser's locale asks for.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace ludo {

struct LanguageFacts {
  std::string_view code;  // the catalogue's name and the stored value: "hi", "pt-BR"
  std::string_view name;  // as its speakers write it, for the menu
  bool rightToLeft = false;
};

inline constexpr std::array<LanguageFacts, 10> kLanguages{{
    {"en", "English"},
    {"hi", "\u0939\u093F\u0928\u094D\u0926\u0940"},
    {"bn", "\u09AC\u09BE\u0982\u09B2\u09BE"},
    {"ur", "\u0627\u0631\u062F\u0648", true},
    {"ar", "\u0627\u0644\u0639\u0631\u0628\u064A\u0629", true},
    {"pt-BR", "Portugu\u00EAs"},
    {"es", "Espa\u00F1ol"},
    {"id", "Indonesia"},
    {"fr", "Fran\u00E7ais"},
    {"tr", "T\u00FCrk\u00E7e"},
}};
inline constexpr std::string_view kFirstLanguage = "en";
// The settings' key of the language chosen in the menu; a copy of the game without languages
// reads its level beside it and leaves it alone.
inline constexpr std::string_view kLanguageKey = "Language";

// The language of this exact code; none for a code the game does not speak.
[[nodiscard]] const LanguageFacts* findLanguage(std::string_view code);

// The language a locale asks for ("pt_BR.UTF-8", "pt-PT", "es-419", "ur-PK", "in"): its own
// code, or the game's one language of that tongue; none when the game does not speak it.
[[nodiscard]] const LanguageFacts* languageForLocale(std::string_view locale);

// The language a run speaks: the one asked for on the command line or in the address, else the
// one chosen in the menu, else the first of the system's (or the browser's) that the game
// speaks, else English. A code the game does not speak is passed over.
[[nodiscard]] const LanguageFacts& chooseLanguage(std::optional<std::string_view> asked,
                                                  std::optional<std::string_view> stored,
                                                  const std::vector<std::string_view>& preferred);

}  // namespace ludo
