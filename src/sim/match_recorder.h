// Records one simulated match from what it tells: the events its controller publishes and the
// lines of the runtime's log, turned into the match's figures and, with a listener, the lines of
// its event log.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "match/match_observer.h"
#include "menu/seats.h"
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
  Seats seats{};  // none: the seats of the mode
};

class MatchRecorder : public MatchObserver {
 public:
  using Listener = std::function<void(const MatchEvent&)>;

  // Without a listener only the figures are kept.
  MatchRecorder(MatchInfo info, Listener listener);
  MatchRecorder(const MatchRecorder&) = delete;
  MatchRecorder& operator=(const MatchRecorder&) = delete;

  // Follows the runtime's board scenes and its log. The recorder must outlive the runtime's frames.
  void attach(rt::Runtime& runtime);
  // Stops following a runtime that is about to go; attach() to another to go on recording there.
  void detach();
  // The "start" event; the simulator calls it just before it loads the board scene.
  void begin();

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

  void rolled(const Rolled& e) override;
  void tokensOffered(const TokensOffered& e) override;
  void moveBegun(const MoveBegun& e) override;
  void captured(const Captured& e) override;
  void handedOver(const HandedOver& e) override;
  void matchEnded(const MatchEnded& e) override;

 private:
  void bind(rt::Scene& scene);
  void onLog(std::string_view line);
  void emit(MatchEvent& event);
  void writeCaptures();

  MatchInfo info_;
  Listener listener_;
  rt::Runtime* runtime_ = nullptr;
  GameScript* game_ = nullptr;
  double sceneStart_ = 0;
  // The captures of one move, written together in token order once the move's turn is resolved.
  std::vector<Captured> captured_;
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
