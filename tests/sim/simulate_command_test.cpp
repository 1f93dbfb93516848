// `ludo simulate` as a command: its options, its exit codes, stalls reported with their seeds,
// and the summary as text and as JSON.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "sim/simulate_command.h"
#include "sim/simulation_summary.h"

namespace ludo {
namespace {

// The strings are taken by value because the command needs writable character pointers. The
// pointers lead into this parameter, which lives until simulateMain has returned.
int runArgs(std::vector<std::string> args) {
  std::vector<char*> argv;
  // The loop variable must be a reference: a copy would die at the end of its turn and leave its
  // pointer in argv dangling.
  for (auto& a : args) argv.push_back(a.data());
  return simulateMain(static_cast<int>(argv.size()), argv.data());
}

TEST(SimulateCommand, RefusesBadOptionsWithAMessage) {
  struct Case {
    // The whole command line, program name first, as a shell would pass it.
    std::vector<std::string> args;
    // A fragment the message must contain, from a bare option name up to the full wording, so text
    // around it may change freely.
    const char* mentions;
  };
  // The two long seeds sit on either side of a limit: 18446744073709551615 is 2^64 - 1, the
  // largest 64-bit unsigned value, and the one ending in 616 is one more, which would wrap to 0 if
  // it were not refused.
  for (const Case& c : std::vector<Case>{
           {{"ludo", "simulate", "--players", "5"}, "--players"},
           {{"ludo", "simulate", "--mode", "robots"}, "--mode"},
           {{"ludo", "simulate", "--seats", "computer,computer,-,-"}, "--seats \"computer,computer,-,-\" is not allowed: no colour is a person's"},
           {{"ludo", "simulate", "--seats", "person,person,person,-"}, "are not red and green, red, blue and yellow, or all four"},
           {{"ludo", "simulate", "--seats", "person,robot,-,-"}, "\"robot\" is not person, computer or -"},
           {{"ludo", "simulate", "--seats", "person,computer"}, "not 4"},
           {{"ludo", "simulate", "--seats", "person,computer,-,-", "--players", "2"}, "it takes no --players or --mode"},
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
           {{"ludo", "simulate", "--jobs", "0"}, "--jobs \"0\" is not allowed: give a whole number from 1 to 1024"},
           {{"ludo", "simulate", "--resume-at", "0"}, "--resume-at \"0\" is not allowed"},
           {{"ludo", "simulate", "--events", ""}, "--events \"\" is not allowed"},
           {{"ludo", "simulate", "--events", "/nonexistent-dir/ev.jsonl"}, "/nonexistent-dir/ev.jsonl"}}) {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const int code = runArgs(c.args);
    // Fetching the text also ends the capture. Both streams must be fetched in every turn, the
    // unused standard output too, because googletest allows one capture per stream at a time.
    const std::string err = ::testing::internal::GetCapturedStderr();
    (void)::testing::internal::GetCapturedStdout();
    // The last word is the refused value in most cases, so it tells which case failed.
    EXPECT_EQ(code, 2) << c.args.back();
    EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
  }
}

// Exit code 1 is kept apart from the 2 of a refused option: the run itself worked, but matches in
// it did not end.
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
  // Match i plays with the first seed plus i, so three matches from 500 use 500, 501 and 502.
  for (const char* seed : {"seed 500", "seed 501", "seed 502"})
    EXPECT_NE(err.str().find(seed), std::string::npos) << err.str();
  // The parse throws on anything beside one JSON document, so this also shows that the stall
  // reports stay out of the output stream.
  const auto json = nlohmann::json::parse(out.str());
  EXPECT_EQ(json["finished"], 0);
  ASSERT_EQ(json["stalled"].size(), 3U);
  // With two workers the matches may end in any order, yet entry 1 must be the second match.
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
  // An assertion that stops the test, because the figures below mean nothing after a failed run.
  ASSERT_EQ(runSimulateCommand(settings, output, out, err), 0) << err.str();
  const auto json = nlohmann::json::parse(out.str());
  EXPECT_EQ(json["matches"], 6);
  EXPECT_EQ(json["finished"], 6);
  EXPECT_TRUE(json["stalled"].empty());
  EXPECT_EQ(json["level"], "easy");
  // Each colour's places add up to the matches, and each place is taken once per match.
  long long firsts = 0;
  // Three players are red, blue and yellow. With 6 matches each colour's places sum to 6, and the
  // first places of the three colours together also make 6.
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
  // Each roll is counted under exactly one face, so a roll missed or counted twice in either
  // figure breaks the equality.
  EXPECT_EQ(faces, json["rolls"]["total"].get<long long>());
  EXPECT_GT(json["rolls"]["mean"].get<double>(), 0);
  EXPECT_GE(json["seconds"]["longest"].get<double>(), json["seconds"]["mean"].get<double>());

  std::ostringstream text;
  // The same settings are played a second time, now for the text form.
  output.json = false;
  ASSERT_EQ(runSimulateCommand(settings, output, text, err), 0);
  EXPECT_NE(text.str().find("Finished: 6 of 6"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("chi-square"), std::string::npos);
}

// The longest match by time and the longest by rolls are different ones: each figure names
// its own match's seed, and the run names its seeds from the first to the last played.
TEST(SimulationSummary, NamesTheSeedsPlayedAndTheSeedOfEachLongestMatch) {
  SimulationSettings settings;
  settings.players = 2;
  settings.seed = 5;
  SimulationSummary summary = startSummary(settings);
  struct Played {
    std::uint64_t seed;
    double seconds;
    int rolls;
  };
  // The results are made by hand, so no match is played. Seed 6 leads by time with 700 and seed 7
  // by rolls with 150, so taking both seeds from one match would fail.
  for (const Played& p : {Played{5, 300, 90}, Played{6, 700, 120}, Played{7, 500, 150}}) {
    MatchResult r;
    r.index = static_cast<int>(p.seed - 5);
    r.seed = p.seed;
    r.finished = true;
    r.gameSeconds = p.seconds;
    r.rolls = p.rolls;
    r.winners = {"RED"};
    addMatch(summary, r);
  }
  // Closes the summary after the last match is added and before either form is written.
  finishSummary(summary, 1.0);

  std::ostringstream text;
  writeSummary(text, summary);
  // The comma before and the full stop and line end after are part of the search, so a last seed
  // such as 70 could not pass for 7.
  EXPECT_NE(text.str().find(", seeds 5 to 7.\n"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("longest 700.0 (seed 6)"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("longest 150 (seed 7)"), std::string::npos) << text.str();
  const nlohmann::json json = summaryJson(summary);
  EXPECT_EQ(json["seconds"]["longest"], 700.0);
  EXPECT_EQ(json["seconds"]["longest_seed"], 6);
  EXPECT_EQ(json["rolls"]["longest"], 150);
  EXPECT_EQ(json["rolls"]["longest_seed"], 7);
}

// The base for the output and thread tests. The seed stays at its default.
SimulationSettings fewQuickMatches() {
  SimulationSettings settings;
  settings.players = 2;
  settings.matches = 3;
  settings.jobs = 2;
  return settings;
}

// A stream whose device is full: every write is refused.
class FullBuffer : public std::streambuf {
 protected:
  // Reached for single characters, as the buffer has no room of its own. The end-of-file result
  // makes the stream go bad, and errno gives the command the reason it is expected to print.
  int_type overflow(int_type) override {
    errno = ENOSPC;
    return traits_type::eof();
  }
  // Reached for runs of characters. Accepting 0 of them counts as a failed write.
  std::streamsize xsputn(const char*, std::streamsize) override {
    errno = ENOSPC;
    return 0;
  }
};

TEST(SimulateCommand, AnOutputThatTakesNothingIsNamedAndFailsTheRun) {
  struct Case {
    const char* name;
    bool json;
    std::string eventsPath;
    const char* mentions;
  };
  // /dev/full is a Linux device that refuses each write with ENOSPC, so the event log fails there
  // as a real file on a full disk would.
  for (const Case& c : std::vector<Case>{
           {"summary as text", false, "", "the summary was not written: cannot write to standard output: No space"},
           {"summary as JSON", true, "", "cannot write to standard output: No space left on device"},
           {"event log on a full device", false, "/dev/full", "cannot write /dev/full: No space left on device"},
           {"event log on standard output", false, "-", "event log was not written: cannot write to standard output"},
       }) {
    SCOPED_TRACE(c.name);
    // A new stream for each case, since a stream that has gone bad stays so.
    FullBuffer full;
    std::ostream out(&full);
    std::ostringstream err;
    SimulateOutput output;
    output.json = c.json;
    output.eventsPath = c.eventsPath;
    EXPECT_EQ(runSimulateCommand(fewQuickMatches(), output, out, err), 2);
    EXPECT_NE(err.str().find(c.mentions), std::string::npos) << err.str();
  }
}

TEST(SimulateCommand, EventsToADashGoToStandardOutputAndTheSummaryToStandardError) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const auto scratch = std::filesystem::temp_directory_path() / ("ludo-dash-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch);
  const auto cwd = std::filesystem::current_path();
  // Were the dash taken as a file name, the file would appear in this empty directory, where the
  // check below looks for it.
  std::filesystem::current_path(scratch);
  std::ostringstream out, err;
  SimulateOutput output;
  output.eventsPath = "-";
  const int code = runSimulateCommand(fewQuickMatches(), output, out, err);
  // The working directory is restored before the scratch directory is removed.
  std::filesystem::current_path(cwd);
  EXPECT_EQ(code, 0) << err.str();
  EXPECT_FALSE(std::filesystem::exists(scratch / "-"));
  std::filesystem::remove_all(scratch);

  std::istringstream lines(out.str());
  int count = 0;
  // A summary line among the events would not parse as JSON, and the parse would throw.
  for (std::string line; std::getline(lines, line); ++count) EXPECT_TRUE(nlohmann::json::parse(line).contains("match"));
  EXPECT_GT(count, 3);
  EXPECT_NE(err.str().find("Finished: 3 of 3"), std::string::npos) << err.str();
}

// Threads of this process now (a sanitizer may run some of its own).
rlim_t threadsNow() {
  std::ifstream status("/proc/self/status");
  // "Threads:" is 8 characters long, so the number starts after them; stoul skips the blanks
  // before it.
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("Threads:")) return std::stoul(line.substr(8));
  // Without a readable status, the calling thread is still one.
  return 1;
}

// With room for `more` threads beyond those running, as a user with nothing else running, so
// that the threads this process may start are known.
void runWithThreadLimit(rlim_t more, int jobs) {
  // Linux counts RLIMIT_NPROC per user, threads included, so a user id from 40000 to 59999 picked
  // by process id should have only this process to count. Process 20005 gets 40005.
  const uid_t loner = 40000 + static_cast<uid_t>(::getpid() % 20000);
  const rlimit limit{threadsNow() + more, threadsNow() + more};
  // The group goes first, because after setuid the process no longer has the right to change it.
  // Code 99 is none of the codes the test expects, so a failed setup cannot pass for a result.
  if (::setgid(loner) != 0 || ::setuid(loner) != 0 || ::setrlimit(RLIMIT_NPROC, &limit) != 0) ::_exit(99);
  SimulationSettings settings = fewQuickMatches();
  settings.matches = 20;
  settings.jobs = jobs;
  std::ostringstream out;
  // The messages go to the real standard error, where the death test looks for them.
  const int code = runSimulateCommand(settings, {}, out, std::cerr);
  // _exit flushes no C++ streams, so it is done here.
  std::cerr.flush();
  // Leaves at once: the leak check at exit would need a thread of its own.
  ::_exit(code);
}

TEST(SimulateCommandDeathTest, ThreadsThatCannotBeStartedAreSaidAndTheRestPlay) {
  // A process limit does not hold for root, and only root can become a user of its own.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as a user with no other processes";
  // The statement runs in a child process, so the new user and the limit never reach the other
  // tests. With room for two threads, either one or two started out of 8 is accepted, and the run
  // still succeeds.
  EXPECT_EXIT(runWithThreadLimit(2, 8), testing::ExitedWithCode(0),
              "only [12] of 8 threads could be started \\(Resource temporarily unavailable\\); playing on [12]");
  // With no room at all nothing can be played, and the run fails with 2.
  EXPECT_EXIT(runWithThreadLimit(0, 4), testing::ExitedWithCode(2), "no thread could be started to play on");
}

}  // namespace
}  // namespace ludo
