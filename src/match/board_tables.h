// The match's tables: colours, numerals, turn order and the computer's colours. Every rule
// that differs by colour reads its row here instead of spelling sixteen copies.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "match/colours.h"
#include "menu/seats.h"

namespace ludo {

namespace detail {
// The colour names differ in length, so a name's length says which one it can only be.
inline constexpr std::size_t kLongestColourName = 8;
inline constexpr std::array<int, kLongestColourName + 1> kColourByLength = [] {
  std::array<int, kLongestColourName + 1> byLength{};
  byLength.fill(-1);
  for (int c = 0; c < kColourCount; ++c) byLength[kColourNames[static_cast<std::size_t>(c)].size()] = c;
  return byLength;
}();
static_assert([] {
  for (std::size_t a = 0; a < kColourNames.size(); ++a)
    for (std::size_t b = a + 1; b < kColourNames.size(); ++b)
      if (kColourNames[a].size() == kColourNames[b].size()) return false;
  return true;
}());

// Every name is three to six letters long, so its first three letters and its last three hold
// all of it; three letters are read as one number, and a name is told by two comparisons.
inline constexpr std::size_t kShortestColourName = 3;
static_assert([] {
  for (auto name : kColourNames)
    if (name.size() < kShortestColourName || name.size() > 2 * kShortestColourName) return false;
  return true;
}());
constexpr std::uint32_t threeLetters(const char* at) {
  auto letter = [at](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(at[i])); };
  return letter(0) | letter(1) << 8 | letter(2) << 16;
}
struct NameLetters {
  std::uint32_t first, last;
};
inline constexpr std::array<NameLetters, kColourCount> kColourLetters = [] {
  std::array<NameLetters, kColourCount> letters{};
  for (std::size_t c = 0; c < letters.size(); ++c) {
    const std::string_view name = kColourNames[c];
    letters[c] = {threeLetters(name.data()), threeLetters(name.data() + name.size() - 3)};
  }
  return letters;
}();
}  // namespace detail

// The only colour whose name is this long, if any: what a string of that length can only name.
[[nodiscard]] inline std::optional<int> colourOfLength(std::size_t length) {
  if (length > detail::kLongestColourName || detail::kColourByLength[length] < 0) return std::nullopt;
  return detail::kColourByLength[length];
}
// The colour index of a colour string, compared exactly; none for "NONE", "none", "red" …
[[nodiscard]] inline std::optional<int> colourIndex(std::string_view colour) {
  if (colour.size() > detail::kLongestColourName) return std::nullopt;
  const int c = detail::kColourByLength[colour.size()];
  if (c < 0) return std::nullopt;
  const detail::NameLetters& name = detail::kColourLetters[static_cast<std::size_t>(c)];
  if (detail::threeLetters(colour.data()) != name.first ||
      detail::threeLetters(colour.data() + colour.size() - 3) != name.last)
    return std::nullopt;
  return c;
}
// "RED PLAYER I" … "YELLOW PLAYER IV".
[[nodiscard]] const std::string& tokenName(int colour, int token);
struct TokenIndex {
  int colour = 0;
  int token = 0;
};
// The token a name names, compared exactly; none for "none" and any other string.
[[nodiscard]] std::optional<TokenIndex> tokenOf(std::string_view name);
namespace detail {
// nextAfter[players - 2][colour]; -1: the colour does not play.
inline constexpr int kNextAfter[3][4] = {
    /* 2 */ {kGreen, kRed, -1, -1},
    /* 3 */ {kBlue, -1, kYellow, kRed},
    /* 4 */ {kBlue, kYellow, kGreen, kRed},
};
}  // namespace detail

// The colour that follows when the turn passes normally; none for a colour that does not play
// or a number of colours other than 2, 3 or 4.
[[nodiscard]] constexpr std::optional<int> nextColour(int colour, int players) {
  if (players < 2 || players > 4 || colour < 0 || colour > 3) return std::nullopt;
  const int next = detail::kNextAfter[players - 2][colour];
  if (next < 0) return std::nullopt;
  return next;
}
// Whether a colour plays with that many colours: red and green; red, blue and yellow; all four.
[[nodiscard]] constexpr bool colourPlays(int colour, int players) { return nextColour(colour, players).has_value(); }
// The seats' colour sets and the turn order agree on which colours play.
static_assert([] {
  for (int players = 2; players <= 4; ++players)
    for (int c = 0; c < kColourCount; ++c)
      if (colourPlays(c, players) != colourInSet(c, players)) return false;
  return true;
}());
// The colours the computer rolls for in the mode against the computer, in the order tested.
[[nodiscard]] constexpr bool computerPlays(int colour, int players) {
  return colour != kRed && colourPlays(colour, players);
}
// Whether a person rolls and moves for a playing colour: every one with friends, red alone
// against the computer.
[[nodiscard]] constexpr bool personMoves(int colour, int players, bool vsComputer) {
  return colourPlays(colour, players) && !(vsComputer && computerPlays(colour, players));
}

}  // namespace ludo
