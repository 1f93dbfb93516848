// Who presses in a run of the game on a screen (the window, the page, a screenshot): the
// keyboard's reader for people, and the automatic player when the run plays itself. Made here
// once for all of them, and attached as the run is wired (see GameRun).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "players/autoplayer.h"
#include "scenes/keyboard_control.h"

namespace rt {
class Runtime;
}

namespace ludo {

class RunPlayers {
 public:
  // Long enough for a watcher to see what the automatic player is about to press.
  static constexpr double kAutoplayDelay = 0.3;

  struct Options {
    bool keyboard = true;
    bool autoplay = false;
    // The automatic player's seed: the run's fixed one, or none for a fresh one.
    std::optional<std::uint64_t> seed;
  };

  explicit RunPlayers(const Options& options);
  RunPlayers(const RunPlayers&) = delete;
  RunPlayers& operator=(const RunPlayers&) = delete;

  // Attaches them to the runtime; they must outlive its frames.
  void attach(rt::Runtime& runtime);

  // The key a person pressed, in the input step of the frame.
  void key(KeyboardControl::Key key) { keys_.key(key); }
  // It presses after delays of its own, so whoever runs the frames must look at every one.
  [[nodiscard]] bool autoplays() const { return player_ != nullptr; }

 private:
  bool keyboard_;
  KeyboardControl keys_;
  std::unique_ptr<AutoPlayer> player_;
};

}  // namespace ludo
