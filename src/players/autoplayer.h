// The automatic player of `ludo --autoplay` and of the simulator: it plays every colour a person
// would play, pressing through the runtime like a finger, so every press rule still holds.
#pragma once

#include <array>
#include <cstdint>

#include "match/colours.h"
#include "runtime/random.h"

namespace rt {
class Runtime;
class Scene;
class SceneObject;
}  // namespace rt

namespace ludo {

class GameScript;

class AutoPlayer {
 public:
  struct Options {
    // How long a chance to press must have stood before it is taken, in game seconds; 0 presses
    // in the frame after it appeared (the simulator), more lets a watcher follow on screen.
    double delay = 0;
  };

  AutoPlayer(std::uint64_t seed, Options options);
  explicit AutoPlayer(std::uint64_t seed) : AutoPlayer(seed, Options{}) {}

  // Follows every board scene the runtime starts and acts after each frame. The player must
  // outlive the runtime's frames.
  void attach(rt::Runtime& runtime);
  // Stops acting in the runtime it follows, which may go before the player; attach() to another
  // to go on there, with the same draws and presses counted.
  void detach();

  // Looks at the match once and queues at most one press: the dice when its button is enabled on
  // a person's turn, or one of the highlighted tokens, chosen uniformly, when a person must
  // choose. True when it queued a press.
  bool act();

  // Whether the match, as it stands, waits for a press of the automatic player.
  [[nodiscard]] bool hasChance() const;
  [[nodiscard]] GameScript* game() const { return game_; }
  [[nodiscard]] std::int64_t presses() const { return presses_; }

 private:
  void bind(rt::Scene& scene);
  [[nodiscard]] bool hasChanceOnTurn(Colour turn) const;
  bool takeChance();
  [[nodiscard]] rt::SceneObject* diceChance() const;
  [[nodiscard]] int tokensToChooseFrom(Colour colour, std::array<int, kTokensPerColour>& shown) const;

  rt::Generator generator_;
  Options options_;
  rt::Runtime* runtime_ = nullptr;
  GameScript* game_ = nullptr;
  PerColour<bool> personPlays_{};  // the colours a person plays in the bound match
  double chanceSince_ = -1;
  std::int64_t presses_ = 0;
};

}  // namespace ludo
