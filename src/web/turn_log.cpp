// The match's events as lines: "Roll: RED 4", "Turn: GREEN" ("NONE" once the match is over), and
// as sentences: "Red rolled 4.", "Red may move token I or III.", "Your turn, red."
#include "web/turn_log.h"

#include <string>

#include "match/colours.h"
#include "match/game_script.h"
#include "match/winner_manager.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"

namespace ludo {
namespace {

// Turns the events of a match into console lines and spoken sentences. attach() registers a
// callback that looks for a GameScript in each started scene and adds this object as its observer;
// from then on the match drives the overrides, which build a text and hand it to say(). Only rolls
// and turns are also written to the runtime's log. The game_ pointer is kept because the closing
// sentence needs the match's seats.
constexpr int kHouseSteps = MatchRecord::kPathLength;

// "Red": a screen reader spells out a word in capitals.
std::string spoken(Colour colour) { return std::string(colourFacts(colour).word); }

std::string token(Colour colour, int t) {
  return spoken(colour) + " token " + std::string(kNumerals[static_cast<std::size_t>(t)]);
}

}  // namespace

void TurnLog::attach(rt::Runtime& runtime) {
  runtime_ = &runtime;
  runtime.onSceneStarted([this](rt::Scene& scene) {
    // Replaced at every scene start, so a scene without a match leaves it null instead of pointing
    // into the scene before.
    game_ = scene.findBehaviour<GameScript>();
    if (game_) {
      game_->addObserver(*this);
      // The match hands the dice to its first colour before anyone watches.
      runtime_->log("Turn: " + game_->playerTurn);
      if (const auto c = game_->turn()) sayTurn(*c, game_->seats()[*c] == Seat::Computer);
    }
  });
}

void TurnLog::say(const std::string& sentence) const {
  // With no receiver set the sentence is dropped, while the console lines still appear.
  if (announce) announce(sentence);
}

void TurnLog::rolled(const Rolled& r) {
  runtime_->log("Roll: " + std::string(turnName(r.colour)) + " " + std::to_string(r.value));
  // A roll without a colour is logged but not spoken, as there is no one to name.
  if (r.colour) say(spoken(*r.colour) + " rolled " + std::to_string(r.value) + ".");
}

void TurnLog::tokensOffered(const TokensOffered& o) {
  std::string which;
  int count = 0;
  for (int t = 0; t < kTokensPerColour; ++t) {
    if (!o.offered[static_cast<std::size_t>(t)]) continue;
    if (count++) which += " or ";
    which += kNumerals[static_cast<std::size_t>(t)];
  }
  if (count == 0)
    say(spoken(o.colour) + " has no move.");
  else
    say(spoken(o.colour) + " may move token " + which + ".");
}

void TurnLog::moveBegun(const MoveBegun& m) {
  // Tested first, so leaving the yard is never told as a number of steps. Otherwise the difference
  // is the steps taken: from 10 to 14 is spoken as "moves 4".
  if (m.from == 0)
    say(token(m.colour, m.token) + " leaves the yard.");
  else if (m.to >= kHouseSteps)
    say(token(m.colour, m.token) + " moves " + std::to_string(m.to - m.from) + " into the house.");
  else
    say(token(m.colour, m.token) + " moves " + std::to_string(m.to - m.from) + ".");
}

void TurnLog::captured(const Captured& c) {
  say(token(c.colour, c.token) + " is captured by " + spoken(c.by) + " and goes back to its yard.");
}

void TurnLog::colourFinished(const ColourFinished& f) {
  say(spoken(f.colour) + " has finished " + std::string(WinnerManager::ordinal(f.place)) + ".");
}

void TurnLog::handedOver(const HandedOver& h) {
  runtime_->log("Turn: " + std::string(turnName(h.colour)));
  // Once the match is over there is no colour: the log still gets its line, but no turn is
  // announced.
  if (h.colour) sayTurn(*h.colour, h.computer);
}

void TurnLog::sayTurn(Colour colour, bool computer) const {
  if (computer)
    say(spoken(colour) + "'s turn: the computer rolls.");
  else
    say("Your turn, " + spoken(colour) + ": tap the dice.");
}

void TurnLog::matchEnded(const MatchEnded& e) {
  if (!game_) return;
  const auto seats = game_->seats();
  // The two lists run in parallel: places[i] belongs to order[i], and a colour whose place is not
  // above 0 is left out of the sentence.
  const std::vector<Colour> order = WinnerManager::ranking(e.winners, seats);
  const std::vector<int> places = WinnerManager::places(e.winners, seats);
  std::string sentence = "The match is over.";
  for (std::size_t i = 0; i < order.size(); ++i)
    if (places[i] > 0) sentence += " " + std::string(WinnerManager::ordinal(places[i])) + ": " + spoken(order[i]) + ".";
  if (const std::string person = WinnerManager::personLine(e.winners, seats); !person.empty()) sentence += " " + person;
  say(sentence);
}

}  // namespace ludo
