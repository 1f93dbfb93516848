// What an image shows: one of the pictures the game's artist draws, told by the game's own
// numbers, a kind and up to three small parameters of it (a colour, a face, a frame). The
// runtime keeps, compares and hands them on; it reads nothing in them.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace rt {

struct Picture {
  std::uint16_t kind = 0;  // 0: no picture
  std::uint8_t a = 0, b = 0, c = 0;

  [[nodiscard]] constexpr bool empty() const { return kind == 0; }
  friend constexpr auto operator<=>(const Picture&, const Picture&) = default;
  // For a log line: "picture 7 (2, 0, 0)".
  [[nodiscard]] std::string describe() const {
    return "picture " + std::to_string(kind) + " (" + std::to_string(a) + ", " + std::to_string(b) + ", " +
           std::to_string(c) + ")";
  }
};

}  // namespace rt
