// Plays whole matches of the real board scene on headless runtimes, side by side in threads,
// each match repeatable alone from its seed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "menu/seats.h"
#include "sim/match_recorder.h"

namespace rt {
class MoveMemory;
}  // namespace rt

namespace ludo {

struct SimulationSettings {
  // Matches last from a few minutes to about three quarters of an hour of game time (four
  // colours, at the longest); one still going after six hours is taken to be stuck.
  static constexpr double kDefaultMaxGameSeconds = 6.0 * 3600.0;

  int players = 4;
  bool computer = true;
  // Who moves each colour, when not the seats of the mode above; players and computer then
  // follow from them.
  Seats seats{};
  [[nodiscard]] Seats seatList() const { return seats == Seats{} ? seatsFor(players, computer) : seats; }
  std::string level = "medium";  // "easy", "medium" or "hard"
  int matches = 100;
  std::uint64_t seed = 1;  // match i plays with seed + i
  int jobs = 1;
  double maxGameSeconds = kDefaultMaxGameSeconds;
  bool events = false;  // write each match's event log lines
  // Run every frame instead of leaving out those in which nothing can happen; the same matches,
  // far slower (tests compare the two).
  bool everyFrame = false;
  // Above 0: every match is saved at this hand-over, its runtime torn down, and the match
  // resumed from the saved text in a new runtime, as a player who closes the game and continues
  // would; it plays on exactly as it would have.
  int resumeAt = 0;
};

struct MatchResult {
  int index = 0;
  std::uint64_t seed = 0;
  bool finished = false;  // ended on the match-end screen
  bool stalled = false;
  std::string stallReason;
  double gameSeconds = 0;  // until the match-end screen, or until given up
  int rolls = 0;
  std::array<int, 6> faces{};
  int moves = 0;
  int captures = 0;
  std::vector<std::string> winners;
  std::int64_t frames = 0;   // frames the runtime actually ran
  std::int64_t presses = 0;  // presses of the automatic player
  std::int64_t sounds = 0;   // sound effects played
  int resumes = 0;           // times the match was saved, torn down and resumed
};

// Plays match `index` (seed settings.seed + index) on the calling thread, with the given
// listener for its events (may be empty).
[[nodiscard]] MatchResult playMatch(const SimulationSettings& settings, int index,
                                    const MatchRecorder::Listener& listener = {});

// Another look at a match while it is played, for tests: called with the match controller once
// the board scene has started, before its first frame (observers added then hear every event).
// `moves`, when given, is what the runtimes of earlier matches learnt of their moves, lent to this
// match's (see rt::MoveMemory): the same match, found sooner.
using MatchHook = std::function<void(GameScript&)>;
[[nodiscard]] MatchResult playMatch(const SimulationSettings& settings, int index,
                                    const MatchRecorder::Listener& listener, const MatchHook& hook,
                                    rt::MoveMemory* moves = nullptr);

struct SimulationRun {
  int threads = 0;     // the threads the matches ran on; 0: none could be started, none played
  std::string reason;  // why fewer than settings.jobs were started
};

struct SimulationCallbacks {
  // Each match's figures, called in index order from one thread at a time, as soon as every
  // earlier match has ended.
  std::function<void(const MatchResult&)> result;
  // The event log lines of one match, likewise in index order, right after its result.
  std::function<void(int index, const std::string& lines)> events;
  // Called on the calling thread now and then while matches run, and once at the end.
  std::function<void(int done, int total)> progress;
  // Called on the calling thread once the threads are started, before any match is handed on.
  std::function<void(const SimulationRun&)> started;
};

// Plays every match of the settings on up to `settings.jobs` threads. Memory does not grow
// with the number of matches: a match that ends waits only until every earlier one has been
// handed on, and no thread runs far ahead of the earliest unfinished match. An exception
// thrown while a match is played stops the run and is thrown again here.
SimulationRun runSimulation(const SimulationSettings& settings, const SimulationCallbacks& callbacks = {});

}  // namespace ludo
