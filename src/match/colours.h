// What each colour is called and how it is painted, and the tokens' numerals: the colour table
// below is the one place that says how each colour is spelt and painted. Every per-token table
// runs red I to IV, green I to IV, blue I to IV, yellow I to IV.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "menu/colour.h"
#include "runtime/language.h"
#include "runtime/scene.h"

namespace ludo {

inline constexpr int kTokensPerColour = 4;

// A token's row in the per-token tables.
[[nodiscard]] constexpr std::size_t tokenRow(Colour colour, int token) noexcept {
  return index(colour) * kTokensPerColour + static_cast<std::size_t>(token);
}

// A shape of each colour's own, on its tokens, yard and dice pad, so that no player needs to
// tell the colours apart by hue alone.
enum class Mark { Circle, Square, Triangle, Diamond };

struct ColourFacts {
  std::string_view name;   // the rules' strings: "RED" (`playerTurn`, `winnersList`, token names)
  std::string_view word;   // square and screen names: "Red" ("Red House", "Red Home 2")
  std::string_view lower;  // the saved match's keys: "red" ("red.steps")
  // The quarter turns clockwise that carry red's half of the board onto the colour's, so its
  // start square is this many quarters of the ring on from red's (the turn order red, blue,
  // green, yellow runs clockwise).
  int quarterTurns;
  rt::Color base;   // yards, home columns, start squares, tokens, dice pads
  rt::Color dark;   // a token's numeral, buttons that carry white text
  rt::Color light;  // a yard's token spots
  Mark mark;
};

// The bases differ pairwise by 30 or more levels of greyscale luma (blue 64, red 96, green 137,
// yellow 199), so they stay apart in greyscale and, with their marks, for red-green deficient
// eyes. Each dark shade carries white text at 4.5:1 or more.
// The rules' names are also the words a player reads for each colour, translated where shown.
// One row per colour, kept on one line each.
// clang-format off
inline constexpr std::array<ColourFacts, kColourCount> kColourTable{{
    // TRANSLATORS: the colours, in capitals: on the turn label ("RED", "YOUR TURN"), the results
    // and the menu's line of a kept match. Keep each short (a pill 340 units wide).
    {rt::marked("RED"), "Red", "red", 0, {226, 40, 40, 255}, {170, 24, 30, 255}, {255, 214, 212, 255}, Mark::Circle},
    {rt::marked("GREEN"), "Green", "green", 2, {52, 190, 90, 255}, {20, 112, 50, 255}, {208, 242, 218, 255}, Mark::Square},
    {rt::marked("BLUE"), "Blue", "blue", 1, {26, 62, 176, 255}, {20, 48, 140, 255}, {208, 218, 248, 255}, Mark::Triangle},
    {rt::marked("YELLOW"), "Yellow", "yellow", 3, {250, 204, 36, 255}, {150, 92, 0, 255}, {255, 242, 190, 255}, Mark::Diamond},
}};
// clang-format on

[[nodiscard]] constexpr const ColourFacts& colourFacts(Colour colour) { return kColourTable[index(colour)]; }

// The rules' string of a colour: "RED", "GREEN", "BLUE", "YELLOW".
[[nodiscard]] constexpr std::string_view colourName(Colour colour) { return colourFacts(colour).name; }
// The turn's string: the colour's, or "NONE" once the match is over.
[[nodiscard]] constexpr std::string_view turnName(std::optional<Colour> colour) {
  return colour ? colourName(*colour) : "NONE";
}
// The colour a rules' string names, compared exactly; none for "NONE", "none", "Red" …
[[nodiscard]] constexpr std::optional<Colour> colourNamed(std::string_view name) {
  for (Colour c : kColours)
    if (colourName(c) == name) return c;
  return std::nullopt;
}

inline constexpr std::array<std::string_view, 4> kNumerals{"I", "II", "III", "IV"};

}  // namespace ludo
