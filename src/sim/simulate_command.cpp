// The command line of `ludo simulate`, its progress bar and its output.
#include "sim/simulate_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "menu/main_menu_script.h"
#include "sim/simulation_summary.h"
#include "sim/simulator.h"

namespace ludo {

namespace {

// One line on the terminal, redrawn in place: matches done, rate, time left.
class ProgressBar {
 public:
  explicit ProgressBar(bool shown) : shown_(shown), start_(std::chrono::steady_clock::now()) {}

  void update(int done, int total) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    if (done < total && now - lastDrawn_ < std::chrono::milliseconds(100)) return;
    lastDrawn_ = now;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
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

int simulateMain(int argc, char** argv) {
  // Skip the program's own name, so that CLI11 sees "simulate" as the command's name.
  if (argc >= 2 && std::strcmp(argv[1], "simulate") == 0) {
    --argc;
    ++argv;
  }

  SimulationSettings settings;
  std::vector<std::string> levels;
  for (const auto& level : MainMenuScript::kLevels) levels.emplace_back(level.name);
  settings.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::string mode = "computer";
  SimulateOutput output;

  CLI::App app{"Plays whole matches of the board without a screen and reports their figures.", "ludo simulate"};
  app.add_option("--players", settings.players, "number of colours")
      ->check(CLI::IsMember({2, 3, 4}))
      ->capture_default_str();
  app.add_option("--mode", mode, "who plays the colours other than red")
      ->check(CLI::IsMember({"friends", "computer"}))
      ->capture_default_str();
  app.add_option("--level", settings.level, "the computer's level")
      ->check(CLI::IsMember(levels))
      ->capture_default_str();
  app.add_option("--matches", settings.matches, "number of matches")
      ->check(CLI::Range(1, 100'000'000))
      ->capture_default_str();
  app.add_option("--seed", settings.seed, "seed of the first match; match i plays with seed + i")
      ->capture_default_str();
  app.add_option("--jobs", settings.jobs, "matches played side by side")
      ->check(CLI::Range(1, 1024))
      ->capture_default_str();
  app.add_option("--events", output.eventsPath, "write the event log of every match to this file (JSON Lines)");
  app.add_flag("--json", output.json, "print the summary as one JSON object");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }
  settings.computer = mode == "computer";
  output.progress = isatty(STDERR_FILENO) == 1;
  return runSimulateCommand(settings, output, std::cout, std::cerr);
}

int runSimulateCommand(SimulationSettings settings, const SimulateOutput& output, std::ostream& out,
                       std::ostream& err) {
  std::ofstream events;
  if (!output.eventsPath.empty()) {
    events.open(output.eventsPath, std::ios::binary | std::ios::trunc);
    if (!events) {
      err << "ludo simulate: cannot write the event log to \"" << output.eventsPath << "\": " << std::strerror(errno)
          << "\n";
      return 2;
    }
    settings.events = true;
  }

  ProgressBar progress(output.progress);
  SimulationCallbacks callbacks;
  bool writeFailed = false;
  if (settings.events)
    callbacks.events = [&](int, const std::string& lines) {
      events.write(lines.data(), static_cast<std::streamsize>(lines.size()));
      if (!events) writeFailed = true;
    };
  callbacks.progress = [&](int done, int total) { progress.update(done, total); };

  const auto start = std::chrono::steady_clock::now();
  const std::vector<MatchResult> results = runSimulation(settings, callbacks);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  progress.finish();

  if (settings.events) {
    events.flush();
    if (!events || writeFailed) {
      err << "ludo simulate: writing the event log to \"" << output.eventsPath << "\" failed.\n";
      writeFailed = true;
    }
  }

  const SimulationSummary summary = summarize(settings, results, wall);
  if (output.json)
    out << summaryJson(summary).dump(2) << "\n";
  else
    writeSummary(out, summary);
  for (const auto& stall : summary.stalls)
    err << "ludo simulate: match " << stall.index << " (seed " << stall.seed << ") stalled: " << stall.reason << "\n";
  if (!summary.stalls.empty()) return 1;
  return writeFailed ? 2 : 0;
}

}  // namespace ludo
