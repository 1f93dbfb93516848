// Matching locales to the game's languages.
#include "menu/languages.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace ludo {
namespace {

std::string lowered(std::string_view s) {
  std::string out(s);
  // Taken as unsigned char because `std::tolower` is undefined for negative values other than EOF.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

const LanguageFacts* findLanguage(std::string_view code) {
  for (const LanguageFacts& l : kLanguages)
    if (l.code == code) return &l;
  return nullptr;
}

// Tries the whole tag first, then the tongue alone: "pt_PT" becomes "pt-pt", matches no code, and
// its "pt" then finds "pt-BR".
const LanguageFacts* languageForLocale(std::string_view locale) {
  // "pt_BR.UTF-8@euro" is "pt-br"; the encoding and variant say nothing of the language.
  std::string tag = lowered(locale.substr(0, locale.find_first_of(".@")));
  std::replace(tag.begin(), tag.end(), '_', '-');
  // Reached by an empty locale, or one such as ".UTF-8" with nothing before the dot.
  if (tag.empty()) return nullptr;
  for (const LanguageFacts& l : kLanguages)
    if (lowered(l.code) == tag) return &l;
  std::string tongue = tag.substr(0, tag.find('-'));
  // Java and old Android still name Indonesian "in".
  if (tongue == "in") tongue = "id";
  for (const LanguageFacts& l : kLanguages)
    if (lowered(l.code.substr(0, l.code.find('-'))) == tongue) return &l;
  return nullptr;
}

const LanguageFacts& chooseLanguage(std::optional<std::string_view> asked, std::optional<std::string_view> stored,
                                    const std::vector<std::string_view>& preferred) {
  if (asked)
    if (const LanguageFacts* l = languageForLocale(*asked)) return *l;
  // Matched exactly, unlike the other two sources, since the menu stores only codes that
  // `findLanguage` accepts.
  if (stored)
    if (const LanguageFacts* l = findLanguage(*stored)) return *l;
  for (std::string_view locale : preferred)
    if (const LanguageFacts* l = languageForLocale(locale)) return *l;
  // `kFirstLanguage` must stay a row of `kLanguages`, or this would dereference null.
  return *findLanguage(kFirstLanguage);
}

}  // namespace ludo
