// Adds each match of this device to its record: a new match counts as played at its first roll,
// and when it ends its rolls, captures, places and length are added. The record is kept beside
// the settings in a file of its own; a damaged one is set aside and a new one starts.
#pragma once

#include <array>
#include <cstddef>

#include "match/device_record.h"
#include "match/match_observer.h"
#include "runtime/scene.h"

namespace rt {
class Runtime;
}

namespace ludo {

class GameScript;

class RecordKeeper : public rt::Behaviour, public MatchObserver {
 public:
  // The record as stored; a new one when none is, or when the stored one is damaged (then kept
  // aside under a name that replaces nothing, and said in the log).
  [[nodiscard]] static DeviceRecord load(rt::Runtime& runtime);
  static void save(rt::Runtime& runtime, const DeviceRecord& record);
  // Starts the record anew.
  static void reset(rt::Runtime& runtime);

  // Filled by the scene.
  GameScript* game = nullptr;

  // The runtime calls this when the board starts: from then on it hears the match.
  void start() override;

  void rolled(const Rolled& e) override;
  void captured(const Captured& e) override;
  void matchEnded(const MatchEnded& e) override;

 private:
  // Whether this runtime keeps records (the simulator's matches are kept by nobody).
  [[nodiscard]] bool keeping();
  // The record's row of this match: its mode and level.
  [[nodiscard]] std::size_t row();

  bool fresh_ = false;  // a new match, not one continued: its first roll counts it as played
  std::array<long long, 6> faces_{};
  long long made_ = 0;
  long long suffered_ = 0;
};

}  // namespace ludo
