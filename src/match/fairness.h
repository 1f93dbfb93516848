// Pearson's chi-square test of a die: are the counts of its faces what a fair die would give?
#pragma once

#include <span>

namespace ludo {

struct FairnessTest {
  double statistic = 0;
  int degreesOfFreedom = 0;
  double pValue = 1;      // the chance of a statistic at least this large from a fair die
  bool rejected = false;  // p-value below the level of the test
};

// Tests counts of equally likely outcomes at `level` (0.01: reject a fair die once in a hundred).
[[nodiscard]] FairnessTest chiSquareUniform(std::span<const long long> counts, double level = 0.01);

// P(X >= x) for X chi-square distributed with `dof` degrees of freedom.
[[nodiscard]] double chiSquareSurvival(double x, int dof);

// The regularized upper incomplete gamma function Q(a, x) = Γ(a, x) / Γ(a).
[[nodiscard]] double regularizedGammaQ(double a, double x);

}  // namespace ludo
