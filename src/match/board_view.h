// What the board shows beyond the rules, from the match's events: the last roll of each colour
// kept on its dice pad, "NO MOVE" by the roller's pad for a second when a roll moves nothing,
// the label that says whose turn it is, and the place on a finished colour's card.
#pragma once

#include <array>
#include <string>

#include "match/colours.h"
#include "match/match_observer.h"
#include "runtime/scene.h"

namespace ludo {

class GameScript;

class BoardView : public rt::Behaviour, public MatchObserver {
 public:
  // How long "NO MOVE" stays by the roller's pad.
  static constexpr double kNoMoveSeconds = 1.0;

  struct Pad {
    rt::SceneObject* lastRoll = nullptr;  // a small die face, hidden until the colour rolls
    rt::SceneObject* noMove = nullptr;
    rt::SceneObject* turnLabel = nullptr;
    rt::Text* turnText = nullptr;
    rt::Text* rankText = nullptr;  // the place on the colour's rank screen
    bool padOnLeft = false;        // the turn label points to the pad, on this side of it
  };

  GameScript* game = nullptr;
  std::array<Pad, kColourCount> pads{};

  // The runtime calls this before the first frame, after the controller's own start.
  void start() override;
  // The runtime calls this every frame while a "NO MOVE" shows: it goes once its second is over.
  void update() override;

  void rolled(const Rolled& event) override;
  void tokensOffered(const TokensOffered& event) override;
  void handedOver(const HandedOver& event) override;
  void colourFinished(const ColourFinished& event) override;

  // The words of the turn label for a colour: "YOUR TURN", "COMPUTER" or "RED'S TURN".
  [[nodiscard]] static std::string turnWords(int colour, bool computer, bool againstComputer);
  // "1st", "2nd", "3rd", "4th".
  [[nodiscard]] static std::string placeWords(int place);

 private:
  void showTurn(int colour, bool computer);
  static constexpr std::size_t kLongestLabel = 48;  // bytes, arrow included
  std::array<double, kColourCount> noMoveUntil_{};
};

}  // namespace ludo
