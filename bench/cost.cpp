// What the windowed game costs next to an empty SDL window presenting 720 x 1280 at 30 frames
// per second (bench/tools/floor_window), run side by side on one video driver: processor time
// per second while the menu waits and during a self-playing four-colour computer match, peak
// memory, and how long until the first frame is presented. Prints the ratios and the limits.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kWarmUp = 1.5;    // seconds before the processor time is counted
constexpr double kMeasured = 4.0;  // seconds it is counted for, at the least
// The floor's processor time over the counted stretch, at the least: below it one busy moment of
// the machine would decide a ratio. The stretch grows until the floor has used this much.
constexpr double kFloorCpuAtLeast = 0.1;
constexpr double kMeasuredAtMost = 120.0;

struct Cost {
  double cpuPerSecond = 0;  // processor seconds per second of the measured stretch
  double peakMb = 0;
  double firstFrameMs = -1;  // from start to the first presented frame; -1 when none was reported
  bool ran = false;
};

std::int64_t monotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Processor time of a running process, all its threads (those that have ended too), to the
// nanosecond: the kernel's clock of that process, not /proc's hundredth-of-a-second ticks.
std::optional<double> cpuSeconds(pid_t pid) {
  clockid_t clock{};
  timespec ts{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &ts) != 0) return std::nullopt;
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

Cost measure(const std::vector<std::string>& args, const fs::path& scratch, double warmUp = kWarmUp,
             double measured = kMeasured) {
  Cost cost;
  const fs::path errFile =
      scratch / (fs::path(args[0]).filename().string() + "-" + std::to_string(monotonicNs()) + ".err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const std::int64_t started = monotonicNs();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    std::cerr << "cost: cannot start " << args[0] << ": " << std::strerror(failed) << "\n";
    return cost;
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(warmUp));
  const auto cpu0 = cpuSeconds(pid);
  const std::int64_t t0 = monotonicNs();
  std::this_thread::sleep_for(std::chrono::duration<double>(measured));
  const auto cpu1 = cpuSeconds(pid);
  const std::int64_t t1 = monotonicNs();
  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);

  cost.ran = cpu0 && cpu1;
  if (cost.ran) cost.cpuPerSecond = (*cpu1 - *cpu0) / (static_cast<double>(t1 - t0) / 1e9);
  cost.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  std::ifstream err(errFile);
  for (std::string line; std::getline(err, line);)
    if (line.rfind("first-frame-monotonic-ns ", 0) == 0)
      cost.firstFrameMs = static_cast<double>(std::stoll(line.substr(25)) - started) / 1e6;
  std::error_code ec;
  fs::remove(errFile, ec);
  return cost;
}

void CostAgainstAnEmptyWindow(benchmark::State& state) {
  const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
  const fs::path floor = here / "floor_window";
  const fs::path ludo = here.parent_path() / "ludo";
  if (!fs::exists(floor) || !fs::exists(ludo)) {
    state.SkipWithError("floor_window or ludo is not built");
    return;
  }
  // Without a display every program draws through SDL's offscreen driver, asked for by name.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("LUDO_REPORT_FIRST_FRAME", "1", 1);
  const fs::path scratch = fs::temp_directory_path() / ("ludo-bench-cost-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  const std::string data = (scratch / "data").string();

  Cost empty, menu, match;
  // One short run of each first, so neither start is slowed by files not yet in the cache.
  measure({floor.string()}, scratch, 0.5, 0.1);
  measure({ludo.string(), "--data-dir", data}, scratch, 0.5, 0.1);
  double measured = kMeasured;
  for (auto _ : state) {
    empty = measure({floor.string()}, scratch, kWarmUp, measured);
    // An idle floor may take a few milliseconds a second: count long enough for it to add up.
    if (empty.ran && empty.cpuPerSecond * measured < kFloorCpuAtLeast) {
      measured = std::min(kMeasuredAtMost, 1.2 * kFloorCpuAtLeast / std::max(empty.cpuPerSecond, 1e-6));
      empty = measure({floor.string()}, scratch, kWarmUp, measured);
    }
    menu = measure({ludo.string(), "--data-dir", data}, scratch, kWarmUp, measured);
    match = measure(
        {ludo.string(), "--players", "4", "--mode", "computer", "--autoplay", "--seed", "1", "--data-dir", data},
        scratch, kWarmUp, measured);
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
  if (!empty.ran || !menu.ran || !match.ran) {
    state.SkipWithError("a program ended before it was measured (no display?)");
    return;
  }

  // A floor of no processor time at all (never seen) is taken as a microsecond a second, so a
  // ratio never divides by nothing.
  const double floorCpu = std::max(empty.cpuPerSecond, 1e-6);
  const double menuRatio = menu.cpuPerSecond / floorCpu;
  const double matchRatio = match.cpuPerSecond / floorCpu;
  const double extraMb = std::max(menu.peakMb, match.peakMb) - empty.peakMb;
  const double firstFrameLate = menu.firstFrameMs - empty.firstFrameMs;
  state.counters["floor_cpu_per_s"] = empty.cpuPerSecond;
  state.counters["measured_s"] = measured;
  if (empty.cpuPerSecond * measured < kFloorCpuAtLeast)
    std::printf("\nThe empty window used only %.1f ms of processor time in the longest stretch counted (%.0f s): the "
                "ratios below are rough.\n",
                empty.cpuPerSecond * measured * 1e3, measured);
  state.counters["menu_cpu_ratio"] = menuRatio;
  state.counters["match_cpu_ratio"] = matchRatio;
  state.counters["extra_peak_MB"] = extraMb;
  state.counters["first_frame_late_ms"] = firstFrameLate;

  const char* driver = std::getenv("SDL_VIDEODRIVER");
  std::printf("\nCost of the game next to an empty 720 x 1280 window at 30 fps (video driver: %s), processor time\n"
              "to the nanosecond over %.1f s each\n",
              driver ? driver : "default", measured);
  std::printf("  %-34s %10s %10s %14s\n", "", "cpu s/s", "peak MB", "first frame ms");
  auto row = [](const char* name, const Cost& c) {
    std::printf("  %-34s %10.4f %10.1f %14.1f\n", name, c.cpuPerSecond, c.peakMb, c.firstFrameMs);
  };
  row("empty window (floor)", empty);
  row("menu waiting for a press", menu);
  row("4-colour computer match, autoplay", match);
  auto verdict = [](bool ok) { return ok ? "within" : "OVER"; };
  std::printf("  menu processor time    %.2f x the floor's (limit 1.0): %s\n", menuRatio, verdict(menuRatio <= 1.0));
  std::printf("  match processor time   %.2f x the floor's (limit 2.0): %s\n", matchRatio, verdict(matchRatio <= 2.0));
  std::printf("  peak memory            floor + %.1f MB (limit + 15 MB): %s\n", extraMb, verdict(extraMb <= 15.0));
  std::printf("  first frame            %.1f ms after the floor's (limit 50 ms): %s\n\n", firstFrameLate,
              verdict(firstFrameLate <= 50.0));
}

}  // namespace

BENCHMARK(CostAgainstAnEmptyWindow)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_MAIN();
