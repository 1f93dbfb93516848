// What the board shows beyond the rules, from the match's events: the last roll of each colour
// kept on its dice pad, "NO MOVE" by the roller's pad for a second when a roll moves nothing,
// "ROLL AGAIN" when the dice comes back to the colour that rolled, the label that says whose
// turn it is, the place on a finished colour's card, and a captured token flying home.
// All of it is drawing: the match's rules never read it.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "match/colours.h"
#include "match/match_observer.h"
#include "runtime/language.h"
#include "runtime/scene.h"

namespace ludo {

class GameScript;

class BoardView : public rt::Behaviour, public MatchObserver {
 public:
  // How long "NO MOVE" stays by the roller's pad.
  static constexpr double kNoMoveSeconds = 1.0;
  // How long "ROLL AGAIN" shows by the pad of the colour that rolls again, fading.
  static constexpr double kRollAgainSeconds = 1.2;
  // How long a captured token's picture takes from its square back to its yard spot, and how
  // long the burst at the square lasts. The match has the token home from the start: both are
  // drawn by the runtime from the time the capture happened, and no frame of the match waits
  // for them.
  static constexpr double kCaptureSeconds = 0.7;
  static constexpr double kBurstSeconds = 0.5;

  struct Pad {
    rt::SceneObject* lastRoll = nullptr;  // a small die face, hidden until the colour rolls
    rt::SceneObject* noMove = nullptr;
    rt::SceneObject* rollAgain = nullptr;
    rt::SceneObject* turnLabel = nullptr;
    rt::Text* turnText = nullptr;  // the colour, with the arrow to its pad
    rt::Text* roleText = nullptr;  // who moves it: "YOUR TURN", "TO PLAY" or "COMPUTER"
    rt::Text* rankText = nullptr;  // the place on the colour's rank screen
    bool padOnLeft = false;        // the turn label points to the pad, on this side of it
  };

  GameScript* game = nullptr;
  PerColour<Pad> pads{};
  // The burst drawn where a capture happens, hidden until the first.
  rt::SceneObject* burst = nullptr;

  // The runtime calls this before the first frame, after the controller's own start.
  void start() override;
  // The runtime calls this every frame while a "NO MOVE" shows: it goes once its second is over.
  void update() override;

  void rolled(const Rolled& event) override;
  void captured(const Captured& event) override;
  void tokensOffered(const TokensOffered& event) override;
  void handedOver(const HandedOver& event) override;
  void colourFinished(const ColourFinished& event) override;

  // Who moves the colour whose turn it is: the one person at the device, one of several people,
  // or the computer.
  enum class Mover { OnlyPerson, OneOfThePeople, Computer };
  // The two lines of the turn label for a colour, in `language`: the colour with an arrow to its
  // pad on the pad's side ("\u25C0 RED", "GREEN \u25B6"), and who moves it: "YOUR TURN" for the
  // one person, "TO PLAY" for one of several, "COMPUTER".
  [[nodiscard]] static std::array<std::string, 2> turnWords(const rt::Language& language, Colour colour, Mover mover,
                                                            bool padOnLeft);
  // "1st", "2nd", "3rd", "4th".
  [[nodiscard]] static std::string placeWords(int place);

 private:
  void showTurn(Colour colour, bool computer);
  void showFor(rt::SceneObject* sign, double& until, double seconds);
  static constexpr std::size_t kLongestLabel = 64;  // bytes, arrow included, in any language
  PerColour<double> noMoveUntil_{};
  std::optional<Colour> lastRoller_;
};

}  // namespace ludo
