// The rules of a move as plain functions of steps, roll and path length, with no scene: what a
// roll lets a token do, where its move ends, and which of a colour's tokens a roll offers. The
// match controller calls them; tests read them as tables.
#pragma once

#include <array>

#include "match/colours.h"

namespace ludo::rules {

// Whether a roll offers a token with `steps` on a path of `length`: on the path with the roll
// not carrying it past the house (landing on it is allowed), or in the yard on a six.
[[nodiscard]] constexpr bool canMove(int steps, int roll, int length) noexcept {
  return (steps >= 1 && steps < length && length - steps >= roll) || (steps == 0 && roll == 6);
}

// The tokens of a colour that a roll offers, by their steps.
[[nodiscard]] constexpr std::array<bool, kTokensPerColour> offeredTokens(const std::array<int, kTokensPerColour>& steps,
                                                                         int roll, int length) noexcept {
  std::array<bool, kTokensPerColour> offered{};
  for (std::size_t t = 0; t < offered.size(); ++t) offered[t] = canMove(steps[t], roll, length);
  return offered;
}

enum class MoveKind {
  LeaveYard,   // a six brings the token onto the first square of its path
  Advance,     // along the path by the roll
  EnterHouse,  // the roll is exactly the distance to the house
  StayInYard,  // a token in the yard without a six
  Overshoot,   // the roll would carry the token past the house
};

// What a token's handler does with a roll when its colour has the turn. A move passes the path
// squares with indices `from` to `to` - 1 and ends with steps `to`; a move that does not happen
// ends where it began.
struct Move {
  MoveKind kind = MoveKind::StayInYard;
  int from = 0;
  int to = 0;
  [[nodiscard]] constexpr bool moves() const noexcept {
    return kind == MoveKind::LeaveYard || kind == MoveKind::Advance || kind == MoveKind::EnterHouse;
  }
};

[[nodiscard]] constexpr Move moveFor(int steps, int roll, int length) noexcept {
  const int left = length - steps;  // squares ahead, the house included
  if (left > roll) {
    if (steps == 0) return roll == 6 ? Move{MoveKind::LeaveYard, 0, 1} : Move{MoveKind::StayInYard, 0, 0};
    return {MoveKind::Advance, steps, steps + roll};
  }
  if (left == roll) return {MoveKind::EnterHouse, steps, length};
  return {MoveKind::Overshoot, steps, steps};
}

// Whether the colour that moved rolls again: after a six, a yard exit or a house entry.
[[nodiscard]] constexpr bool keepsTurn(const Move& move, int roll) noexcept {
  return move.kind == MoveKind::LeaveYard || move.kind == MoveKind::EnterHouse || roll == 6;
}

}  // namespace ludo::rules
