// Colour and token indices: every per-colour table of the game runs red, green, blue, yellow,
// and every per-token table I, II, III, IV.
#pragma once

#include <array>
#include <string_view>

namespace ludo {

inline constexpr int kRed = 0;
inline constexpr int kGreen = 1;
inline constexpr int kBlue = 2;
inline constexpr int kYellow = 3;
inline constexpr int kColourCount = 4;
inline constexpr int kTokensPerColour = 4;

inline constexpr std::array<std::string_view, 4> kColourNames{"RED", "GREEN", "BLUE", "YELLOW"};
inline constexpr std::array<std::string_view, 4> kNumerals{"I", "II", "III", "IV"};

}  // namespace ludo
