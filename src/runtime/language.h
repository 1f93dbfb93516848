// The language a runtime shows its texts in: its code, its direction and its catalogue. Every
// text a player reads is looked up through tr() where it is set; log lines never are.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/catalogue.h"

namespace rt {

class Runtime;

struct Language {
  std::string code = "en";
  bool rightToLeft = false;
  Catalogue catalogue;
  // Set by the program: makes `code` this runtime's language (its catalogue read, or fetched
  // by the page); false, said in the log, when it cannot. Without it the language stays.
  std::function<bool(Runtime& runtime, std::string_view code)> change;
};

// This runtime's language.
[[nodiscard]] Language& language(Runtime& runtime);

// The words of `message` in this runtime's language; the view lives as long as the catalogue.
[[nodiscard]] std::string_view tr(Runtime& runtime, std::string_view message);

// Marks a message for the catalogue's template where it is written apart from its lookup.
[[nodiscard]] constexpr std::string_view marked(std::string_view message) { return message; }

// A text's lines, as it is broken by "\n": a translation breaks its lines where its words fit.
[[nodiscard]] std::vector<std::string_view> lines(std::string_view text);

// `pattern` with its "{}" replaced by `value`.
[[nodiscard]] std::string fill(std::string_view pattern, std::string_view value);
// `pattern` with each "{1}", "{2}" ... replaced by that one of `values`, wherever it stands, so a
// translation puts them in the order its language needs; a number with no value stays as written.
[[nodiscard]] std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace rt
