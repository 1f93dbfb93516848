// Whole matches in all six modes, each to its match-end screen: the match's invariants after
// every hand-over, and every event log read back and checked for the course of a match.
// Release builds play 400 matches per mode (2,400 in all); builds with sanitizers or without
// optimisation play 40 per mode. LUDO_SOAK_MATCHES sets another count per mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "event_checks.h"
#include "match/game_script.h"
#include "sim/simulator.h"
#include "support/match_invariants.h"

namespace ludo {
namespace {

int matchesPerMode() {
  if (const char* env = std::getenv("LUDO_SOAK_MATCHES")) return std::max(1, std::atoi(env));
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  return 400;
#else
  return 40;
#endif
}

struct Mode {
  int players;
  bool computer;
  const char* level;
};
void PrintTo(const Mode& m, std::ostream* os) {
  *os << "players " << m.players << (m.computer ? ", computer, " : ", friends, ") << m.level;
}

class Soak : public ::testing::TestWithParam<Mode> {};

TEST_P(Soak, EveryMatchEndsOnTheMatchEndScreenWithAnOrderlyLog) {
  const Mode mode = GetParam();
  SimulationSettings settings;
  settings.players = mode.players;
  settings.computer = mode.computer;
  settings.level = mode.level;
  // Seeds differ per mode, so the six modes do not replay one stream of dice.
  settings.seed = 1'000'000ULL * static_cast<unsigned long long>(mode.players * 2 + (mode.computer ? 1 : 0));
  const int matches = matchesPerMode();

  int failures = 0;
  for (int i = 0; i < matches && failures < 3; ++i) {
    std::string lines;
    std::unique_ptr<testing::InvariantWatch> invariants;
    const MatchResult result = playMatch(
        settings, i, [&](const MatchEvent& e) { appendJsonLine(e, lines); },
        [&](GameScript& game) {
          invariants = std::make_unique<testing::InvariantWatch>(game, mode.players);
          game.addObserver(*invariants);
        });
    const std::string broken = invariants ? invariants->broken() : "no match controller";

    std::vector<std::string> errors;
    const auto events = testing::parseLines(lines, errors);
    const auto order = testing::checkMatchEvents(
        events, {i, mode.players, mode.computer, mode.level, settings.seed + static_cast<unsigned long long>(i)});
    errors.insert(errors.end(), order.begin(), order.end());
    const bool ok = result.finished && !result.stalled && broken.empty() && errors.empty();
    if (!ok) ++failures;
    EXPECT_TRUE(result.finished) << "seed " << result.seed << ": " << result.stallReason;
    EXPECT_EQ(broken, "") << "seed " << result.seed;
    for (const auto& err : errors) ADD_FAILURE() << "seed " << result.seed << ": " << err;
  }
}

INSTANTIATE_TEST_SUITE_P(AllModes, Soak,
                         ::testing::Values(Mode{2, false, "medium"}, Mode{3, false, "medium"}, Mode{4, false, "medium"},
                                           Mode{2, true, "easy"}, Mode{3, true, "medium"}, Mode{4, true, "hard"}),
                         [](const ::testing::TestParamInfo<Mode>& tested) {
                           return std::to_string(tested.param.players) +
                                  (tested.param.computer ? "ColoursComputer" : "ColoursFriends");
                         });

}  // namespace
}  // namespace ludo
