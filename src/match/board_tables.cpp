// Turn order and the colours in play, as tables.
#include "match/board_tables.h"

namespace ludo {

namespace {
// nextAfter[players - 2][colour]; -1: the colour does not play.
constexpr int kNextAfter[3][4] = {
    /* 2 */ {kGreen, kRed, -1, -1},
    /* 3 */ {kBlue, -1, kYellow, kRed},
    /* 4 */ {kBlue, kYellow, kGreen, kRed},
};
}  // namespace

const std::string& tokenName(int colour, int token) {
  // Spelt once, so that the rules compare and copy them without building them anew.
  using Names = std::array<std::string, static_cast<std::size_t>(kColourCount * kTokensPerColour)>;
  static const Names names = [] {
    Names made;
    for (int c = 0; c < kColourCount; ++c)
      for (int t = 0; t < kTokensPerColour; ++t)
        made[static_cast<std::size_t>(c * kTokensPerColour + t)] =
            std::string(kColourNames[static_cast<std::size_t>(c)]) + " PLAYER " +
            std::string(kNumerals[static_cast<std::size_t>(t)]);
    return made;
  }();
  return names[static_cast<std::size_t>(colour * kTokensPerColour + token)];
}

std::optional<TokenIndex> tokenOf(std::string_view name) {
  // A name begins with its colour's.
  const auto colour = colourIndex(name.substr(0, name.find(' ')));
  if (!colour) return std::nullopt;
  for (int t = 0; t < kTokensPerColour; ++t)
    if (tokenName(*colour, t) == name) return TokenIndex{*colour, t};
  return std::nullopt;
}

bool colourPlays(int colour, int players) { return nextColour(colour, players).has_value(); }

std::optional<int> nextColour(int colour, int players) {
  if (players < 2 || players > 4 || colour < 0 || colour > 3) return std::nullopt;
  const int next = kNextAfter[players - 2][colour];
  if (next < 0) return std::nullopt;
  return next;
}

bool computerPlays(int colour, int players) { return colour != kRed && colourPlays(colour, players); }

bool personMoves(int colour, int players, bool vsComputer) {
  return colourPlays(colour, players) && !(vsComputer && computerPlays(colour, players));
}

}  // namespace ludo
