// Matches side by side on worker threads are as independent as matches played one after the
// other: each hears its own sound effects, the same as when it is played alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/simulator.h"

namespace ludo {
namespace {

TEST(SimulatorThreads, EachMatchOnAWorkerPlaysItsOwnSoundsAsWhenPlayedAlone) {
  for (const bool computer : {false, true}) {
    SCOPED_TRACE(computer ? "against the computer" : "friends");
    SimulationSettings settings;
    settings.players = 4;
    settings.computer = computer;
    settings.seed = 21;
    settings.matches = 6;
    settings.jobs = 3;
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

}  // namespace
}  // namespace ludo
