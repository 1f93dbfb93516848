// The course of a match that every event log must follow, with the steps of all sixteen tokens
// tracked from the log alone.
#include "event_checks.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "match/board_tables.h"
#include "match/colours.h"
#include "scenes/board_layout.h"

namespace ludo::testing {

using nlohmann::json;

// Line numbers count from 1 and include the rejected lines, so an error points at its place in the
// text. Rejected lines are left out of the result, and a blank line counts as one, so after an
// error an event's index no longer follows from its line number.
std::vector<json> parseLines(const std::string& text, std::vector<std::string>& errors) {
  std::vector<json> out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // With exceptions turned off, text that does not parse comes back as a discarded value, so one
    // bad line does not stop the reading of the rest.
    json j = json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object())
      errors.push_back("line " + std::to_string(number) + " is no JSON object: " + line);
    else
      out.push_back(std::move(j));
  }
  return out;
}

namespace {

// Slack for the lower bounds on times: an event that falls short of its delay only by
// floating-point rounding still passes.
constexpr double kEps = 1e-6;
// Steps of a token that is home; a colour has finished when all its tokens stand here.
constexpr int L = BoardLayout::pathLength;

// Tries the name of every token of every colour; a value that is not a string or matches none
// gives nullopt, which the callers report as "no such token".
std::optional<TokenIndex> parseToken(const json& name) {
  if (!name.is_string()) return std::nullopt;
  for (Colour c : kColours)
    for (int t = 0; t < kTokensPerColour; ++t)
      if (name.get<std::string>() == tokenName(c, t)) return TokenIndex{c, t};
  return std::nullopt;
}

// A turn runs WaitingForRoll, Rolled, Highlighting, Highlighted, Moving and back to
// WaitingForRoll. With nothing to move it goes back straight from Highlighted. A hand-over to
// "NONE" leads to Over, and the "end" event from there to Ended.
enum class Phase { WaitingForRoll, Rolled, Highlighting, Highlighted, Moving, Over, Ended };

const char* phaseName(Phase p) {
  switch (p) {
    case Phase::WaitingForRoll:
      return "waiting for a roll";
    case Phase::Rolled:
      return "rolled";
    case Phase::Highlighting:
      return "right after \"Game Start\"";
    case Phase::Highlighted:
      return "tokens highlighted";
    case Phase::Moving:
      return "a token moving";
    case Phase::Over:
      return "the match over";
    case Phase::Ended:
      return "after the end";
  }
  return "?";
}

}  // namespace

// Walks the log once as a state machine. A broken rule is noted and the walk goes on with what the
// log claims, so one fault can bring further errors after it; the first error is the one to look
// at.
std::vector<std::string> checkMatchEvents(const std::vector<json>& events, const ExpectedMatch& expected) {
  std::vector<std::string> errors;
  auto fail = [&](std::size_t i, const std::string& why) {
    // Stops collecting at 20 errors, so a log that goes wrong early does not flood the test's
    // output.
    if (errors.size() < 20) errors.push_back("event " + std::to_string(i) + " " + events[i].dump() + ": " + why);
  };
  if (events.empty()) return {"no events"};

  const json& start = events[0];
  if (start.value("type", "") != "start") fail(0, "the first event is not \"start\"");
  if (start.value("players", 0) != expected.players) fail(0, "wrong players");
  const Seats seats = expected.seatList();
  if (start.value("mode", "") != modeName(seats)) fail(0, "wrong mode");
  // The seats are compared only in the mode named "seats"; for the other modes the name checked
  // above is enough.
  if (modeName(seats) == "seats" && start.value("seats", "") != seatsText(seats)) fail(0, "wrong seats");
  if (start.value("level", "") != expected.level) fail(0, "wrong level");
  if (start.value("seed", 0ULL) != expected.seed) fail(0, "wrong seed");

  // Steps start at 0, a token not yet out, and run up to L. Only "move" and "capture" events
  // change them.
  PerColour<std::array<int, kTokensPerColour>> steps{};
  std::vector<std::string> finished;
  auto hasFinished = [&](Colour c) {
    return std::all_of(steps[c].begin(), steps[c].end(), [](int s) { return s == L; });
  };
  auto computerColour = [&](Colour c) { return seats[c] == Seat::Computer; };

  Phase phase = Phase::WaitingForRoll;
  // Red holds the dice at the start without a "turn" event; one before the first roll would be
  // reported as out of place.
  Colour roller = Colour::Red;
  int roll = 0;
  double lastT = 0, rollT = 0, turnT = 0, movableT = 0, overT = 0;
  std::vector<std::string> movable;

  for (std::size_t i = 0; i < events.size(); ++i) {
    const json& e = events[i];
    const std::string type = e.value("type", "");
    // An event without a time gets -1, which fails as going back. lastT keeps the latest time
    // seen, so one early event does not lower the bar for those after it.
    const double t = e.value("t", -1.0);
    if (e.value("match", -1) != expected.index) fail(i, "wrong match index");
    if (t + kEps < lastT) fail(i, "time goes back");
    lastT = std::max(lastT, t);
    if (i == 0) continue;
    if (phase == Phase::Ended) fail(i, "an event after the end");

    if (type == "roll") {
      if (phase != Phase::WaitingForRoll) fail(i, std::string("a roll while ") + phaseName(phase));
      if (e.value("colour", "") != colourName(roller)) fail(i, "rolled by a colour that does not hold the dice");
      roll = e.value("value", 0);
      if (roll < 1 || roll > 6) fail(i, "a face that no die has");
      // After a hand-over at 2.0 the computer may roll from 2.5 on. A person's roll has no such
      // lower bound.
      if (computerColour(roller) && t + kEps < turnT + 0.5) fail(i, "the computer rolled before its half second");
      rollT = t;
      phase = Phase::Rolled;
    } else if (type == "log") {
      // Other log texts are let through in every phase up to the end and leave the phase as it is.
      if (e.value("text", "") == "Game Start") {
        if (phase != Phase::Rolled) fail(i, std::string("\"Game Start\" while ") + phaseName(phase));
        if (t + kEps < rollT + 1.0) fail(i, "tokens examined less than a second after the roll");
        phase = Phase::Highlighting;
      }
    } else if (type == "movable") {
      if (phase != Phase::Highlighting) fail(i, "highlighting without \"Game Start\" just before");
      if (e.value("colour", "") != colourName(roller)) fail(i, "highlighting for a colour that did not roll");
      std::vector<std::string> rule;
      for (int k = 0; k < kTokensPerColour; ++k) {
        const int s = steps[roller][k];
        // A token 3 steps short of L may move on a 3 but not on a 4, since it must not overshoot.
        // One at 0 needs a six, and one at L stays. The names are gathered in token order, and the
        // log must list them in that order too.
        if ((s >= 1 && s < L && L - s >= roll) || (s == 0 && roll == 6)) rule.push_back(tokenName(roller, k));
      }
      // The "?" stands in for a missing list, so that it fails even when no token may move and the
      // rule's list is empty.
      movable = e.value("tokens", std::vector<std::string>{"?"});
      if (movable != rule) fail(i, "highlighted tokens differ from those the roll lets move");
      movableT = t;
      phase = Phase::Highlighted;
    } else if (type == "move") {
      const auto id = parseToken(e["token"]);
      if (phase != Phase::Highlighted) fail(i, std::string("a move while ") + phaseName(phase));
      if (std::find(movable.begin(), movable.end(), e.value("token", "")) == movable.end())
        fail(i, "a token that was not highlighted moved");
      if (!id) {
        fail(i, "no such token");
        continue;
      }
      int& s = steps[id->colour][static_cast<std::size_t>(id->token)];
      const int from = e.value("from", -1), to = e.value("to", -1);
      if (from != s) fail(i, "moved from steps it did not have (" + std::to_string(s) + ")");
      // Leaving 0 takes a single step although the roll is a six; otherwise 10 with a roll of 3
      // gives 13. The sum starts from the logged "from", so a wrong start is not reported a second
      // time here.
      if (to != (from == 0 ? 1 : from + roll)) fail(i, "moved a distance other than the roll");
      if (to < 0 || to > L) fail(i, "steps out of 0..57");
      const bool person = !computerColour(roller);
      // The half second binds the computer, and a person's lone token unless people may press it.
      // A person choosing among several may move sooner, but not at the very time of the
      // highlighting.
      const bool waited = !person || (movable.size() == 1 && !expected.lonePressed);
      if (waited && t + kEps < movableT + 0.5) fail(i, "moved automatically before its half second");
      if (person && t <= movableT) fail(i, "a person's choice in the same frame as the highlighting");
      s = to;
      // The colour joins the list on the move that brings its last token to L, so the list keeps
      // the finishing order that "end" is compared with.
      if (hasFinished(id->colour)) finished.emplace_back(colourName(id->colour));
      phase = Phase::Moving;
    } else if (type == "capture") {
      const auto id = parseToken(e["token"]);
      if (phase != Phase::Moving) fail(i, std::string("a capture while ") + phaseName(phase));
      if (!id) {
        fail(i, "no such token");
        continue;
      }
      if (id->colour == roller) fail(i, "a colour captured its own token");
      int& s = steps[id->colour][static_cast<std::size_t>(id->token)];
      if (e.value("from", -1) != s || s <= 0 || s >= L)
        fail(i, "captured from steps it did not have (" + std::to_string(s) + ")");
      // Back to 0, so this token needs a six again. The phase stays Moving, because one move may
      // capture several tokens.
      s = 0;
    } else if (type == "turn") {
      // A roll of 3 with all four tokens at 0 highlights nothing, and the dice then goes on
      // without a move.
      const bool passed = phase == Phase::Highlighted && movable.empty();
      if (phase != Phase::Moving && !passed) fail(i, std::string("a hand-over while ") + phaseName(phase));
      const std::string colour = e.value("colour", "");
      if (colour == "NONE") {
        overT = t;
        phase = Phase::Over;
        continue;
      }
      const auto c = colourNamed(colour);
      if (!c || !colourPlays(*c, expected.players)) {
        fail(i, "the dice went to a colour that does not play");
        continue;
      }
      if (hasFinished(*c)) fail(i, "the dice went to a colour that has finished");
      roller = *c;
      turnT = t;
      phase = Phase::WaitingForRoll;
    } else if (type == "end") {
      if (phase != Phase::Over) fail(i, std::string("the end while ") + phaseName(phase));
      if (t + kEps < overT + 1.5) fail(i, "the match-end screen came before its second and a half");
      if (e.value("winners", std::vector<std::string>{"?"}) != finished)
        fail(i, "winners differ from the order in which colours finished");
      // One colour is always left unfinished: two players end with 1 finished, three with 2 and
      // four with 3.
      const std::size_t count = expected.players == 2 ? 1 : static_cast<std::size_t>(expected.players - 1);
      if (finished.size() != count)
        fail(i, "the match ended with " + std::to_string(finished.size()) + " colours finished");
      phase = Phase::Ended;
    } else {
      fail(i, "unknown type");
    }
  }
  // Added past the limit of 20, so a log cut short is always reported as such.
  if (phase != Phase::Ended) errors.push_back(std::string("the log stops ") + phaseName(phase));
  return errors;
}

}  // namespace ludo::testing
