// Picture identifiers shared by the scenes and the game's artist, which draws each one
// procedurally. The headless runtime keeps them so tests can read which picture is set.
#pragma once

#include <string>
#include <string_view>

#include "match/colours.h"

namespace ludo::pictures {

// The whole board (arms, home columns, stars, yards, centre) on a 600 x 600 object.
inline constexpr std::string_view kBoard = "board";
// A token: a disc in its colour marked with its numeral, e.g. "token-red-I".
inline std::string token(int colour, std::string_view numeral) {
  return "token-" + std::string(colourFacts(colour).lower) + "-" + std::string(numeral);
}
// The ring around a token that may move; drawn pulsing.
inline constexpr std::string_view kHighlight = "highlight";
// Dice faces "dice-1" … "dice-6" and the eight tumbling frames "dice-roll-0" … "dice-roll-7".
inline std::string diceFace(int n) { return "dice-" + std::to_string(n); }
inline std::string diceTumble(int k) { return "dice-roll-" + std::to_string(k); }
// The prompt on the shared dice before a roll: a person's, which moves while it waits, or the
// computer's, which is still.
inline constexpr std::string_view kRollPromptHuman = "roll-prompt-human";
inline constexpr std::string_view kRollPromptComputer = "roll-prompt-computer";
// Level buttons: "level-easy" and "level-easy-chosen", likewise medium and hard.
inline std::string level(std::string_view name, bool chosen) {
  return "level-" + std::string(name) + (chosen ? "-chosen" : "");
}
// A colour's mark (circle, square, triangle or diamond) in its colour, edged to show on any
// ground, e.g. "mark-red": on its dice pad and beside the turn label.
inline std::string mark(int colour) { return "mark-" + std::string(colourFacts(colour).lower); }
// The menu's title picture: a corner of the board with its tokens and two dice.
inline constexpr std::string_view kTitle = "title";
// A five-pointed star, for the rank screens and the match-end entries.
inline constexpr std::string_view kStar = "star";
// A burst of rays, where a token is captured.
inline constexpr std::string_view kBurst = "burst";

}  // namespace ludo::pictures
