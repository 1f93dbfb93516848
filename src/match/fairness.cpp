// The chi-square p-value through the incomplete gamma function: its series where it converges
// fast (x < a + 1), a continued fraction elsewhere.
#include "match/fairness.h"

#include <cmath>
#include <limits>

namespace ludo {

namespace {

// Judges whether counts of equally likely outcomes look uniform. chiSquareUniform reduces the
// counts to a statistic and its degrees of freedom, chiSquareSurvival halves both to restate the
// question as a gamma function, and regularizedGammaQ picks the expansion that answers it. Nothing
// is kept between calls.
constexpr int kMaxIterations = 500;
constexpr double kEpsilon = 1e-15;

// P(a, x) by its power series.
double lowerSeries(double a, double x) {
  double term = 1.0 / a;
  double sum = term;
  for (int n = 1; n < kMaxIterations; ++n) {
    term *= x / (a + n);
    sum += term;
    if (std::fabs(term) < std::fabs(sum) * kEpsilon) break;
  }
  // The factors are combined as logarithms before exp, so large ones do not overflow midway;
  // log(x) needs the x above 0 that regularizedGammaQ ensures.
  return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Q(a, x) by its continued fraction (modified Lentz).
double upperFraction(double a, double x) {
  // Replaces a vanishing denominator, yet its reciprocal is still finite; c starts there so that
  // an / c all but disappears in the first round.
  const double tiny = std::numeric_limits<double>::min() / kEpsilon;
  double b = x + 1.0 - a;
  double c = 1.0 / tiny;
  double d = 1.0 / b;
  double h = d;
  for (int i = 1; i < kMaxIterations; ++i) {
    const double an = -i * (i - a);
    b += 2.0;
    d = an * d + b;
    if (std::fabs(d) < tiny) d = tiny;
    c = b + an / c;
    if (std::fabs(c) < tiny) c = tiny;
    d = 1.0 / d;
    const double step = d * c;
    h *= step;
    if (std::fabs(step - 1.0) < kEpsilon) break;
  }
  return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

}  // namespace

double regularizedGammaQ(double a, double x) {
  if (x <= 0 || a <= 0) return 1.0;
  return x < a + 1.0 ? 1.0 - lowerSeries(a, x) : upperFraction(a, x);
}

double chiSquareSurvival(double x, int dof) {
  if (dof <= 0) return 1.0;
  return regularizedGammaQ(dof / 2.0, x / 2.0);
}

FairnessTest chiSquareUniform(std::span<const long long> counts, double level) {
  FairnessTest test;
  if (counts.size() < 2) return test;
  long long total = 0;
  for (long long c : counts) total += c;
  test.degreesOfFreedom = static_cast<int>(counts.size()) - 1;
  if (total == 0) return test;
  const double expected = static_cast<double>(total) / static_cast<double>(counts.size());
  // Counts of 5 and 15 expect 10 each: 25/10 + 25/10 = 5 with one degree of freedom, a p-value
  // near 0.025, so not rejected at 0.01.
  for (long long c : counts) {
    const double diff = static_cast<double>(c) - expected;
    test.statistic += diff * diff / expected;
  }
  test.pValue = chiSquareSurvival(test.statistic, test.degreesOfFreedom);
  test.rejected = test.pValue < level;
  return test;
}

}  // namespace ludo
