// `ludo simulate` as a command: its options, its exit codes, stalls reported with their seeds,
// and the summary as text and as JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "sim/simulate_command.h"

namespace ludo {
namespace {

int runArgs(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return simulateMain(static_cast<int>(argv.size()), argv.data());
}

TEST(SimulateCommand, RefusesBadOptionsWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  for (const Case& c : std::vector<Case>{
           {{"ludo", "simulate", "--players", "5"}, "--players"},
           {{"ludo", "simulate", "--mode", "robots"}, "--mode"},
           {{"ludo", "simulate", "--level", "Hard"}, "--level"},
           {{"ludo", "simulate", "--matches", "0"}, "--matches"},
           {{"ludo", "simulate", "--speed", "9"}, "--speed"},
           // An empty or out-of-range value is refused with what is allowed, never read as 0 or clamped.
           {{"ludo", "simulate", "--players", ""}, "--players \"\" is not allowed: give 2, 3 or 4"},
           {{"ludo", "simulate", "--seed", ""}, "--seed \"\" is not allowed"},
           {{"ludo", "simulate", "--seed", "-1"},
            "--seed \"-1\" is not allowed: give a whole number from 0 to "
            "18446744073709551615"},
           {{"ludo", "simulate", "--seed", "18446744073709551616"}, "--seed \"18446744073709551616\""},
           {{"ludo", "simulate", "--jobs", "1e3"}, "--jobs \"1e3\""},
           {{"ludo", "simulate", "--events", ""}, "--events \"\" is not allowed"},
           {{"ludo", "simulate", "--events", "/nonexistent-dir/ev.jsonl"}, "/nonexistent-dir/ev.jsonl"}}) {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const int code = runArgs(c.args);
    const std::string err = ::testing::internal::GetCapturedStderr();
    (void)::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 2) << c.args.back();
    EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
  }
}

TEST(SimulateCommand, ReportsStalledMatchesWithTheirSeedsAndExitsWithOne) {
  SimulationSettings settings;
  settings.players = 2;
  settings.matches = 3;
  settings.seed = 500;
  settings.jobs = 2;
  // No match lasts less than a minute of game time.
  settings.maxGameSeconds = 60;
  std::ostringstream out, err;
  SimulateOutput output;
  output.json = true;
  EXPECT_EQ(runSimulateCommand(settings, output, out, err), 1);
  for (const char* seed : {"seed 500", "seed 501", "seed 502"})
    EXPECT_NE(err.str().find(seed), std::string::npos) << err.str();
  const auto json = nlohmann::json::parse(out.str());
  EXPECT_EQ(json["finished"], 0);
  ASSERT_EQ(json["stalled"].size(), 3U);
  EXPECT_EQ(json["stalled"][1]["seed"], 501);
}

TEST(SimulateCommand, SummarisesFinishedMatches) {
  SimulationSettings settings;
  settings.players = 3;
  settings.matches = 6;
  settings.seed = 3;
  settings.jobs = 2;
  settings.level = "easy";
  std::ostringstream out, err;
  SimulateOutput output;
  output.json = true;
  ASSERT_EQ(runSimulateCommand(settings, output, out, err), 0) << err.str();
  const auto json = nlohmann::json::parse(out.str());
  EXPECT_EQ(json["matches"], 6);
  EXPECT_EQ(json["finished"], 6);
  EXPECT_TRUE(json["stalled"].empty());
  EXPECT_EQ(json["level"], "easy");
  // Each colour's places add up to the matches, and each place is taken once per match.
  long long firsts = 0;
  for (const char* colour : {"RED", "BLUE", "YELLOW"}) {
    long long sum = 0;
    for (const auto& n : json["places"][colour]) sum += n.get<long long>();
    EXPECT_EQ(sum, 6) << colour;
    firsts += json["places"][colour][0].get<long long>();
  }
  EXPECT_EQ(firsts, 6);
  EXPECT_FALSE(json["places"].contains("GREEN"));
  long long faces = 0;
  for (const auto& [face, n] : json["faces"].items()) faces += n.get<long long>();
  EXPECT_EQ(faces, json["rolls"]["total"].get<long long>());
  EXPECT_GT(json["rolls"]["mean"].get<double>(), 0);
  EXPECT_GE(json["seconds"]["longest"].get<double>(), json["seconds"]["mean"].get<double>());

  std::ostringstream text;
  output.json = false;
  ASSERT_EQ(runSimulateCommand(settings, output, text, err), 0);
  EXPECT_NE(text.str().find("Finished: 6 of 6"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("chi-square"), std::string::npos);
}

}  // namespace
}  // namespace ludo
