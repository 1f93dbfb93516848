// The seats' names and the layouts they may take.
#include "menu/seats.h"

#include <algorithm>

namespace ludo {

namespace {
// Converts between a match's seats, the modes that lay them out and their text form. seatsFor
// builds a mode's seats; playersOf goes back from seats to a number of colours, and modeName
// recognises a mode by rebuilding its seats and comparing. Words pass through one table in both
// directions, and readSeats accepts only seats that playersOf can count.
struct SeatWord {
  Seat seat;
  std::string_view name;
};
constexpr std::array<SeatWord, 3> kSeatWords{{{Seat::None, "-"}, {Seat::Person, "person"}, {Seat::Computer, "computer"}}};
}  // namespace

Seats seatsFor(int players, bool vsComputer) {
  Seats seats{};
  // Colours outside the set keep Seat::None, the enum's zero value, so a count outside 2 to 4
  // leaves every seat empty.
  for (Colour c : kColours)
    if (colourInSet(c, players)) seats[c] = vsComputer && c != Colour::Red ? Seat::Computer : Seat::Person;
  return seats;
}

std::optional<int> playersOf(const Seats& seats) {
  if (seatCount(seats, Seat::Person) == 0) return std::nullopt;
  for (int players = 2; players <= 4; ++players) {
    bool matches = true;
    // The playing colours must equal a set exactly: "person,-,computer,-" lacks green for 2 and
    // yellow for 3, so it fits none.
    for (Colour c : kColours) matches = matches && (seats[c] != Seat::None) == colourInSet(c, players);
    if (matches) return players;
  }
  return std::nullopt;
}

bool anyComputer(const Seats& seats) { return seatCount(seats, Seat::Computer) > 0; }

int seatCount(const Seats& seats, Seat seat) { return static_cast<int>(std::count(seats.begin(), seats.end(), seat)); }

std::string_view modeName(const Seats& seats) {
  const auto players = playersOf(seats);
  if (players && seats == seatsFor(*players, false)) return "friends";
  if (players && seats == seatsFor(*players, true)) return "computer";
  return "seats";
}

std::string seatsSummary(const Seats& seats) {
  if (modeName(seats) == "friends") return "with friends";
  if (modeName(seats) == "computer") return "against the computer";
  const int people = seatCount(seats, Seat::Person), computers = seatCount(seats, Seat::Computer);
  return "with " + std::to_string(people) + (people == 1 ? " person and " : " people and ") +
         std::to_string(computers) + (computers == 1 ? " computer" : " computers");
}

std::string_view seatName(Seat seat) {
  for (const SeatWord& s : kSeatWords)
    if (s.seat == seat) return s.name;
  return "";
}

std::optional<Seat> seatNamed(std::string_view name) {
  for (const SeatWord& s : kSeatWords)
    if (s.name == name) return s.seat;
  return std::nullopt;
}

std::string seatsText(const Seats& seats, char separator) {
  std::string out;
  for (std::size_t c = 0; c < seats.size(); ++c) {
    if (c) out += separator;
    out += seatName(seats[c]);
  }
  return out;
}

ReadSeats readSeats(std::string_view text, char separator) {
  Seats seats{};
  std::size_t count = 0;
  for (std::size_t from = 0;; ++count) {
    // Without a further separator find gives npos, which min turns into the text's end, so the
    // last word is cut like the others.
    const std::size_t to = std::min(text.find(separator, from), text.size());
    const std::string_view word = text.substr(from, to - from);
    const auto seat = seatNamed(word);
    if (!seat) {
      // Appended, not joined with +: GCC 12 warns falsely about a literal + a temporary string.
      std::string problem = "\"";
      problem.append(word).append("\" is not person, computer or -");
      return {std::nullopt, std::move(problem)};
    }
    // Words past the fourth are still checked and counted, but not stored, which keeps the write
    // in bounds.
    if (count < seats.size()) seats[count] = *seat;
    if (to == text.size()) break;
    from = to + 1;
  }
  // The break skips the loop's ++count, so four words leave count at 3.
  if (count + 1 != seats.size()) return {std::nullopt, "it names " + std::to_string(count + 1) + " seats, not 4 (red, green, blue, yellow)"};
  if (seatCount(seats, Seat::Person) == 0) return {std::nullopt, "no colour is a person's"};
  // With a person already found, playersOf can fail here only because of the colours.
  if (!playersOf(seats))
    return {std::nullopt, "its colours are not red and green, red, blue and yellow, or all four"};
  return {seats, ""};
}

}  // namespace ludo
