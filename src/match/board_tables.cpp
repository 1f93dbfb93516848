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

namespace {
// The colour names differ in length, so a name's length says which one it can only be.
constexpr std::size_t kLongestName = 8;
constexpr std::array<int, kLongestName + 1> kColourByLength = [] {
  std::array<int, kLongestName + 1> byLength{};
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
}  // namespace

std::optional<int> colourIndex(std::string_view colour) {
  if (colour.size() > kLongestName) return std::nullopt;
  const int c = kColourByLength[colour.size()];
  if (c < 0 || kColourNames[static_cast<std::size_t>(c)] != colour) return std::nullopt;
  return c;
}

const std::string& tokenName(int colour, int token) {
  // Spelt once, so that the rules compare and copy them without building them anew.
  static const std::array<std::string, kColourCount* kTokensPerColour> names = [] {
    std::array<std::string, kColourCount * kTokensPerColour> made;
    for (int c = 0; c < kColourCount; ++c)
      for (int t = 0; t < kTokensPerColour; ++t)
        made[static_cast<std::size_t>(c * kTokensPerColour + t)] =
            std::string(kColourNames[static_cast<std::size_t>(c)]) + " PLAYER " +
            std::string(kNumerals[static_cast<std::size_t>(t)]);
    return made;
  }();
  return names[static_cast<std::size_t>(colour * kTokensPerColour + token)];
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
