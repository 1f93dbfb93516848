// Keeping the board's extra signs in step with the match's events.
#include "match/board_view.h"

#include <string_view>

#include "match/board_tables.h"
#include "match/game_script.h"
#include "menu/main_menu_script.h"
#include "runtime/runtime.h"

namespace ludo {

namespace {
// A turn label's words in two pieces, so the label can be put together without building them.
std::array<std::string_view, 2> turnParts(int colour, bool computer, bool againstComputer) {
  if (computer) return {"COMPUTER", ""};
  if (againstComputer) return {"YOUR TURN", ""};
  return {colourFacts(colour).name, "'S TURN"};
}
}  // namespace

std::string BoardView::turnWords(int colour, bool computer, bool againstComputer) {
  const auto parts = turnParts(colour, computer, againstComputer);
  return std::string(parts[0]) + std::string(parts[1]);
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
    // Room for the longest label, so the hand-overs never need more.
    if (pad.turnText) pad.turnText->reserve(kLongestLabel);
  }
  if (!game) return;
  // The controller and this view end with the scene, and nothing is published meanwhile.
  game->addObserver(*this);
  // The first roll is red's, by a person's hand, and a resumed match's hand-over was announced
  // before the interruption: either way no hand-over announces the turn now.
  if (const auto first = colourIndex(game->playerTurn)) showTurn(*first, game->aiRolling);
  for (int c = 0; c < kColourCount; ++c) {
    if (const int roll = game->lastRolls()[static_cast<std::size_t>(c)]; roll > 0) rolled(Rolled{c, roll});
    for (std::size_t i = 0; i < game->winnersList.size(); ++i)
      if (game->winnersList[i] == colourFacts(c).name) colourFinished(ColourFinished{c, static_cast<int>(i) + 1});
  }
}

void BoardView::update() {
  const double now = runtime().time();
  bool shown = false;
  for (int c = 0; c < kColourCount; ++c) {
    rt::SceneObject* tag = pads[static_cast<std::size_t>(c)].noMove;
    if (tag && tag->activeSelf() && now >= noMoveUntil_[static_cast<std::size_t>(c)]) tag->setActive(false);
    if (tag && tag->activeSelf()) shown = true;
  }
  // Only this view shows the tags, so while none shows there is nothing to do.
  if (!shown) setFrameCalls(FrameCalls::Off);
}

void BoardView::rolled(const Rolled& event) {
  if (!event.colour) return;
  const Pad& pad = pads[static_cast<std::size_t>(*event.colour)];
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
  const auto c = static_cast<std::size_t>(event.colour);
  if (!pads[c].noMove) return;
  pads[c].noMove->setActive(true);
  setFrameCalls(FrameCalls::Every);
  noMoveUntil_[c] = runtime().time() + kNoMoveSeconds;
}

void BoardView::handedOver(const HandedOver& event) {
  if (event.colour) {
    showTurn(*event.colour, event.computer);
    return;
  }
  for (Pad& pad : pads)
    if (pad.turnLabel) pad.turnLabel->setActive(false);
}

void BoardView::colourFinished(const ColourFinished& event) {
  if (rt::Text* rank = pads[static_cast<std::size_t>(event.colour)].rankText) rank->setText(placeWords(event.place));
}

void BoardView::showTurn(int colour, bool computer) {
  for (int c = 0; c < kColourCount; ++c) {
    Pad& pad = pads[static_cast<std::size_t>(c)];
    if (!pad.turnLabel) continue;
    pad.turnLabel->setActive(c == colour);
    if (c != colour || !pad.turnText) continue;
    // Put together in place: the label changes at every hand-over.
    const auto parts = turnParts(c, computer, MainMenuScript::settings(runtime()).isAIActive);
    const std::array<std::string_view, 4> pieces{pad.padOnLeft ? "\u25C0 " : "", parts[0], parts[1],
                                                 pad.padOnLeft ? "" : " \u25B6"};
    std::array<char, kLongestLabel> label{};
    std::size_t n = 0;
    for (std::string_view piece : pieces) n += piece.copy(label.data() + n, label.size() - n);
    pad.turnText->setText(std::string_view(label.data(), n));
  }
}

}  // namespace ludo
