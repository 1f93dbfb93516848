// Reading compiled catalogues from files.
#include "menu/language_files.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "runtime/language.h"
#include "runtime/runtime.h"

namespace ludo {
namespace {

// Ten languages of a few dozen texts each are a few kilobytes; more is no catalogue of ours.
constexpr std::uintmax_t kMaxCatalogueBytes = 1 << 20;

}  // namespace

// Resets the runtime to English before it tries the file, so each failed return leaves code,
// direction and catalogue agreeing with one another. English needs no file and returns true at
// once.
bool speak(rt::Runtime& runtime, const LanguageFacts& language, const std::filesystem::path& folder) {
  rt::Language& now = rt::language(runtime);
  now.code = std::string(kFirstLanguage);
  now.rightToLeft = false;
  now.catalogue = rt::Catalogue{};
  if (language.code == kFirstLanguage) return true;
  const std::filesystem::path file = folder / (std::string(language.code) + ".mo");
  std::string why;
  std::error_code ec;
  // With the error code given, a missing file fills `ec` instead of throwing. The size is compared
  // before the read, so an oversized file never enters memory; one of exactly 1 << 20 (1048576)
  // bytes still passes.
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  std::optional<rt::Catalogue> read;
  if (ec) {
    why = ec.message();
  } else if (size > kMaxCatalogueBytes) {
    why = "larger than any catalogue";
  } else {
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) why = "it cannot be read";
    else read = rt::Catalogue::parse(std::move(bytes), why);
  }
  // `read` is still empty here if the size, the limit, the opening or the parsing failed.
  if (!read) {
    runtime.log().write("The " + std::string(language.code) + " catalogue \"" + file.string() + "\" cannot be used (" +
                        why + "): the texts are shown in English.");
    return false;
  }
  // The three fields change together, and only once a parsed catalogue is in hand.
  now.code = std::string(language.code);
  now.rightToLeft = language.rightToLeft;
  now.catalogue = std::move(*read);
  return true;
}

const LanguageFacts& runLanguage(rt::Runtime& runtime, std::string_view asked,
                                 const std::vector<std::string>& preferred) {
  // Tested as a locale, so "pt_PT" passes without a log line. An unknown code is only logged;
  // `chooseLanguage` then passes over it.
  if (!asked.empty() && !languageForLocale(asked))
    runtime.log().write("The language \"" + std::string(asked) +
                        "\" is not one the game speaks (en, hi, bn, ur, ar, pt-BR, es, id, fr, tr): it is not used.");
  const std::optional<std::string> stored = runtime.settings().getString(kLanguageKey);
  // These views borrow from `preferred` and `stored`, but the returned reference points into
  // `kLanguages` and outlives both.
  const std::vector<std::string_view> wanted(preferred.begin(), preferred.end());
  return chooseLanguage(asked.empty() ? std::nullopt : std::optional<std::string_view>(asked),
                        stored ? std::optional<std::string_view>(*stored) : std::nullopt, wanted);
}

void setUpLanguage(rt::Runtime& runtime, std::string_view asked, const std::vector<std::string>& preferred,
                   const std::filesystem::path& folder) {
  // The result can be dropped: on failure `speak` has already logged the reason and left English.
  speak(runtime, runLanguage(runtime, asked, preferred), folder);
  // `folder` is captured by value because the handler stays in the runtime after this call
  // returns. An unknown code gives false and leaves the current language alone.
  rt::language(runtime).change = [folder](rt::Runtime& r, std::string_view code) {
    const LanguageFacts* facts = findLanguage(code);
    return facts && speak(r, *facts, folder);
  };
}

}  // namespace ludo
