// A match as one plain value: everything needed to go on with it exactly as it stood when the
// dice was handed to a colour, and its text form, which is read back only when it describes a
// match the rules could have reached.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "match/colours.h"
#include "menu/seats.h"
#include "runtime/random.h"

namespace ludo {

struct MatchRecord {
  static constexpr int kVersion = 1;
  // A saved match is a few hundred bytes; anything much larger is not one.
  static constexpr std::size_t kMaxBytes = 4096;
  // Every colour's path, from its start square to its house.
  static constexpr int kPathLength = 57;

  struct Token {
    int steps = 0;          // 0 in the yard, 1 to kPathLength - 1 on path square steps - 1, kPathLength home
    bool sentHome = false;  // in the yard after a capture, so its square record is its yard spot
    friend bool operator==(const Token&, const Token&) = default;
  };

  int players = 4;
  Seats seats{};
  std::string level = "medium";
  PerColour<std::array<Token, kTokensPerColour>> tokens{};
  PerColour<int> inHouse{};
  std::vector<std::string> winnersList;  // the finishing order: a colour's place is its index + 1
  std::string playerTurn = "RED";
  std::string lastRolledPlayer = "none";
  std::string currentPlayer = "none";
  std::string currentPlayerName = "none";
  PerColour<int> lastRoll{};                 // each colour's last roll; 0 before its first
  double clock = 0;                          // game seconds since the match began
  rt::Generator::State dice{};               // the match's own generator: the rolls to come
  rt::Generator::State choices{};            // the shared source: the computer's choices to come

  // Whether the computer plays a colour against a person.
  [[nodiscard]] bool againstComputer() const;
  // The place a colour finished in, 1 for the first; 0 while it plays on.
  [[nodiscard]] int place(Colour colour) const;
  // "4 colours against the computer · RED to roll".
  [[nodiscard]] std::string summary() const;

  // The text form: one `key=value` line per field, the version first.
  [[nodiscard]] std::string text() const;
  // The record a text describes, or why it describes none: damage, another version, or a match
  // the rules could never have reached.
  [[nodiscard]] static std::variant<MatchRecord, std::string> read(std::string_view text);
  // Why the record is not a match the rules could reach at a hand-over; none when it is.
  [[nodiscard]] std::optional<std::string> impossibility() const;

  friend bool operator==(const MatchRecord&, const MatchRecord&) = default;
};

}  // namespace ludo
