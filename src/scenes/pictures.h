// The pictures shared by the scenes and the game's artist, which draws each one procedurally.
// The headless runtime keeps them so tests can read which picture is set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "menu/colour.h"
#include "runtime/picture.h"

namespace ludo::pictures {

enum class Kind : std::uint16_t {
  None,
  Board,
  Token,
  Highlight,
  DiceFace,
  DiceTumble,
  RollPromptHuman,
  RollPromptComputer,
  Level,
  Mark,
  Title,
  Star,
  Burst,
};

[[nodiscard]] constexpr rt::Picture make(Kind kind, std::size_t a = 0, std::size_t b = 0, std::size_t c = 0) {
  return {static_cast<std::uint16_t>(kind), static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
          static_cast<std::uint8_t>(c)};
}
[[nodiscard]] constexpr Kind kindOf(rt::Picture picture) { return static_cast<Kind>(picture.kind); }

// The whole board (arms, home columns, stars, yards, centre) on a 600 x 600 object.
inline constexpr rt::Picture kBoard = make(Kind::Board);
// A token: a disc in its colour marked with its numeral (token 0 is I).
[[nodiscard]] constexpr rt::Picture token(ludo::Colour colour, int token) {
  return make(Kind::Token, ludo::index(colour), static_cast<std::size_t>(token));
}
// The ring around a token that may move; drawn pulsing.
inline constexpr rt::Picture kHighlight = make(Kind::Highlight);
// Dice faces 1 to 6 and the eight tumbling frames 0 to 7.
[[nodiscard]] constexpr rt::Picture diceFace(int n) { return make(Kind::DiceFace, static_cast<std::size_t>(n)); }
[[nodiscard]] constexpr rt::Picture diceTumble(int k) { return make(Kind::DiceTumble, static_cast<std::size_t>(k)); }
// The prompt on the shared dice before a roll: a person's, which moves while it waits, or the
// computer's, which is still.
inline constexpr rt::Picture kRollPromptHuman = make(Kind::RollPromptHuman);
inline constexpr rt::Picture kRollPromptComputer = make(Kind::RollPromptComputer);
// The button of level `index` of `count` in the level table, weakest first; chosen or not.
[[nodiscard]] constexpr rt::Picture level(std::size_t index, std::size_t count, bool chosen) {
  return make(Kind::Level, index, count, chosen ? 1 : 0);
}
// A colour's mark (circle, square, triangle or diamond) in its colour, edged to show on any
// ground: on its dice pad and beside the turn label.
[[nodiscard]] constexpr rt::Picture mark(ludo::Colour colour) { return make(Kind::Mark, ludo::index(colour)); }
// The menu's title picture: a corner of the board with its tokens and two dice.
inline constexpr rt::Picture kTitle = make(Kind::Title);
// A five-pointed star, for the rank screens and the match-end entries.
inline constexpr rt::Picture kStar = make(Kind::Star);
// A burst of rays, where a token is captured.
inline constexpr rt::Picture kBurst = make(Kind::Burst);

}  // namespace ludo::pictures
