// The chi-square test of the dice: its p-values, a fair die and a loaded one, and the game's
// own dice over a hundred thousand rolls of real matches.
#include <gtest/gtest.h>

#include <array>

#include "runtime/random.h"
#include "match/fairness.h"
#include "sim/simulator.h"

namespace ludo {
namespace {

TEST(ChiSquare, SurvivalMatchesTheTables) {
  struct Case {
    double x;
    int dof;
    double p;
  };
  // Critical values from the chi-square table; dof 2 is exp(-x/2) exactly.
  for (const Case c : {Case{15.086, 5, 0.01}, Case{11.070, 5, 0.05}, Case{1.145476, 5, 0.95}, Case{20.515, 5, 0.001},
                       Case{6.635, 1, 0.01}, Case{3.0, 2, 0.22313016014842982}, Case{0.0, 5, 1.0}})
    EXPECT_NEAR(chiSquareSurvival(c.x, c.dof), c.p, 2e-5) << "x " << c.x << ", dof " << c.dof;
}

std::array<long long, 6> roll(rt::Generator& g, int times, int loadedFace, double loadedChance) {
  std::array<long long, 6> counts{};
  for (int i = 0; i < times; ++i) {
    const int face = g.uniform() < loadedChance ? loadedFace : g.range(1, 7);
    ++counts[static_cast<std::size_t>(face - 1)];
  }
  return counts;
}

TEST(ChiSquare, KeepsAFairDieAndRejectsALoadedOne) {
  rt::Generator g(2024);
  const FairnessTest fair = chiSquareUniform(roll(g, 100'000, 6, 0.0));
  EXPECT_EQ(fair.degreesOfFreedom, 5);
  EXPECT_FALSE(fair.rejected) << "statistic " << fair.statistic;
  // A six that comes up one time in five instead of one in six.
  const FairnessTest loaded = chiSquareUniform(roll(g, 100'000, 6, 0.04));
  EXPECT_TRUE(loaded.rejected) << "statistic " << loaded.statistic;
  EXPECT_LT(loaded.pValue, 1e-6);
}

// Builds with sanitizers or without optimisation run some forty times slower: they check the
// same over a fifth of the rolls.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
constexpr long long kGameRolls = 100'000;
#else
constexpr long long kGameRolls = 20'000;
#endif

TEST(ChiSquare, TheGamesDiceAreFairOverAHundredThousandRolls) {
  SimulationSettings settings;
  settings.players = 4;
  settings.computer = true;
  settings.level = "hard";
  settings.seed = 77;
  settings.matches = 1;
  std::array<long long, 6> faces{};
  long long rolls = 0;
  for (int i = 0; rolls < kGameRolls; ++i) {
    const MatchResult r = playMatch(settings, i);
    ASSERT_TRUE(r.finished) << "seed " << r.seed;
    for (std::size_t f = 0; f < 6; ++f) {
      faces[f] += r.faces[f];
      rolls += r.faces[f];
    }
  }
  const FairnessTest test = chiSquareUniform(faces);
  EXPECT_FALSE(test.rejected) << "statistic " << test.statistic << ", p " << test.pValue;
}

}  // namespace
}  // namespace ludo
