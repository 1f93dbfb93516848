// Matches side by side on worker threads are as independent as matches played one after the
// other: each hears its own sound effects, the same as when it is played alone, and the matches
// a worker plays one after another, finding the moves the earlier ones worked out, give the
// events each gives played alone on a thread of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "sim/match_event.h"
#include "sim/simulator.h"

namespace ludo {
namespace {

// Four colours, friends or against the computer.
SimulationSettings fourColours(bool computer, std::uint64_t seed, int matches, int jobs) {
  SimulationSettings settings;
  settings.players = 4;
  settings.computer = computer;
  settings.seed = seed;
  settings.matches = matches;
  settings.jobs = jobs;
  return settings;
}

TEST(SimulatorThreads, EachMatchOnAWorkerPlaysItsOwnSoundsAsWhenPlayedAlone) {
  for (const bool computer : {false, true}) {
    SCOPED_TRACE(computer ? "against the computer" : "friends");
    const SimulationSettings settings = fourColours(computer, 21, 6, 3);
    std::vector<MatchResult> side;
    SimulationCallbacks callbacks;
    callbacks.result = [&side](const MatchResult& r) { side.push_back(r); };
    (void)runSimulation(settings, callbacks);
    ASSERT_EQ(side.size(), 6u);
    for (const MatchResult& r : side) {
      SCOPED_TRACE("match " + std::to_string(r.index));
      EXPECT_TRUE(r.finished);
      // Every roll sounds the dice, so a match that rolled and stayed silent lost its sources.
      EXPECT_GT(r.sounds, r.rolls);
      EXPECT_EQ(r.sounds, playMatch(settings, r.index).sounds) << "alone on this thread";
    }
  }
}

TEST(SimulatorThreads, MatchesOneAfterAnotherOnAWorkerGiveTheEventsOfEachAloneOnAFreshThread) {
  for (const bool computer : {false, true}) {
    SCOPED_TRACE(computer ? "against the computer" : "friends");
    SimulationSettings settings = fourColours(computer, 40, 12, 1);
    settings.events = true;
    std::vector<std::string> worker;
    SimulationCallbacks callbacks;
    callbacks.events = [&worker](int, const std::string& lines) { worker.push_back(lines); };
    (void)runSimulation(settings, callbacks);
    ASSERT_EQ(worker.size(), 12u);
    for (int i = 0; i < settings.matches; ++i) {
      std::string alone;
      std::thread([&] {
        (void)playMatch(settings, i, [&alone](const MatchEvent& e) { appendJsonLine(e, alone); });
      }).join();
      EXPECT_EQ(worker[static_cast<std::size_t>(i)], alone) << "match " << i;
    }
  }
}

}  // namespace
}  // namespace ludo
