// The four colours of the game as one type, from a press on a token to the events of a match.
// Every per-colour table runs red, green, blue, yellow and is reached through index(); how a
// colour is spelt and painted is its row in match/colours.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ludo {

enum class Colour : std::uint8_t { Red, Green, Blue, Yellow };

inline constexpr int kColourCount = 4;
inline constexpr std::array<Colour, kColourCount> kColours{Colour::Red, Colour::Green, Colour::Blue, Colour::Yellow};

// The colour's row in every per-colour table.
[[nodiscard]] constexpr std::size_t index(Colour colour) noexcept { return static_cast<std::size_t>(colour); }

// One value per colour, reached by the colour; an array still, for a loop over all four.
template <class T>
struct PerColour : std::array<T, kColourCount> {
  using std::array<T, kColourCount>::operator[];
  [[nodiscard]] constexpr T& operator[](Colour colour) noexcept { return (*this)[index(colour)]; }
  [[nodiscard]] constexpr const T& operator[](Colour colour) const noexcept { return (*this)[index(colour)]; }
  friend bool operator==(const PerColour&, const PerColour&) = default;
};

}  // namespace ludo
