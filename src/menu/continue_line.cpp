// Naming a kept match by its seats.
#include "menu/continue_line.h"

#include <array>

#include "runtime/language.h"

namespace ludo {

namespace {

struct Kind {
  bool mixed;  // seats that are neither mode
  int people, computers;
  std::string_view words;
};

// The line's first part; " · BLUE to roll" follows it, so each must stay short.
constexpr std::array<Kind, 12> kKinds{{
    // TRANSLATORS: under CONTINUE, the kind of match left: a match among friends.
    {false, 2, 0, rt::marked("2 colours with friends")},
    // TRANSLATORS: under CONTINUE, the kind of match left: a match among friends.
    {false, 3, 0, rt::marked("3 colours with friends")},
    // TRANSLATORS: under CONTINUE, the kind of match left: a match among friends.
    {false, 4, 0, rt::marked("4 colours with friends")},
    // TRANSLATORS: under CONTINUE, the kind of match left: red's person against the computer.
    {false, 1, 1, rt::marked("2 colours against the computer")},
    // TRANSLATORS: under CONTINUE, the kind of match left: red's person against the computer.
    {false, 1, 2, rt::marked("3 colours against the computer")},
    // TRANSLATORS: under CONTINUE, the kind of match left: red's person against the computer.
    {false, 1, 3, rt::marked("4 colours against the computer")},
    // TRANSLATORS: under CONTINUE, the kind of match left: people and computers, this many of each.
    {true, 1, 1, rt::marked("1 person and 1 computer")},
    // TRANSLATORS: under CONTINUE, the kind of match left: people and computers, this many of each.
    {true, 1, 2, rt::marked("1 person and 2 computers")},
    // TRANSLATORS: under CONTINUE, the kind of match left: people and computers, this many of each.
    {true, 2, 1, rt::marked("2 people and 1 computer")},
    // TRANSLATORS: under CONTINUE, the kind of match left: people and computers, this many of each.
    {true, 1, 3, rt::marked("1 person and 3 computers")},
    // TRANSLATORS: under CONTINUE, the kind of match left: people and computers, this many of each.
    {true, 2, 2, rt::marked("2 people and 2 computers")},
    // TRANSLATORS: under CONTINUE, the kind of match left: people and computers, this many of each.
    {true, 3, 1, rt::marked("3 people and 1 computer")},
}};

}  // namespace

std::string continueLine(rt::Runtime& runtime, const Seats& seats, std::string_view turn) {
  const int people = seatCount(seats, Seat::Person), computers = seatCount(seats, Seat::Computer);
  const bool mixed = modeName(seats) == "seats";
  std::string_view kind;
  for (const Kind& k : kKinds)
    if (k.mixed == mixed && k.people == people && k.computers == computers) kind = k.words;
  // TRANSLATORS: the line under CONTINUE, second part: {} is the colour that rolls next (RED...).
  constexpr std::string_view kToRoll = rt::marked("{} to roll");
  const std::string toRoll = rt::fill(rt::tr(runtime, kToRoll), rt::tr(runtime, turn));
  if (kind.empty()) return toRoll;
  return std::string(rt::tr(runtime, kind)) + " \u00B7 " + toRoll;
}

}  // namespace ludo
