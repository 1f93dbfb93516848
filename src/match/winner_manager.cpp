// The winners display: the colours that played in finishing order with their places, every
// finished colour opaque and the rest at 0.4, and the person's place against the computer.
#include "match/winner_manager.h"

#include <algorithm>

#include "match/board_tables.h"
#include "runtime/runtime.h"

namespace ludo {

std::vector<Colour> WinnerManager::ranking(const std::vector<std::string>& winnerList, const Seats& seats) {
  std::vector<Colour> order;
  const auto plays = [&](Colour c) { return seats[c] != Seat::None; };
  const auto listed = [&](Colour c) { return std::find(order.begin(), order.end(), c) != order.end(); };
  for (const std::string& name : winnerList)
    if (const auto c = colourNamed(name); c && plays(*c) && !listed(*c)) order.push_back(*c);
  for (const Colour c : {Colour::Red, Colour::Blue, Colour::Green, Colour::Yellow})
    if (plays(c) && !listed(c)) order.push_back(c);
  return order;
}

std::vector<int> WinnerManager::places(const std::vector<std::string>& winnerList, const Seats& seats) {
  const std::vector<Colour> order = ranking(winnerList, seats);
  std::size_t finished = 0;
  for (const Colour c : order)
    if (std::find(winnerList.begin(), winnerList.end(), colourName(c)) != winnerList.end()) ++finished;
  std::vector<int> result(order.size(), 0);
  // The one colour still playing when the others are home is last; two or more have no place yet.
  const std::size_t ranked = order.size() - finished == 1 ? order.size() : finished;
  for (std::size_t i = 0; i < ranked; ++i) result[i] = static_cast<int>(i) + 1;
  return result;
}

std::string_view WinnerManager::ordinal(int place) {
  // TRANSLATORS: finishing places, on the match-end screen's rows and on a finished colour's
  // yard (large, beside a token: keep them short).
  static constexpr std::array<std::string_view, 5> kOrdinals{"", rt::marked("1st"), rt::marked("2nd"),
                                                             rt::marked("3rd"), rt::marked("4th")};
  return place >= 1 && place <= 4 ? kOrdinals[static_cast<std::size_t>(place)] : "";
}

std::string WinnerManager::personLine(const std::vector<std::string>& winnerList, const Seats& seats,
                                      const rt::Catalogue& words) {
  if (std::find(seats.begin(), seats.end(), Seat::Computer) == seats.end()) return "";
  const std::vector<Colour> order = ranking(winnerList, seats);
  const std::vector<int> place = places(winnerList, seats);
  // With one person the line speaks to them; with several, of the best placed of them.
  const bool onePerson = seatCount(seats, Seat::Person) == 1;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (seats[order[i]] != Seat::Person || place[i] == 0 || place[i] > 4) continue;
    // TRANSLATORS: the match-end screen's line for the person playing the computer.
    static constexpr std::array<std::string_view, 5> kLines{"", rt::marked("You won!"), rt::marked("You finished 2nd"),
                                                            rt::marked("You finished 3rd"),
                                                            rt::marked("You finished 4th")};
    if (onePerson) return std::string(words.find(kLines[static_cast<std::size_t>(place[i])]));
    // Whole sentences per colour, so each language can bend the colour's name as it needs.
    static constexpr std::array<std::string_view, kColourCount> kWon{
        // TRANSLATORS: the match-end screen's line when several people played the computer and
        // red's person won.
        rt::marked("Red won!"),
        // TRANSLATORS: the same, green's person won.
        rt::marked("Green won!"),
        // TRANSLATORS: the same, blue's person won.
        rt::marked("Blue won!"),
        // TRANSLATORS: the same, yellow's person won.
        rt::marked("Yellow won!"),
    };
    static constexpr std::array<std::string_view, kColourCount> kBest{
        // TRANSLATORS: the match-end screen's line when several people played the computer and
        // the computer won: red did best of the people; {} is its place (2nd).
        rt::marked("Best of the people: Red, {}"),
        // TRANSLATORS: the same for green; {} is its place (2nd).
        rt::marked("Best of the people: Green, {}"),
        // TRANSLATORS: the same for blue; {} is its place (2nd).
        rt::marked("Best of the people: Blue, {}"),
        // TRANSLATORS: the same for yellow; {} is its place (2nd).
        rt::marked("Best of the people: Yellow, {}"),
    };
    const auto c = static_cast<std::size_t>(order[i]);
    if (place[i] == 1) return std::string(words.find(kWon[c]));
    return rt::fill(words.find(kBest[c]), words.find(ordinal(place[i])));
  }
  return "";
}

void WinnerManager::setWinners(const std::vector<std::string>& winnerList) {
  const PerColour<rt::SceneObject*> entries{redWinner, greenWinner, blueWinner, yellowWinner};
  for (rt::SceneObject* entry : entries) entry->setAlpha(0.4f);
  for (const std::string& name : winnerList)
    if (const auto c = colourNamed(name)) entries[*c]->setAlpha(1.0f);
  winnerTextRef->setText(rt::tr(runtime(), winnerList.size() >= 2 ? kWinners : kOneWinner));

  // Rows in finishing order; a colour that did not play has no row.
  for (rt::SceneObject* entry : entries) entry->setActive(false);
  const std::vector<Colour> order = ranking(winnerList, seats);
  const std::vector<int> place = places(winnerList, seats);
  for (std::size_t row = 0; row < order.size(); ++row) {
    const Colour c = order[row];
    rt::SceneObject* entry = entries[c];
    entry->setActive(true);
    rt::Vec3 at = entry->localPosition();
    at.y = firstRowY + rowStep * static_cast<float>(row);
    entry->setLocalPosition(at);
    if (placeTexts[c]) placeTexts[c]->setText(rt::tr(runtime(), ordinal(place[row])));
  }
  if (personText) personText->setText(personLine(winnerList, seats, rt::language(runtime()).catalogue));
}

}  // namespace ludo
