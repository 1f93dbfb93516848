// The match's tables: colours, numerals, turn order and the computer's colours. Every rule
// that differs by colour reads its row here instead of spelling sixteen copies.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "match/colours.h"

namespace ludo {

// The colour index of a colour string, compared exactly; none for "NONE", "none", "red" …
[[nodiscard]] std::optional<int> colourIndex(std::string_view colour);
// "RED PLAYER I" … "YELLOW PLAYER IV".
[[nodiscard]] const std::string& tokenName(int colour, int token);
// Whether a colour plays with that many colours: red and green; red, blue and yellow; all four.
[[nodiscard]] bool colourPlays(int colour, int players);
// The colour that follows when the turn passes normally; none for a colour that does not play
// or a number of colours other than 2, 3 or 4.
[[nodiscard]] std::optional<int> nextColour(int colour, int players);
// The colours the computer rolls for in the mode against the computer, in the order tested.
[[nodiscard]] bool computerPlays(int colour, int players);
// Whether a person rolls and moves for a playing colour: every one with friends, red alone
// against the computer.
[[nodiscard]] bool personMoves(int colour, int players, bool vsComputer);

}  // namespace ludo
