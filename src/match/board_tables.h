// The match's tables: token names, turn order and the computer's colours. Every rule that
// differs by colour reads its row here instead of spelling sixteen copies.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "match/colours.h"
#include "menu/seats.h"

namespace ludo {

// A token: its colour and its numeral, 0 to 3 for I to IV.
struct TokenIndex {
  Colour colour = Colour::Red;
  int token = 0;
  friend bool operator==(const TokenIndex&, const TokenIndex&) = default;
};
// "RED PLAYER I" … "YELLOW PLAYER IV".
[[nodiscard]] const std::string& tokenName(Colour colour, int token);
// The token a name names, compared exactly; none for "none" and any other string.
[[nodiscard]] std::optional<TokenIndex> tokenOf(std::string_view name);

namespace detail {
using enum Colour;
// nextAfter[players - 2][colour]; none: the colour does not play.
inline constexpr std::optional<Colour> kNextAfter[3][kColourCount] = {
    /* 2 */ {Green, Red, std::nullopt, std::nullopt},
    /* 3 */ {Blue, std::nullopt, Yellow, Red},
    /* 4 */ {Blue, Yellow, Green, Red},
};
}  // namespace detail

// The colour that follows when the turn passes normally; none for a colour that does not play
// or a number of colours other than 2, 3 or 4.
[[nodiscard]] constexpr std::optional<Colour> nextColour(Colour colour, int players) {
  if (players < 2 || players > 4) return std::nullopt;
  return detail::kNextAfter[players - 2][index(colour)];
}
// Whether a colour plays with that many colours: red and green; red, blue and yellow; all four.
[[nodiscard]] constexpr bool colourPlays(Colour colour, int players) { return nextColour(colour, players).has_value(); }
// The seats' colour sets and the turn order agree on which colours play.
static_assert([] {
  for (int players = 2; players <= 4; ++players)
    for (Colour c : kColours)
      if (colourPlays(c, players) != colourInSet(c, players)) return false;
  return true;
}());
// The colours the computer rolls for in the mode against the computer, in the order tested.
[[nodiscard]] constexpr bool computerPlays(Colour colour, int players) {
  return colour != Colour::Red && colourPlays(colour, players);
}
// Whether a person rolls and moves for a playing colour: every one with friends, red alone
// against the computer.
[[nodiscard]] constexpr bool personMoves(Colour colour, int players, bool vsComputer) {
  return colourPlays(colour, players) && !(vsComputer && computerPlays(colour, players));
}

}  // namespace ludo
