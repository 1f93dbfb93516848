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

// The colour index of a colour string, compared exactly; none for "NONE", "none", "red" …
[[nodiscard]] inline std::optional<int> colourIndex(std::string_view colour) {
  for (int c = 0; c < kColourCount; ++c)
    if (kColourNames[static_cast<std::size_t>(c)] == colour) return c;
  return std::nullopt;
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
