// Colour and token indices: every per-colour table of the game runs red, green, blue, yellow,
// and every per-token table I, II, III, IV. The colour table below is the one place that says
// how each colour is spelt and painted.
#pragma once

#include <array>
#include <string_view>

#include "runtime/scene.h"

namespace ludo {

inline constexpr int kRed = 0;
inline constexpr int kGreen = 1;
inline constexpr int kBlue = 2;
inline constexpr int kYellow = 3;
inline constexpr int kColourCount = 4;
inline constexpr int kTokensPerColour = 4;

struct ColourFacts {
  std::string_view name;   // the rules' strings: "RED" (`playerTurn`, `winnersList`, token names)
  std::string_view word;   // square and screen names: "Red" ("Red House", "Red Home 2")
  std::string_view lower;  // picture identifiers: "red" ("token-red-I")
  rt::Color base;          // yards, home columns, start squares, tokens, dice pads, buttons
  rt::Color dark;          // a token's rim and numeral
  rt::Color light;         // a yard's token spots
};

inline constexpr std::array<ColourFacts, kColourCount> kColourTable{{
    {"RED", "Red", "red", {229, 57, 53, 255}, {170, 30, 30, 255}, {255, 214, 214, 255}},
    {"GREEN", "Green", "green", {46, 160, 67, 255}, {24, 100, 40, 255}, {206, 238, 212, 255}},
    {"BLUE", "Blue", "blue", {30, 136, 229, 255}, {16, 80, 160, 255}, {204, 228, 252, 255}},
    {"YELLOW", "Yellow", "yellow", {250, 190, 20, 255}, {196, 128, 0, 255}, {255, 240, 188, 255}},
}};

[[nodiscard]] constexpr const ColourFacts& colourFacts(int colour) {
  return kColourTable[static_cast<std::size_t>(colour)];
}

inline constexpr std::array<std::string_view, kColourCount> kColourNames{kColourTable[0].name, kColourTable[1].name,
                                                                         kColourTable[2].name, kColourTable[3].name};
inline constexpr std::array<std::string_view, 4> kNumerals{"I", "II", "III", "IV"};

}  // namespace ludo
