// Looking texts up in the runtime's language.
#include "runtime/language.h"

#include "runtime/runtime.h"

namespace rt {

// Looks messages up in the runtime's catalogue and shapes the words found, splitting them at line
// breaks or putting values into their placeholders.
Language& language(Runtime& runtime) { return runtime.context<Language>(); }

std::string_view tr(Runtime& runtime, std::string_view message) {
  return language(runtime).catalogue.find(message);
}

std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  for (std::size_t from = 0;;) {
    const std::size_t to = text.find('\n', from);
    out.push_back(text.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
    // Text ending in a line break gives a last empty line, and empty text gives one empty line.
    if (to == std::string_view::npos) return out;
    from = to + 1;
  }
}

std::string fill(std::string_view pattern, std::string_view value) {
  std::string out(pattern);
  if (const auto at = out.find("{}"); at != std::string::npos) out.replace(at, 2, value);
  return out;
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool numbered = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' &&
                          pattern[i + 1] <= '9' && pattern[i + 2] == '}';
    // values.size() stands for no match: with two values "{2}" gives 1, while "{3}" gives 2 and is
    // copied as written.
    const auto n = numbered ? static_cast<std::size_t>(pattern[i + 1] - '1') : values.size();
    if (n < values.size()) {
      out += values.begin()[n];
      // The loop's own step passes the third character; inserted values are not searched for
      // placeholders.
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace rt
