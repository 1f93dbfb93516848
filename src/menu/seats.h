// Who moves each colour: the seats of a match, their text form ("person,computer,-,-") and the
// colour sets a match can be laid out with.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "menu/colour.h"

namespace ludo {

// Who moves a colour: nobody (it does not play), a person at the device, or the computer.
enum class Seat { None, Person, Computer };

using Seats = PerColour<Seat>;

// The colours that play with 2, 3 and 4 colours: red and green; red, blue and yellow; all four.
[[nodiscard]] constexpr bool colourInSet(Colour colour, int players) {
  constexpr bool kSets[3][kColourCount] = {
      {true, true, false, false}, {true, false, true, true}, {true, true, true, true}};
  return players >= 2 && players <= 4 && kSets[players - 2][index(colour)];
}

// The seats of the two modes: every playing colour a person's, or red a person's and the other
// playing colours the computer's.
[[nodiscard]] Seats seatsFor(int players, bool vsComputer);

// The number of colours that seats lay out: 2, 3 or 4 when the playing colours are one of the
// three sets and at least one is a person's; none otherwise.
[[nodiscard]] std::optional<int> playersOf(const Seats& seats);
[[nodiscard]] bool anyComputer(const Seats& seats);
[[nodiscard]] int seatCount(const Seats& seats, Seat seat);

// "friends" or "computer" for the seats of a mode, "seats" for any others.
[[nodiscard]] std::string_view modeName(const Seats& seats);
// "with friends", "against the computer", or for other seats "with 2 people and 2 computers".
[[nodiscard]] std::string seatsSummary(const Seats& seats);

// "person", "computer", "-".
[[nodiscard]] std::string_view seatName(Seat seat);
[[nodiscard]] std::optional<Seat> seatNamed(std::string_view name);

// "person,computer,-,-": red, green, blue, yellow, split by `separator`.
[[nodiscard]] std::string seatsText(const Seats& seats, char separator = ',');
// The seats a text names, or why it names none (a word that is no seat, not four of them, a set
// of colours no match is laid out with, or no person).
struct ReadSeats {
  std::optional<Seats> seats;
  std::string problem;
};
[[nodiscard]] ReadSeats readSeats(std::string_view text, char separator = ',');

}  // namespace ludo
