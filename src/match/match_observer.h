// What a match tells whoever watches it: typed events, published by the match controller in the
// order they happen, and the interface that receives them. Tokens are their colour and their
// numeral's index, 0 to 3 for I to IV.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "match/colours.h"

namespace ludo {

// The dice was rolled. `colour` is the colour whose turn it was; none once the match is over.
struct Rolled {
  std::optional<Colour> colour;
  int value = 0;
};

// The highlighting after a roll looked at the colour's tokens and highlighted these (none: the
// turn passes at once).
struct TokensOffered {
  Colour colour = Colour::Red;
  std::array<bool, kTokensPerColour> offered{};
};

// A token sets off: `from` and `to` are its steps before and after the move.
struct MoveBegun {
  Colour colour = Colour::Red;
  int token = 0;
  int from = 0;
  int to = 0;
};

// The move's animation reached its last square; the turn is resolved next.
struct MoveEnded {
  Colour colour = Colour::Red;
  int token = 0;
  int steps = 0;
};

// A token was sent back to its yard from `from` steps by a token of colour `by`.
struct Captured {
  Colour colour = Colour::Red;
  int token = 0;
  int from = 0;
  Colour by = Colour::Red;
};

// A token reached the house; `inHouse` counts its colour's tokens there now.
struct EnteredHouse {
  Colour colour = Colour::Red;
  int token = 0;
  int inHouse = 0;
};

// A colour was entered into the finishing order, at `place` (1 for the first).
struct ColourFinished {
  Colour colour = Colour::Red;
  int place = 0;
};

// The dice was handed on. `colour` is the colour that holds it; none when the match is over.
struct HandedOver {
  std::optional<Colour> colour;
  bool computer = false;  // the computer rolls for that colour
};

// The match-end screen is shown with the finishing order.
struct MatchEnded {
  const std::vector<std::string>& winners;
};

// Every call comes on the match's thread, from inside the rule that caused it: read the
// controller's state if you like, but change nothing. The defaults ignore the event.
class MatchObserver {
 public:
  virtual ~MatchObserver() = default;

  virtual void rolled(const Rolled&) {}
  virtual void tokensOffered(const TokensOffered&) {}
  virtual void moveBegun(const MoveBegun&) {}
  virtual void moveEnded(const MoveEnded&) {}
  virtual void captured(const Captured&) {}
  virtual void enteredHouse(const EnteredHouse&) {}
  virtual void colourFinished(const ColourFinished&) {}
  virtual void handedOver(const HandedOver&) {}
  virtual void matchEnded(const MatchEnded&) {}
};

}  // namespace ludo
