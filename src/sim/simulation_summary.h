// The figures of a run of simulated matches, as text for a person and as one JSON object.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "match/fairness.h"
#include "sim/simulator.h"

namespace ludo {

struct SimulationSummary {
  struct Stall {
    int index = 0;
    std::uint64_t seed = 0;
    std::string reason;
  };

  // A run may stall in every match; the first ones are listed, the rest only counted.
  static constexpr std::size_t kListedStalls = 100;

  SimulationSettings settings;
  int played = 0;
  int finished = 0;
  int stalled = 0;
  std::vector<Stall> stalls;  // the first kListedStalls of them
  // places[colour][p]: finished matches in which the colour took place p + 1; the colour that
  // did not finish takes the last place.
  PerColour<std::array<int, 4>> places{};
  double meanSeconds = 0;
  double longestSeconds = 0;
  std::uint64_t longestSecondsSeed = 0;
  double meanRolls = 0;
  int longestRolls = 0;
  std::uint64_t longestRollsSeed = 0;
  std::array<long long, 6> faces{};
  long long rolls = 0;
  FairnessTest fairness;
  double capturesPerMatch = 0;
  double wallSeconds = 0;
  double gameSeconds = 0;  // of every match played

  // Sums over finished matches, for the means.
  double finishedSeconds = 0;
  double finishedRolls = 0;
  long long captures = 0;
};

// Matches are folded in one at a time, in index order, as they end; finishSummary works out
// the means and the fairness of the dice.
[[nodiscard]] SimulationSummary startSummary(const SimulationSettings& settings);
void addMatch(SimulationSummary& summary, const MatchResult& result);
void finishSummary(SimulationSummary& summary, double wallSeconds);
void writeSummary(std::ostream& out, const SimulationSummary& summary);
[[nodiscard]] nlohmann::json summaryJson(const SimulationSummary& summary);

}  // namespace ludo
