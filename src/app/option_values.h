// The values the options of `ludo` and `ludo simulate` take, checked the same way by both before
// CLI11 converts them to the option's type: an empty text is never taken for a default, and a
// refused value is named in one short line with the option, the text given and what is allowed.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "menu/seats.h"

namespace ludo {

// --seats: four seats, red to yellow, that lay out a match with a person in it. The line that
// says what is wrong with `text`, or nothing when `seats` now holds it.
[[nodiscard]] std::string readSeatsOption(const std::string& text, Seats& seats);

class OptionValues {
 public:
  // Digits only: no sign, no blanks, no fraction, within [min, max].
  [[nodiscard]] CLI::Validator wholeNumber(const std::string& option, std::uint64_t min, std::uint64_t max) const;
  // A plain decimal number of seconds within [0, max].
  [[nodiscard]] CLI::Validator seconds(const std::string& option, double max) const;
  // One of the words, matched exactly.
  [[nodiscard]] CLI::Validator choice(const std::string& option, const std::vector<std::string>& allowed) const;
  // Any text but the empty one; `what` says what it names ("a file name").
  [[nodiscard]] CLI::Validator nonEmpty(const std::string& option, const std::string& what) const;

  // The line that names the first value refused, or CLI11's own for any other error.
  [[nodiscard]] std::string problem(const CLI::ParseError& e) const;

 private:
  // Shared with the checks, which CLI11 keeps copies of.
  std::shared_ptr<std::string> refused_ = std::make_shared<std::string>();
};

}  // namespace ludo
