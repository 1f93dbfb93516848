// Checking option values with a message that says what was wrong and what would do.
#include "app/option_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace ludo {
namespace {

// Builds the CLI11 validators for option values and words their refusals. Each public factory
// pairs a test with a description of what is allowed and passes both to check(), which wraps them
// in a validator. A refusal is recorded in a text shared by all validators of one OptionValues,
// and problem() reads it back after CLI11 has thrown.
std::string numberText(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", x);
  return buf;
}

// The digit test comes first because from_chars would accept "12x" as 12. A number too large for
// 64 bits, such as 18446744073709551616, comes back as an error and is refused, not wrapped.
bool isWholeNumber(const std::string& text, std::uint64_t min, std::uint64_t max) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  std::uint64_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  return error == std::errc{} && end == text.data() + text.size() && n >= min && n <= max;
}

bool isSeconds(const std::string& text, double max) {
  // Plain decimal numbers only: no sign, no blanks, no "nan", "inf" or hexadecimal.
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos ||
      (text[0] != '.' && (text[0] < '0' || text[0] > '9')))
    return false;
  // The characters allowed above can still be in a wrong order: "5-3" stops at the minus, so end
  // falls short. "1e3" is read as 1000, while "1e999" overflows to infinity and fails isfinite.
  char* end = nullptr;
  const double x = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(x) && x >= 0 && x <= max;
}

// A check whose refusal is kept in `refused` (the first one only) as well as given to CLI11.
CLI::Validator check(const std::shared_ptr<std::string>& refused, const std::string& option, const std::string& allowed,
                     const std::string& description, std::function<bool(const std::string&)> accepts) {
  return CLI::Validator(
      [refused, option, allowed, accepts = std::move(accepts)](const std::string& text) -> std::string {
        // To CLI11 an empty result means accepted and any other text is the error.
        if (accepts(text)) return {};
        std::string line = option + " \"" + text + "\" is not allowed: give " + allowed;
        if (refused->empty()) *refused = line;
        return line;
      },
      description);
}

}  // namespace

CLI::Validator OptionValues::wholeNumber(const std::string& option, std::uint64_t min, std::uint64_t max) const {
  return check(refused_, option, "a whole number from " + std::to_string(min) + " to " + std::to_string(max),
               "in [" + std::to_string(min) + " - " + std::to_string(max) + "]",
               [min, max](const std::string& text) { return isWholeNumber(text, min, max); });
}

CLI::Validator OptionValues::seconds(const std::string& option, double max) const {
  return check(refused_, option, "a number of seconds from 0 to " + numberText(max), "in [0 - " + numberText(max) + "]",
               [max](const std::string& text) { return isSeconds(text, max); });
}

CLI::Validator OptionValues::choice(const std::string& option, const std::vector<std::string>& allowed) const {
  std::string list, shown;
  // For 2, 3, 4 the message gets "2, 3 or 4" and the help gets "2|3|4".
  for (std::size_t i = 0; i < allowed.size(); ++i) {
    list += (i == 0 ? "" : i + 1 == allowed.size() ? " or " : ", ") + allowed[i];
    shown += (i == 0 ? "" : "|") + allowed[i];
  }
  return check(refused_, option, list, shown, [allowed](const std::string& text) {
    for (const std::string& word : allowed)
      if (word == text) return true;
    return false;
  });
}

CLI::Validator OptionValues::nonEmpty(const std::string& option, const std::string& what) const {
  return check(refused_, option, what, "", [](const std::string& text) { return !text.empty(); });
}

// Nothing is recorded when the error is not about a checked value, as with an unknown option.
std::string OptionValues::problem(const CLI::ParseError& e) const { return refused_->empty() ? e.what() : *refused_; }

std::string readSeatsOption(const std::string& text, Seats& seats) {
  const ReadSeats read = readSeats(text);
  if (!read.seats) return "--seats \"" + text + "\" is not allowed: " + read.problem;
  // Reached only on success, so a refused text leaves the caller's seats untouched.
  seats = *read.seats;
  return "";
}

}  // namespace ludo
