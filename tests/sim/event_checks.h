// Reads a match's event log back and checks it against the course of a match: the order of
// rolls, highlighting, moves, captures and hand-overs, and the steps each event implies.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "menu/seats.h"

namespace ludo::testing {

struct ExpectedMatch {
  int index = 0;
  int players = 4;
  bool computer = true;
  std::string level = "medium";
  unsigned long long seed = 1;
  // People may press a lone highlighted token before it moves by itself (the automatic player
  // never does: it waits for it).
  bool lonePressed = false;
  // Who moves each colour, when not the seats of the mode above.
  Seats seats{};
  [[nodiscard]] Seats seatList() const { return seats == Seats{} ? seatsFor(players, computer) : seats; }
};

// Parses JSON Lines; a line that is no JSON object becomes an error in `errors`.
std::vector<nlohmann::json> parseLines(const std::string& text, std::vector<std::string>& errors);

// Every way the events of one match break the course of a match; empty when none.
std::vector<std::string> checkMatchEvents(const std::vector<nlohmann::json>& events, const ExpectedMatch& expected);

}  // namespace ludo::testing
