// Reading option values with a message that says what was wrong and what would do.
#include "sim/option_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ludo {
namespace {

// Checks the text given for a command-line option and turns it into a value or a one-line refusal.
// An empty result string means accepted, so callers must test it before they use the value.
// Readers with an output reference assign it as their last step, so a refusal leaves the caller's
// earlier value as it was.
std::string refused(std::string_view option, const std::string& text, const std::string& allowed) {
  return std::string(option) + " \"" + text + "\" is not allowed: give " + allowed;
}

std::string numberText(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", x);
  return buf;
}

}  // namespace

std::string readWholeNumber(std::string_view option, const std::string& text, std::uint64_t min, std::uint64_t max,
                            std::uint64_t& value) {
  const std::string allowed = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return refused(option, text, allowed);
  std::uint64_t n = 0;
  // Digits alone can still exceed 64 bits: for 18446744073709551616 from_chars reports an error
  // and leaves n at 0, so the error is tested besides the limits.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc{} || end != text.data() + text.size() || n < min || n > max)
    return refused(option, text, allowed);
  value = n;
  return {};
}

// Reads through the 64-bit overload and narrows afterwards, which loses nothing because n is at
// most max. Neither min nor max may be negative: the cast would turn -1 into 18446744073709551615.
std::string readWholeNumber(std::string_view option, const std::string& text, int min, int max, int& value) {
  std::uint64_t n = 0;
  std::string error =
      readWholeNumber(option, text, static_cast<std::uint64_t>(min), static_cast<std::uint64_t>(max), n);
  if (error.empty()) value = static_cast<int>(n);
  return error;
}

std::string readSeconds(std::string_view option, const std::string& text, double max, double& value) {
  const std::string allowed = "a number of seconds from 0 to " + numberText(max);
  // Plain decimal numbers only: no sign, no blanks, no "nan", "inf" or hexadecimal.
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos ||
      (text[0] != '.' && (text[0] < '0' || text[0] > '9')))
    return refused(option, text, allowed);
  char* end = nullptr;
  const double x = std::strtod(text.c_str(), &end);
  // The character test lets "1-2" through, but strtod stops at the minus and end falls short of
  // the text. "1e999" overflows to infinity, which isfinite refuses.
  if (end != text.c_str() + text.size() || !std::isfinite(x) || x < 0 || x > max) return refused(option, text, allowed);
  value = x;
  return {};
}

std::string readChoice(std::string_view option, const std::string& text, const std::vector<std::string_view>& allowed) {
  std::string list;
  std::size_t i = 0;
  for (std::string_view word : allowed) {
    if (word == text) return {};
    // For the words 2, 3 and 4 the steps add "2", ", 3" and " or 4", giving "2, 3 or 4".
    list += (i == 0 ? "" : i + 1 == allowed.size() ? " or " : ", ") + std::string(word);
    ++i;
  }
  return refused(option, text, list);
}

std::string readNonEmpty(std::string_view option, const std::string& text, std::string_view what) {
  return text.empty() ? refused(option, text, std::string(what)) : std::string();
}

std::string readSeatsOption(const std::string& text, Seats& seats) {
  const ReadSeats read = readSeats(text);
  if (!read.seats) return "--seats \"" + text + "\" is not allowed: " + read.problem;
  seats = *read.seats;
  return "";
}

}  // namespace ludo
