// Lines on the page's console for each roll and each hand-over of the dice, so a person (or a
// browser test) reading the console can follow the match; and sentences for the page's live
// region, so a screen reader follows each roll, offer, move, capture, finish and turn.
#pragma once

#include <functional>
#include <string>

#include "match/match_observer.h"

namespace rt {
class Runtime;
class Scene;
}  // namespace rt

namespace ludo {

class GameScript;

class TurnLog final : public MatchObserver {
 public:
  // Where the sentences go: the page's live region.
  std::function<void(const std::string&)> announce;

  // Follows every board scene the runtime starts; must outlive the runtime's frames.
  void attach(rt::Runtime& runtime);

  // The match calls these as they happen.
  void rolled(const Rolled& r) override;
  void tokensOffered(const TokensOffered& o) override;
  void moveBegun(const MoveBegun& m) override;
  void captured(const Captured& c) override;
  void colourFinished(const ColourFinished& f) override;
  void handedOver(const HandedOver& h) override;
  void matchEnded(const MatchEnded& e) override;

 private:
  void say(const std::string& sentence) const;
  void sayTurn(Colour colour, bool computer) const;
  rt::Runtime* runtime_ = nullptr;
  GameScript* game_ = nullptr;
};

}  // namespace ludo
