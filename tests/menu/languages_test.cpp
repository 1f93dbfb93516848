// Which language a run speaks: the locale names systems and browsers give, and the order of
// the command line, the menu's choice and the system's list.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "menu/languages.h"

namespace ludo {
namespace {

// languageForLocale returns a pointer that is null when the game has no language for the locale.
// The rows cover both separators ("pt-BR", "pt_BR"), encodings and modifiers after the region,
// letter case, and names that carry no language.
TEST(Languages, ALocaleFindsItsLanguageOrTheGamesOneOfThatTongue) {
  struct Case {
    std::string_view locale;
    std::string_view code;  // empty: none
  };
  // A region the game lacks falls back to its language of the same tongue, so "pt-PT" gives
  // "pt-BR". "in" is the older code for Indonesian, still reported by some systems, and must give
  // "id".
  for (const Case& c : {Case{"hi", "hi"}, Case{"hi_IN.UTF-8", "hi"}, Case{"pt-BR", "pt-BR"}, Case{"pt_BR", "pt-BR"},
                        Case{"pt-PT", "pt-BR"}, Case{"PT", "pt-BR"}, Case{"es-419", "es"}, Case{"ur-PK", "ur"},
                        Case{"ar_EG@latin", "ar"}, Case{"in", "id"}, Case{"id-ID", "id"}, Case{"fr-CA", "fr"},
                        Case{"tr_TR", "tr"}, Case{"bn-BD", "bn"}, Case{"en-GB", "en"}, Case{"de-DE", ""},
                        Case{"", ""}, Case{"C", ""}, Case{"-", ""}}) {
    SCOPED_TRACE(c.locale);
    const LanguageFacts* l = languageForLocale(c.locale);
    // A null result is read as an empty code, so one comparison covers both kinds of row.
    EXPECT_EQ(l ? l->code : std::string_view(), c.code);
  }
}

TEST(Languages, TheCommandLineComesFirstThenTheMenusChoiceThenTheSystems) {
  using Opt = std::optional<std::string_view>;
  // An empty optional means that source named nothing.
  struct Case {
    const char* name;
    Opt asked, stored;
    std::vector<std::string_view> system;
    std::string_view code;
  };
  for (const Case& c : {
           // With no source at all the choice still returns a language, English, so the caller has
           // no null to handle. In the next row "de_DE" is passed over and "bn_IN" wins over
           // "hi_IN" because it stands earlier in the list.
           Case{"nothing at all", {}, {}, {}, "en"},
           Case{"the system's first that the game speaks", {}, {}, {"de_DE", "bn_IN", "hi_IN"}, "bn"},
           Case{"the menu's choice over the system", {}, "ar", {"hi_IN"}, "ar"},
           Case{"the command line over both", "tr", "ar", {"hi_IN"}, "tr"},
           Case{"an unknown command line code is passed over", "xx", "ar", {}, "ar"},
           Case{"a stored code of a later copy is passed over", {}, "sw", {"fr_FR"}, "fr"},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chooseLanguage(c.asked, c.stored, c.system).code, c.code);
  }
}

}  // namespace
}  // namespace ludo
