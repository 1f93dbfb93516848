// `ludo simulate` once its options are read: its progress bar and its output.
#include "sim/simulate_command.h"


#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "runtime/output_file.h"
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

namespace {

// Thrown from inside the run when an output can take no more, to stop the matches at once.
struct OutputFailed {
  std::string message;
};

std::string lastError() { return errno != 0 ? std::strerror(errno) : "write error"; }

}  // namespace

int runSimulateCommand(SimulationSettings settings, const SimulateOutput& output, std::ostream& out,
                       std::ostream& err) {
  // With the event log on standard output the summary goes to standard error, so that what is
  // piped on is the log alone.
  const bool eventsToOut = output.eventsPath == "-";
  std::ostream& report = eventsToOut ? err : out;
  std::optional<rt::OutputFile> eventsFile;
  if (!output.eventsPath.empty()) {
    settings.events = true;
    if (!eventsToOut) {
      eventsFile.emplace(output.eventsPath);
      if (!eventsFile->open()) {
        err << "ludo simulate: the event log was not written: " << eventsFile->error() << "\n";
        return 2;
      }
    }
  }

  ProgressBar progress(output.progress);
  SimulationSummary summary = startSummary(settings);
  SimulationCallbacks callbacks;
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
    if (run.threads > 0 && run.threads < std::min(settings.jobs, settings.matches))
      err << "ludo simulate: only " << run.threads << " of " << settings.jobs << " threads could be started ("
          << run.reason << "); playing on " << run.threads << ".\n";
  };

  const auto start = std::chrono::steady_clock::now();
  SimulationRun run;
  try {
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
  if (eventsToOut) {
    errno = 0;
    out.flush();
    if (!out) {
      err << "ludo simulate: the event log was not written: cannot write to standard output: " << lastError() << "\n";
      return 2;
    }
  }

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
  return summary.stalled > 0 ? 1 : 0;
}

}  // namespace ludo
