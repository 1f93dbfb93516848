// One thing that happened in a simulated match, as the event log records it, and its JSON line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ludo {

struct MatchEvent {
  enum class Type { Start, Turn, Roll, Movable, Move, Capture, Log, End };

  Type type = Type::Log;
  int match = 0;  // the match's index in its run
  double t = 0;   // game seconds since the board scene of the match started
  // start
  int players = 0;
  std::string mode;   // "friends", "computer" or "seats"
  std::string seats;  // with the mode "seats": "person,computer,-,-"
  std::string level;  // "easy", "medium" or "hard"
  std::uint64_t seed = 0;
  // turn, roll, movable: a colour string ("NONE" for the turn at the end)
  std::string colour;
  int value = 0;  // roll
  // move, capture: a token name ("RED PLAYER I" …) and its steps before and after
  std::string token;
  int from = 0;
  int to = 0;
  // movable: token names; end: the finishing order
  std::vector<std::string> names;
  std::string text;  // log
};

[[nodiscard]] const char* typeName(MatchEvent::Type type);

// The event as one JSON object on one line, with a newline; "match", "t" and "type" first.
void appendJsonLine(const MatchEvent& event, std::string& out);

}  // namespace ludo
