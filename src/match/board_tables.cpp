// The token names, spelt once, and the token a name names.
#include "match/board_tables.h"

namespace ludo {

const std::string& tokenName(Colour colour, int token) {
  // Spelt once, so that the rules compare and copy them without building them anew.
  using Names = std::array<std::string, static_cast<std::size_t>(kColourCount * kTokensPerColour)>;
  static const Names names = [] {
    Names made;
    for (Colour c : kColours)
      for (int t = 0; t < kTokensPerColour; ++t)
        made[tokenRow(c, t)] =
            std::string(colourName(c)) + " PLAYER " + std::string(kNumerals[static_cast<std::size_t>(t)]);
    return made;
  }();
  return names[tokenRow(colour, token)];
}

std::optional<TokenIndex> tokenOf(std::string_view name) {
  // A name begins with its colour's.
  const auto colour = colourNamed(name.substr(0, name.find(' ')));
  if (!colour) return std::nullopt;
  for (int t = 0; t < kTokensPerColour; ++t)
    if (tokenName(*colour, t) == name) return TokenIndex{*colour, t};
  return std::nullopt;
}

}  // namespace ludo
