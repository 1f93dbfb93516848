// The finish rules: which colours have finished, whose turn it was, and what follows — rank
// screens, the win sound, the finishing order, the log line, the next turn or the match end.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "menu/colour.h"

namespace ludo {

struct FinishRule {
  std::vector<Colour> finished;                 // these colours have finished (4 tokens in the house) …
  std::vector<Colour> unfinished;               // … and these have not
  bool turnAmongFinished = true;                // the turn must be one of the finished colours
  bool plainWinSound = false;                   // the win sound plays without looking at the rank screen
  std::vector<Colour> soundChecks;              // win sound for each of these rank screens not yet shown
  std::vector<Colour> screens;                  // rank screens shown, in order
  std::vector<Colour> entered;                  // entered into the finishing order, in order
  std::string log;                              // written after the screens, or after the end for a match end
  bool endsMatch = false;                       // starts the match-end routine and sets the turn to "NONE"
  PerColour<std::optional<Colour>> nextTurn{};  // by the colour whose turn it was

  template <class Finished>
  [[nodiscard]] bool applies(Finished hasFinished, std::optional<Colour> turn) const {
    for (Colour c : finished)
      if (!hasFinished(c)) return false;
    for (Colour c : unfinished)
      if (hasFinished(c)) return false;
    if (!turnAmongFinished) return true;
    if (!turn) return false;
    for (Colour c : finished)
      if (c == *turn) return true;
    return false;
  }
};

// The rules for 2, 3 or 4 colours in the order they are tested; none for other numbers.
[[nodiscard]] const std::vector<FinishRule>& finishRules(int players);

}  // namespace ludo
