// Watches one match from outside the rules: the log, the runtime's signals and the match
// controller's public state, turned into the events of the event log and a match's figures.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "match/colours.h"
#include "sim/match_event.h"

namespace rt {
class Runtime;
class Scene;
}  // namespace rt

namespace ludo {

class GameScript;

struct MatchInfo {
  int index = 0;
  int players = 4;
  bool computer = true;
  std::string level = "medium";
  std::uint64_t seed = 1;
};

class MatchObserver {
 public:
  using Listener = std::function<void(const MatchEvent&)>;

  // Without a listener only the figures are kept.
  MatchObserver(MatchInfo info, Listener listener);
  MatchObserver(const MatchObserver&) = delete;
  MatchObserver& operator=(const MatchObserver&) = delete;

  // Follows the runtime's board scenes and its log. The observer must outlive the runtime's frames.
  void attach(rt::Runtime& runtime);
  // The "start" event; the simulator calls it just before it loads the board scene.
  void begin();
  // Compares the match's public state with the last look and reports what changed since: the
  // moves and captures (steps), the roll and the hand-over (the rolled number, set by a roll and
  // put back to 0 by every hand-over), the highlighting after "Game Start", the match-end screen.
  void sync();

  [[nodiscard]] GameScript* game() const { return game_; }
  [[nodiscard]] bool ended() const { return ended_; }
  [[nodiscard]] double endTime() const { return endTime_; }
  [[nodiscard]] const std::vector<std::string>& winners() const { return winners_; }
  [[nodiscard]] int rolls() const { return rolls_; }
  [[nodiscard]] const std::array<int, 6>& faces() const { return faces_; }
  [[nodiscard]] int moves() const { return moves_; }
  [[nodiscard]] int captures() const { return captures_; }
  [[nodiscard]] int handOvers() const { return handOvers_; }
  // Game seconds since the board scene started.
  [[nodiscard]] double now() const;

 private:
  void bind(rt::Scene& scene);
  void onLog(std::string_view line);
  void emit(MatchEvent& event);

  MatchInfo info_;
  Listener listener_;
  rt::Runtime* runtime_ = nullptr;
  GameScript* game_ = nullptr;
  double sceneStart_ = 0;
  std::array<std::array<int, kTokensPerColour>, kColourCount> steps_{};
  int dice_ = 0;
  int highlightColour_ = -1;  // the colour whose highlighting is to be reported at the next look
  bool ended_ = false;
  double endTime_ = 0;
  std::vector<std::string> winners_;
  int rolls_ = 0;
  std::array<int, 6> faces_{};
  int moves_ = 0;
  int captures_ = 0;
  int handOvers_ = 0;
};

}  // namespace ludo
