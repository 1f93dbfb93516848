// The generators behind dice and choices: half-open ranges that reach every value, and seeds
// that repeat a match.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "recorder.h"
#include "runtime/random.h"

namespace ludo::runtime_test {
namespace {

// Draws from seeded generators and checks two promises: range(lo, hi) can give lo but not hi, and
// equal seeds give equal draws. The seeds are fixed, so a failure repeats on the next run. The
// seed tests compare generators through draws, which turns one into a list of 200 die rolls.
struct RangeCase {
  int lo, hi;
};

class GeneratorRange : public testing::TestWithParam<RangeCase> {};

TEST_P(GeneratorRange, StaysInTheHalfOpenRangeAndReachesEveryValue) {
  const auto [lo, hi] = GetParam();
  rt::Generator g(2024);
  std::set<int> seen;
  for (int i = 0; i < 3000; ++i) {
    const int v = g.range(lo, hi);
    ASSERT_GE(v, lo);
    ASSERT_LT(v, hi);
    seen.insert(v);
  }
  // Widened before subtracting, because INT_MAX - INT_MIN overflows int. That range is also far
  // too wide for 3000 draws to cover, so coverage is checked only up to 64 values.
  if (static_cast<long long>(hi) - lo <= 64) {
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(hi - lo));
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, GeneratorRange,
                         testing::Values(RangeCase{0, 1}, RangeCase{0, 2}, RangeCase{1, 7}, RangeCase{0, 4},
                                         RangeCase{-3, 2}, RangeCase{0, 52}, RangeCase{INT_MIN, INT_MAX}));

TEST(Generator, AnEmptyRangeGivesItsLowEnd) {
  rt::Generator g(5);
  EXPECT_EQ(g.range(4, 4), 4);
  EXPECT_EQ(g.range(-2, -2), -2);
  // A high end below the low one counts as empty too.
  EXPECT_EQ(g.range(6, 1), 6);
}

std::vector<int> draws(rt::Generator g) {
  std::vector<int> out;
  for (int i = 0; i < 200; ++i) out.push_back(g.range(1, 7));
  return out;
}

TEST(Generator, ASeedRepeatsItsSequence) {
  EXPECT_EQ(draws(rt::Generator(42)), draws(rt::Generator(42)));
  EXPECT_NE(draws(rt::Generator(42)), draws(rt::Generator(43)));

  // A seeded runtime hands out the same generators in the same order, each its own stream.
  rt::HeadlessRuntime::Options seeded;
  seeded.seed = 7;
  rt::HeadlessRuntime a(rt::SceneRegistry{}, seeded);
  rt::HeadlessRuntime b(rt::SceneRegistry{}, seeded);
  const auto firstMatch = draws(a.runtime().makeGenerator());
  EXPECT_EQ(firstMatch, draws(b.runtime().makeGenerator()));
  EXPECT_NE(firstMatch, draws(a.runtime().makeGenerator()));
  // By now a has made two generators and b one, so the shared stream must not depend on how many
  // were handed out.
  EXPECT_EQ(draws(a.runtime().shared()), draws(b.runtime().shared()));
}

}  // namespace
}  // namespace ludo::runtime_test
