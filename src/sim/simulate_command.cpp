// The command line of `ludo simulate`, its progress bar and its output.
#include "sim/simulate_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "menu/main_menu_script.h"
#include "runtime/output_file.h"
#include "sim/option_values.h"
#include "sim/simulation_summary.h"
#include "sim/simulator.h"

namespace ludo {

namespace {

// Reads the command line of a simulation, runs the matches and reports on them. simulateMain
// collects the option values, checks them, fills the settings and hands over to
// runSimulateCommand, which connects the simulator's callbacks to a summary, an optional event log
// and a progress bar. Those callbacks hold references to that function's locals, so they must not
// be called after it returns. Refused options and failed outputs exit with 2, a stalled match or a
// standard exception caught in simulateMain with 1.
constexpr int kMaxMatches = 100'000'000;
constexpr int kMaxJobs = 1024;

// One line on the terminal, redrawn in place: matches done, rate, time left.
class ProgressBar {
 public:
  explicit ProgressBar(bool shown) : shown_(shown), start_(std::chrono::steady_clock::now()) {}

  void update(int done, int total) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    // Limits drawing to about ten times a second, but a call with done equal to total gets
    // through, so the bar can reach its end.
    if (done < total && now - lastDrawn_ < std::chrono::milliseconds(100)) return;
    lastDrawn_ = now;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    // With 300 of 1000 matches done after 2 seconds the rate is 150 per second, and 700 / 150
    // gives 4.67 seconds, shown as 0:04. The tests for zero guard both divisions at the start of a
    // run.
    const double rate = elapsed > 0 ? done / elapsed : 0;
    const double left = rate > 0 ? (total - done) / rate : 0;
    constexpr int kWidth = 30;
    const int filled = total > 0 ? kWidth * done / total : kWidth;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(kWidth, '.');
    std::fprintf(stderr, "\r[%s] %d/%d matches  %.0f/s  %d:%02d left ", bar.c_str(), done, total, rate,
                 static_cast<int>(left) / 60, static_cast<int>(left) % 60);
    std::fflush(stderr);
  }

  // The bar's line has no newline of its own, so this must run before a message or the summary is
  // written after the matches.
  void finish() {
    if (!shown_) return;
    // Clears the bar so the summary starts on a clean line.
    std::fprintf(stderr, "\r%*s\r", 80, "");
    std::fflush(stderr);
  }

 private:
  bool shown_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastDrawn_{};
};

}  // namespace

// Matches hand the dice on a few hundred times; more than this is surely a slip of the keyboard.
constexpr int kMaxResumeAt = 1'000'000;

int simulateMain(int argc, char** argv) {
  // Skip the program's own name, so that CLI11 sees "simulate" as the command's name.
  if (argc >= 2 && std::strcmp(argv[1], "simulate") == 0) {
    --argc;
    ++argv;
  }

  SimulationSettings settings;
  std::vector<std::string_view> levels;
  for (const auto& level : MainMenuScript::kLevels) levels.emplace_back(level.name);
  // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
  // job.
  settings.jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 1024u));
  SimulateOutput output;
  // Values are taken as text and read below, the same way `ludo` reads its own.
  std::string players = std::to_string(settings.players), mode = "computer", level = settings.level,
              matches = std::to_string(settings.matches), seed = std::to_string(settings.seed),
              jobs = std::to_string(settings.jobs), resumeAt;

  CLI::App app{"Plays whole matches of the board without a screen and reports their figures.", "ludo simulate"};
  auto* playersOpt = app.add_option("--players", players, "number of colours: 2, 3 or 4")->capture_default_str();
  auto* modeOpt =
      app.add_option("--mode", mode, "who plays the colours other than red: friends or computer")->capture_default_str();
  std::string seats;
  auto* seatsOpt = app.add_option("--seats", seats,
                                  "who moves red, green, blue and yellow, in place of --players and --mode: person, "
                                  "computer or - (does not play), as in person,computer,-,-")
                       ->type_name("S,S,S,S");
  app.add_option("--level", level, "the computer's level: easy, medium or hard")->capture_default_str();
  app.add_option("--matches", matches, "number of matches, 1 to 100000000")->capture_default_str();
  app.add_option("--seed", seed, "seed of the first match; match i plays with seed + i")->capture_default_str();
  app.add_option("--jobs", jobs, "matches played side by side, 1 to 1024")->capture_default_str();
  auto* eventsOpt = app.add_option(
      "--events", output.eventsPath,
      "write the event log of every match to this file (JSON Lines); - for standard output, and the summary "
      "then goes to standard error");
  app.add_flag("--json", output.json, "print the summary as one JSON object");
  auto* resumeOpt = app.add_option(
      "--resume-at", resumeAt,
      "save every match at its Nth hand-over of the dice, tear it down and resume it from the saved match in a new "
      "runtime, as a player who closes the game and continues would (N from 1); the matches play on exactly as "
      "without it");

  // CallForHelp derives from ParseError, so its handler comes first; in the other order a request
  // for help would exit with 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // exit prints the message; its own return code is dropped so that a parse error gives 2, like
    // a refused value below.
    app.exit(e);
    return 2;
  }
  // The entries are all evaluated, in order, before the first problem is looked for, so settings
  // may be partly filled when the command gives up. With --matches 0 and --jobs 0 together, just
  // the --matches refusal is shown. --resume-at and --events are checked only when given, because
  // their text is empty by default and would be refused.
  const std::string problems[] = {
      readChoice("--players", players, {"2", "3", "4"}),
      *seatsOpt ? readSeatsOption(seats, settings.seats) : "",
      *seatsOpt && (*playersOpt || *modeOpt) ? "--seats says which colours play and who moves them; it takes no --players or --mode" : "",
      readChoice("--mode", mode, {"friends", "computer"}),
      readChoice("--level", level, levels),
      readWholeNumber("--matches", matches, 1, kMaxMatches, settings.matches),
      readWholeNumber("--seed", seed, std::uint64_t{0}, UINT64_MAX, settings.seed),
      readWholeNumber("--jobs", jobs, 1, kMaxJobs, settings.jobs),
      *resumeOpt ? readWholeNumber("--resume-at", resumeAt, 1, kMaxResumeAt, settings.resumeAt) : "",
      *eventsOpt ? readNonEmpty("--events", output.eventsPath, "a file name, or - for standard output") : "",
  };
  for (const std::string& problem : problems)
    if (!problem.empty()) {
      std::cerr << "ludo simulate: " << problem << "\nRun ludo simulate --help for the options.\n";
      return 2;
    }
  // stoi cannot throw here, because readChoice let only 2, 3 or 4 through.
  settings.players = std::stoi(players);
  settings.level = level;
  settings.computer = mode == "computer";
  // The seats replace the two values just taken from the defaults of --players and --mode, so that
  // the settings agree with each other.
  if (*seatsOpt) {
    settings.players = playersOf(settings.seats).value_or(0);
    settings.computer = anyComputer(settings.seats);
  }
  // When standard error is redirected no bar is drawn, which keeps its carriage returns out of a
  // log file.
  output.progress = isatty(STDERR_FILENO) == 1;
  try {
    return runSimulateCommand(settings, output, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "ludo simulate: stopped: " << e.what() << "\n";
    return 1;
  }
}

namespace {

// Thrown from inside the run when an output can take no more, to stop the matches at once.
struct OutputFailed {
  // OutputFailed does not derive from std::exception, so the handler in simulateMain would not
  // catch it; runSimulateCommand has to.
  std::string message;
};

// Callers set errno to 0 before they write: a stream can fail without setting it, and a stale
// value would name the wrong cause.
std::string lastError() { return errno != 0 ? std::strerror(errno) : "write error"; }

}  // namespace

int runSimulateCommand(SimulationSettings settings, const SimulateOutput& output, std::ostream& out,
                       std::ostream& err) {
  // With the event log on standard output the summary goes to standard error, so that what is
  // piped on is the log alone.
  const bool eventsToOut = output.eventsPath == "-";
  std::ostream& report = eventsToOut ? err : out;
  // Holds a value only when the log goes to a named file; the events callback and the closing step
  // below rely on that.
  std::optional<rt::OutputFile> eventsFile;
  if (!output.eventsPath.empty()) {
    settings.events = true;
    if (!eventsToOut) {
      eventsFile.emplace(output.eventsPath);
      // Opened before the matches run, so an unusable path ends the command at once and not after
      // a long run.
      if (!eventsFile->open()) {
        err << "ludo simulate: the event log was not written: " << eventsFile->error() << "\n";
        return 2;
      }
    }
  }

  ProgressBar progress(output.progress);
  SimulationSummary summary = startSummary(settings);
  SimulationCallbacks callbacks;
  // Worker threads make this call, but runSimulation holds its mutex and goes in index order, so
  // addMatch needs no lock of its own.
  callbacks.result = [&](const MatchResult& r) { addMatch(summary, r); };
  if (settings.events)
    callbacks.events = [&](int, const std::string& lines) {
      if (eventsFile) {
        if (!eventsFile->write(lines)) throw OutputFailed{eventsFile->error()};
        return;
      }
      errno = 0;
      out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
      if (!out) throw OutputFailed{"cannot write to standard output: " + lastError()};
    };
  callbacks.progress = [&](int done, int total) { progress.update(done, total); };
  callbacks.started = [&](const SimulationRun& run) {
    // runSimulation starts no more threads than there are matches, hence the min: 8 jobs for 3
    // matches with 3 threads running is no shortage. Zero threads is left to the check after the
    // run.
    if (run.threads > 0 && run.threads < std::min(settings.jobs, settings.matches))
      err << "ludo simulate: only " << run.threads << " of " << settings.jobs << " threads could be started ("
          << run.reason << "); playing on " << run.threads << ".\n";
  };

  const auto start = std::chrono::steady_clock::now();
  SimulationRun run;
  try {
    // An OutputFailed thrown by the events callback arises on a worker thread. runSimulation keeps
    // the first exception, stops and joins the workers, and rethrows it here.
    run = runSimulation(settings, callbacks);
  } catch (const OutputFailed& failed) {
    progress.finish();
    err << "ludo simulate: the event log was not written: " << failed.message << "\n";
    return 2;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  progress.finish();
  if (run.threads == 0) {
    err << "ludo simulate: no thread could be started to play on (" << run.reason
        << "); no match was played. Try fewer --jobs or a higher limit of processes.\n";
    return 2;
  }
  if (eventsFile && !eventsFile->close()) {
    err << "ludo simulate: the event log was not written: " << eventsFile->error() << "\n";
    return 2;
  }
  // Buffered output may fail only when flushed, so the log is flushed and checked before any
  // summary is written.
  if (eventsToOut) {
    errno = 0;
    out.flush();
    if (!out) {
      err << "ludo simulate: the event log was not written: cannot write to standard output: " << lastError() << "\n";
      return 2;
    }
  }

  // Has to follow the last addMatch and precede both writers, which read the means and fairness it
  // fills in.
  finishSummary(summary, wall);
  errno = 0;
  if (output.json)
    report << summaryJson(summary).dump(2) << "\n";
  else
    writeSummary(report, summary);
  report.flush();
  if (!report) {
    err << "ludo simulate: the summary was not written: cannot write to standard " << (eventsToOut ? "error" : "output")
        << ": " << lastError() << "\n";
    return 2;
  }
  for (const auto& stall : summary.stalls)
    err << "ludo simulate: match " << stall.index << " (seed " << stall.seed << ") stalled: " << stall.reason << "\n";
  // Reached only when the outputs were written, so a failed output's 2 takes precedence over the 1
  // for stalled matches.
  return summary.stalled > 0 ? 1 : 0;
}

}  // namespace ludo
