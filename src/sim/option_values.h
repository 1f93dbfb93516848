// The values the options of `ludo` and `ludo simulate` take, read the same way by both: each
// reader leaves the value in place and returns nothing, or returns one short line naming the
// option, the text given and what is allowed. An empty text is never taken for a default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "menu/seats.h"

namespace ludo {

// Digits only: no sign, no blanks, no fraction, within [min, max].
[[nodiscard]] std::string readWholeNumber(std::string_view option, const std::string& text, std::uint64_t min,
                                          std::uint64_t max, std::uint64_t& value);
// Any whole number an int holds within [min, max].
[[nodiscard]] std::string readWholeNumber(std::string_view option, const std::string& text, int min, int max,
                                          int& value);
// A finite number of seconds within [0, max].
[[nodiscard]] std::string readSeconds(std::string_view option, const std::string& text, double max, double& value);
// One of the words, matched exactly.
[[nodiscard]] std::string readChoice(std::string_view option, const std::string& text,
                                     const std::vector<std::string_view>& allowed);
// Any text but the empty one; `what` says what it names ("a file name").
[[nodiscard]] std::string readNonEmpty(std::string_view option, const std::string& text, std::string_view what);
// --seats: four seats, red to yellow, that lay out a match with a person in it.
[[nodiscard]] std::string readSeatsOption(const std::string& text, Seats& seats);

}  // namespace ludo
