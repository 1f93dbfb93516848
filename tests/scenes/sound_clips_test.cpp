// The synthesised sound effects: their length, level, clean ends, repeatability and shape.
#include "scenes/sound_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace ludo {
namespace {

// Checks the sound effects by measuring their samples: length, peak, quiet edges, repeatability
// and rough pitch. The table of cases drives a parameterised suite that runs each check once per
// clip, while the plain tests cover unknown identifiers, differences between clips, pitch
// direction and use from several threads. synthesizeClip() computes a clip afresh, whereas
// clipSamples() must hand out one shared copy, and the tests compare the two.
struct ClipCase {
  std::string_view id;
  double minSeconds;
  double maxSeconds;
};

// Both the suite and the pairwise comparison run over this table, so a clip without a row here
// gets neither.
const ClipCase clipCases[] = {
    {"button", 0.060, 0.090},    {"player", 0.100, 0.150},     {"dice", 0.400, 0.500},
    {"dismissal", 0.300, 0.400}, {"safe-house", 0.200, 0.300}, {"win", 0.800, 1.000},
};

// Measured against 32768: that magnitude gives 0, half of it about -6, and silence minus infinity,
// which passes any upper limit.
double dbfs(int magnitude) { return 20.0 * std::log10(magnitude / 32768.0); }

int peakOf(std::span<const std::int16_t> samples) {
  int peak = 0;
  // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// Zero crossings per second: a rough pitch reading, enough to tell a rise from a fall.
double crossingRate(std::span<const std::int16_t> samples) {
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    // Zero counts as positive, so a passage through -1, 0, 1 is one crossing, not two.
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
  }
  // A steady tone crosses twice per cycle, so 440 Hz reads as about 880. Only ratios of this
  // figure are compared. The samples must not be empty.
  return crossings * static_cast<double>(clipSampleRate) / static_cast<double>(samples.size());
}

class SoundClip : public testing::TestWithParam<ClipCase> {};

TEST_P(SoundClip, HasItsIntendedLength) {
  const auto& clip = clipSamples(GetParam().id);
  ASSERT_FALSE(clip.empty());
  const double seconds = static_cast<double>(clip.size()) / clipSampleRate;
  EXPECT_GE(seconds, GetParam().minSeconds);
  EXPECT_LE(seconds, GetParam().maxSeconds);
  EXPECT_DOUBLE_EQ(clipSeconds(GetParam().id), seconds);
}

TEST_P(SoundClip, PeaksNearMinusThreeDbfsWithoutClipping) {
  const auto& clip = clipSamples(GetParam().id);
  ASSERT_FALSE(clip.empty());
  const int peak = peakOf(clip);
  // The two limits allow a peak from about 16,423 to 29,204.
  EXPECT_GE(dbfs(peak), -6.0);
  EXPECT_LE(dbfs(peak), -1.0);
  // Full scale either way means the mix was clamped, which is audible as distortion.
  EXPECT_EQ(std::count_if(clip.begin(), clip.end(), [](std::int16_t s) { return s == 32767 || s == -32768; }), 0);
}

TEST_P(SoundClip, StartsAndEndsInNearSilence) {
  const std::span<const std::int16_t> clip = clipSamples(GetParam().id);
  // Half a millisecond: anything loud this close to an edge is heard as a click.
  const std::size_t edge = clipSampleRate / 2000;
  // Keeps the opening and closing stretches from overlapping.
  ASSERT_GT(clip.size(), 2 * edge);
  // -20 dB is a tenth of full scale, about 3,277; the very first and last samples are held to 16.
  EXPECT_LT(dbfs(peakOf(clip.first(edge))), -20.0);
  EXPECT_LT(dbfs(peakOf(clip.last(edge))), -20.0);
  EXPECT_LE(std::abs(clip.front()), 16);
  EXPECT_LE(std::abs(clip.back()), 16);
}

TEST_P(SoundClip, IsTheSameOnEveryRun) {
  const auto first = synthesizeClip(GetParam().id);
  EXPECT_EQ(synthesizeClip(GetParam().id), first);
  EXPECT_EQ(clipSamples(GetParam().id), first);
  // Compares addresses: repeated calls must return the same stored clip, not an equal copy.
  EXPECT_EQ(&clipSamples(GetParam().id), &clipSamples(GetParam().id));
}

INSTANTIATE_TEST_SUITE_P(AllClips, SoundClip, testing::ValuesIn(clipCases),
                         [](const testing::TestParamInfo<ClipCase>& tested) {
                           std::string name(tested.param.id);
                           // Test names may not contain a hyphen, so "safe-house" becomes
                           // "safe_house".
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(SoundClips, UnknownIdentifiersGiveEmptyClips) {
  // Near misses of real identifiers: lookup must be exact, not by prefix or case.
  for (std::string_view id : {"", "Button", "safe house", "safe", "dice ", "winner"}) {
    SCOPED_TRACE(std::string(id));
    EXPECT_TRUE(synthesizeClip(id).empty());
    EXPECT_TRUE(clipSamples(id).empty());
    EXPECT_EQ(clipSeconds(id), 0.0);
  }
}

TEST(SoundClips, EachIdentifierHasItsOwnClip) {
  for (std::size_t a = 0; a < std::size(clipCases); ++a) {
    // Starting after a compares each pair once, 15 pairs for six clips.
    for (std::size_t b = a + 1; b < std::size(clipCases); ++b) {
      EXPECT_NE(clipSamples(clipCases[a].id), clipSamples(clipCases[b].id))
          << clipCases[a].id << " and " << clipCases[b].id;
    }
  }
}

TEST(SoundClips, DismissalFallsAndWinRises) {
  const auto quarterRates = [](std::string_view id) {
    const std::span<const std::int16_t> clip = clipSamples(id);
    const std::size_t quarter = clip.size() / 4;
    return std::pair{crossingRate(clip.first(quarter)), crossingRate(clip.last(quarter))};
  };
  const auto [dismissalStart, dismissalEnd] = quarterRates("dismissal");
  // The crossing rate is only a rough measure, so the first and last quarters must differ by half
  // as much again before a fall or rise is accepted.
  EXPECT_GT(dismissalStart, 1.5 * dismissalEnd);
  const auto [winStart, winEnd] = quarterRates("win");
  EXPECT_GT(winEnd, 1.5 * winStart);
}

TEST(SoundClips, ConcurrentFirstUseSharesOneClip) {
  // Sized before the threads start, so each writes its own element and the vector never moves
  // under them.
  std::vector<const std::vector<std::int16_t>*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&seen, i] { seen[i] = &clipSamples("dice"); });
  }
  // All threads must finish before their results are read.
  for (auto& t : threads) t.join();
  for (const auto* clip : seen) EXPECT_EQ(clip, seen.front());
  EXPECT_EQ(*seen.front(), synthesizeClip("dice"));
}

}  // namespace
}  // namespace ludo
