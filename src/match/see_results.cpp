// Offering the results once only the computer plays on, and showing them.
#include "match/see_results.h"

#include <algorithm>

#include "match/game_script.h"
#include "runtime/runtime.h"

namespace ludo {

bool SeeResults::onlyComputersLeft(const MatchRecord& r) {
  if (!r.againstComputer() || r.playerTurn == "NONE" || static_cast<int>(r.winnersList.size()) >= r.players - 1)
    return false;
  for (Colour c : kColours)
    if (r.seats[c] == Seat::Person && r.place(c) == 0) return false;
  return true;
}

void SeeResults::start() {
  if (button) button->setActive(false);
  if (!game) return;
  // The controller and this behaviour end with the scene, and nothing is published meanwhile.
  game->addObserver(*this);
  // Only a continued match can start with its person's colours home.
  if (!game->winnersList.empty()) offer();
}

void SeeResults::handedOver(const HandedOver& h) {
  // The match has ended by itself.
  if (!h.colour) {
    from_.reset();
    if (button) button->setActive(false);
    return;
  }
  // Nothing to weigh until a colour has finished; most hand-overs of a match come before that.
  if (game->winnersList.empty()) return;
  offer();
}

void SeeResults::offer() {
  // Asked first of the controller itself, so the record is made only once the person is done.
  const auto seats = game->seats();
  bool personDone = false;
  for (Colour c : kColours) {
    if (seats[c] != Seat::Person) continue;
    personDone =
        std::find(game->winnersList.begin(), game->winnersList.end(), colourName(c)) != game->winnersList.end();
    if (!personDone) break;
  }
  if (!personDone) {
    from_.reset();
    if (button) button->setActive(false);
    return;
  }
  MatchRecord r = game->record();
  if (!onlyComputersLeft(r)) {
    from_.reset();
    if (button) button->setActive(false);
    return;
  }
  from_ = std::move(r);
  if (button) button->setActive(true);
}

void SeeResults::seeResults() {
  if (!from_ || !playOut) return;
  std::optional<std::vector<std::string>> order = playOut(*from_);
  if (!order) {
    // The match goes on as it was; the person can watch it end.
    runtime().log("The rest of the match could not be played out; it plays on.");
    return;
  }
  from_.reset();
  if (button) button->setActive(false);
  game->concludeWith(std::move(*order));
}

}  // namespace ludo
