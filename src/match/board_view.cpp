// Keeping the board's extra signs in step with the match's events.
#include "match/board_view.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "match/board_tables.h"
#include "match/game_script.h"
#include "runtime/runtime.h"

namespace ludo {

namespace {
constexpr std::string_view kToLeft = "\u25C0 ", kToRight = " \u25B6";

// The turn label's two lines, put together in place, since the label changes at every hand-over.
// A line written right to left reads from its other end, so there the arrow to a pad on the
// left comes last, and it still stands on the pad's side.
template <std::size_t N>
std::string_view colourLine(std::array<char, N>& out, const rt::Language& language, Colour colour, bool padOnLeft) {
  const bool arrowFirst = padOnLeft != language.rightToLeft;
  const std::string_view arrow = padOnLeft ? kToLeft : kToRight;
  const std::array<std::string_view, 3> pieces{arrowFirst ? arrow : "", language.catalogue.find(colourFacts(colour).name),
                                               arrowFirst ? "" : arrow};
  std::size_t n = 0;
  for (std::string_view piece : pieces) n += piece.copy(out.data() + n, out.size() - n);
  return {out.data(), n};
}

std::string_view roleLine(const rt::Language& language, BoardView::Mover mover) {
  static constexpr std::array<std::string_view, 3> kLines{
      // TRANSLATORS: the turn label's second line: the one person playing rolls now (short).
      rt::marked("YOUR TURN"),
      // TRANSLATORS: the turn label's second line, under the colour's name, when several people
      // share the device: this colour plays now, read as "RED TO PLAY" (short).
      rt::marked("TO PLAY"),
      // TRANSLATORS: the turn label's second line: the computer rolls for this colour (short).
      rt::marked("COMPUTER"),
  };
  return language.catalogue.find(kLines[static_cast<std::size_t>(mover)]);
}

}  // namespace

std::array<std::string, 2> BoardView::turnWords(const rt::Language& language, Colour colour, Mover mover,
                                                bool padOnLeft) {
  std::array<char, kLongestLabel> line{};
  return {std::string(colourLine(line, language, colour, padOnLeft)), std::string(roleLine(language, mover))};
}

std::string BoardView::placeWords(int place) {
  switch (place) {
    case 1:
      return "1st";
    case 2:
      return "2nd";
    case 3:
      return "3rd";
    default:
      return std::to_string(place) + "th";
  }
}

void BoardView::start() {
  // Called per frame only while a "NO MOVE" shows.
  setFrameCalls(FrameCalls::Off);
  for (Pad& pad : pads) {
    if (pad.lastRoll) pad.lastRoll->setActive(false);
    if (pad.noMove) pad.noMove->setActive(false);
    if (pad.rollAgain) pad.rollAgain->setActive(false);
    // Room for the longest label, so the hand-overs never need more.
    if (pad.turnText) pad.turnText->reserve(kLongestLabel);
    if (pad.roleText) pad.roleText->reserve(kLongestLabel);
  }
  if (burst) burst->setActive(false);
  if (!game) return;
  // The controller and this view end with the scene, and nothing is published meanwhile.
  game->addObserver(*this);
  // The first roll is red's, by a person's hand, and a resumed match's hand-over was announced
  // before the interruption: either way no hand-over announces the turn now.
  if (const auto first = game->turn()) showTurn(*first, game->aiRolling);
  for (Colour c : kColours) {
    if (const int roll = game->lastRolls()[c]; roll > 0) rolled(Rolled{c, roll});
    for (std::size_t i = 0; i < game->winnersList.size(); ++i)
      if (game->winnersList[i] == colourName(c)) colourFinished(ColourFinished{c, static_cast<int>(i) + 1});
  }
  // Those were past rolls: the next hand-over follows a roll of its own.
  lastRoller_.reset();
}

void BoardView::update() {
  const double now = runtime().time();
  bool shown = false;
  for (Colour c : kColours) {
    rt::SceneObject* tag = pads[c].noMove;
    if (tag && tag->activeSelf() && now >= noMoveUntil_[c]) tag->setActive(false);
    if (tag && tag->activeSelf()) shown = true;
  }
  // Only this view shows the tags, so while none shows there is nothing to do.
  if (!shown) setFrameCalls(FrameCalls::Off);
}

void BoardView::showFor(rt::SceneObject* sign, double& until, double seconds) {
  if (!sign) return;
  sign->setActive(true);
  setFrameCalls(FrameCalls::Every);
  until = runtime().time() + seconds;
}

void BoardView::rolled(const Rolled& event) {
  lastRoller_ = event.colour;
  for (Pad& pad : pads)
    if (pad.rollAgain) pad.rollAgain->setActive(false);
  if (!event.colour) return;
  const Pad& pad = pads[*event.colour];
  const auto face = static_cast<std::size_t>(event.value - 1);
  if (!pad.lastRoll || !game || face >= game->DiceImagesList.size()) return;
  // The same faces the dice shows, small.
  pad.lastRoll->image()->setPicture(game->DiceImagesList[face]);
  pad.lastRoll->setActive(true);
  // A new roll is its own news.
  if (pad.noMove) pad.noMove->setActive(false);
}

void BoardView::tokensOffered(const TokensOffered& event) {
  for (bool offered : event.offered)
    if (offered) return;
  showFor(pads[event.colour].noMove, noMoveUntil_[event.colour], kNoMoveSeconds);
}

void BoardView::captured(const Captured& event) {
  if (!game || event.from < 1) return;
  const auto& path = game->colour(event.colour).movementBlocks;
  if (static_cast<std::size_t>(event.from) > path.size()) return;
  // The match has the token home already; only its picture travels there from the square.
  const double now = runtime().time();
  const rt::Vec3 square = path[static_cast<std::size_t>(event.from - 1)]->position();
  game->token(event.colour, event.token).player->look.transit = {
      now, static_cast<float>(kCaptureSeconds), square, true, 1.0f, false};
  if (burst) {
    burst->setPosition(square);
    burst->look.transit = {now, static_cast<float>(kBurstSeconds), square, false, 0.4f, true};
    burst->setActive(true);
  }
}

void BoardView::handedOver(const HandedOver& event) {
  if (event.colour) {
    showTurn(*event.colour, event.computer);
    // A six, a capture or a house entry gives the colour that rolled the dice again.
    // It fades as the runtime draws it, and is put away at the next roll: shown or hidden only
    // while no token moves.
    if (rt::SceneObject* cue = pads[*event.colour].rollAgain; cue && lastRoller_ == event.colour) {
      cue->look.transit = {runtime().time(), static_cast<float>(kRollAgainSeconds), {}, false, 1.0f, true};
      cue->setActive(true);
    }
    lastRoller_.reset();
    return;
  }
  for (Pad& pad : pads) {
    if (pad.turnLabel) pad.turnLabel->setActive(false);
    if (pad.rollAgain) pad.rollAgain->setActive(false);
  }
  // Nothing is left to roll: the prompt's motion stops with the match.
  if (game && game->RollImageObjectRef) game->RollImageObjectRef->setAlpha(0.0f);
}

void BoardView::colourFinished(const ColourFinished& event) {
  if (rt::Text* rank = pads[event.colour].rankText) rank->setText(rt::tr(runtime(), placeWords(event.place)));
}

void BoardView::showTurn(Colour colour, bool computer) {
  for (Colour c : kColours) {
    Pad& pad = pads[c];
    if (!pad.turnLabel) continue;
    pad.turnLabel->setActive(c == colour);
    if (c != colour) continue;
    std::array<char, kLongestLabel> line{};
    const rt::Language& words = rt::language(runtime());
    if (pad.turnText) pad.turnText->setText(colourLine(line, words, c, pad.padOnLeft));
    // "YOUR TURN" would say the same to every one of several people.
    const bool severalPeople = game && seatCount(game->seats(), Seat::Person) > 1;
    const Mover mover = computer ? Mover::Computer : severalPeople ? Mover::OneOfThePeople : Mover::OnlyPerson;
    if (pad.roleText) pad.roleText->setText(roleLine(words, mover));
  }
}

}  // namespace ludo
