// A match that can never go on is given up as soon as that is so, and says why, rather than
// stepping on to the end of its game time.
#include <gtest/gtest.h>

#include "match/game_script.h"
#include "runtime/scene.h"
#include "sim/simulator.h"

namespace ludo {
namespace {

TEST(StalledMatch, ThatWaitsForNothingIsGivenUpAtOnce) {
  for (const bool computer : {false, true}) {
    SCOPED_TRACE(computer ? "against the computer" : "friends");
    SimulationSettings settings;
    settings.players = 2;
    settings.computer = computer;
    // Red rolls first, and nobody can press a dice that is switched off.
    const MatchResult r =
        playMatch(settings, 0, {}, [](GameScript& game) { game.DiceRollButton->setComponentOn(false); });
    EXPECT_FALSE(r.finished);
    EXPECT_TRUE(r.stalled);
    EXPECT_EQ(r.stallReason, "the match waits for nothing that can happen");
    EXPECT_LT(r.gameSeconds, 10.0);
    EXPECT_EQ(r.rolls, 0);
  }
}

}  // namespace
}  // namespace ludo
