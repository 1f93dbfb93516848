// How fast the game logic runs without a screen: simulated game seconds per wall second, the
// cost of one board frame, and the time from process start to the menu's first drawn frame.
// Ends with a table of the figures.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "match/game_script.h"
#include "menu/main_menu_script.h"
#include "runtime/headless/headless_runtime.h"
#include "scenes/game_scenes.h"
#include "scenes/sound_clips.h"
#include "sim/simulator.h"

#if __has_include("runtime/sdl/sdl_runtime.h")
#include "runtime/sdl/sdl_runtime.h"
#define LUDO_BENCH_SDL 1
#endif

extern char** environ;

// Every allocation of this thread, counted: the frames of a match should make none of their own.
namespace {
thread_local std::uint64_t allocations = 0;
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using ludo::GameScript;
using ludo::MatchResult;
using ludo::SimulationSettings;

double monotonicSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// --- Whole matches against the computer on one core. ---

// What one match's thread allocated, in three stretches: setting up (from the call until the
// board scene has started: runtime, settings, scene built and started), its frames (from then
// until the last frame ended: every frame run, with the automatic player and the recorder that
// act after each) and the rest (the figures handed back, the tear-down).
struct MatchAllocations {
  std::uint64_t setUp = 0, inFrames = 0, after = 0;
};

MatchResult countedMatch(const SimulationSettings& settings, int index, MatchAllocations& counted) {
  const std::uint64_t before = allocations;
  std::uint64_t started = 0, lastFrameEnd = 0;
  const MatchResult r = ludo::playMatch(settings, index, {}, [&](GameScript& game) {
    game.runtime().onFrameEnd([&lastFrameEnd] { lastFrameEnd = allocations; });
    started = allocations;
    lastFrameEnd = started;
  });
  const std::uint64_t after = allocations;
  if (started == 0) started = lastFrameEnd = after;
  counted.setUp += started - before;
  counted.inFrames += lastFrameEnd - started;
  counted.after += after - lastFrameEnd;
  return r;
}

void BM_ComputerMatch(benchmark::State& state) {
  SimulationSettings settings;
  settings.players = static_cast<int>(state.range(0));
  settings.computer = true;
  settings.level = "medium";
  settings.seed = 1;
  double gameSeconds = 0;
  std::int64_t frames = 0;
  int index = 0;
  MatchAllocations counted;
  for (auto _ : state) {
    const MatchResult r = countedMatch(settings, index++, counted);
    if (!r.finished) state.SkipWithError(("stalled: seed " + std::to_string(r.seed)).c_str());
    gameSeconds += r.gameSeconds;
    frames += r.frames;
  }
  const double matches = std::max(1, index);
  const double framesRun = static_cast<double>(std::max<std::int64_t>(1, frames));
  state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["game_s_per_match"] = benchmark::Counter(gameSeconds / matches);
  state.counters["frames_per_match"] = benchmark::Counter(static_cast<double>(frames) / matches);
  state.counters["per_frame"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_set_up"] = benchmark::Counter(static_cast<double>(counted.setUp) / matches);
  state.counters["allocs_in_frames"] = benchmark::Counter(static_cast<double>(counted.inFrames) / matches);
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(counted.inFrames) / framesRun);
  state.counters["allocs_after"] = benchmark::Counter(static_cast<double>(counted.after) / matches);
}
// The fastest of the runs: of a rate, the best one; of a time, the slowest.
double largest(const std::vector<double>& values) {
  return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}
// On a machine others share, a run now and then takes far longer than the code needs: the table
// gives the median of five runs, and the best beside it.
BENCHMARK(BM_ComputerMatch)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->ComputeStatistics("max", largest);

// --- What every match costs before and after its frames. ---

// A match given no game time at all: the runtime is made, the board scene built and started,
// the match given up at once, its figures handed back and everything torn down.
void BM_MatchSetUpAndTearDown(benchmark::State& state) {
  SimulationSettings settings;
  settings.players = 4;
  settings.computer = true;
  settings.level = "medium";
  settings.maxGameSeconds = 0;
  int index = 0;
  MatchAllocations counted;
  for (auto _ : state) {
    const MatchResult r = countedMatch(settings, index++, counted);
    if (r.frames != 0) state.SkipWithError("a frame was run");
  }
  const double matches = std::max(1, index);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(counted.setUp + counted.after) / matches);
}
BENCHMARK(BM_MatchSetUpAndTearDown)->Unit(benchmark::kMicrosecond)->UseRealTime();

// --- The same side by side: the rate should grow with the jobs up to the cores. ---

void BM_ComputerMatchesWithJobs(benchmark::State& state) {
  SimulationSettings settings;
  settings.players = 4;
  settings.computer = true;
  settings.level = "medium";
  settings.jobs = static_cast<int>(state.range(0));
  settings.matches = 16 * settings.jobs;
  double gameSeconds = 0;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    settings.seed = seed;
    seed += static_cast<std::uint64_t>(settings.matches);
    ludo::SimulationCallbacks callbacks;
    callbacks.result = [&](const MatchResult& r) { gameSeconds += r.gameSeconds; };
    (void)ludo::runSimulation(settings, callbacks);
  }
  state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

void jobCounts(benchmark::internal::Benchmark* b) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int j = 1; j < cores; j *= 2) b->Arg(j);
  b->Arg(cores);
}
BENCHMARK(BM_ComputerMatchesWithJobs)->Apply(jobCounts)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// --- One frame of the board scene. ---

// A four-colour match with friends: handing the dice on starts no routine, so the frames
// measured hold only what the frame itself does.
struct Board {
  static rt::HeadlessRuntime::Options options() {
    rt::HeadlessRuntime::Options o;
    o.seed = 5;
    o.keepLog = false;
    return o;
  }
  Board() : headless(ludo::gameScenes(), options()) {
    ludo::MainMenuScript::chooseMatch(headless.runtime(), 4, false, "medium");
    headless.load(ludo::kBoardScene);
    headless.scene().forEach([&](rt::SceneObject& o) {
      if (!game) game = o.behaviour<GameScript>();
    });
  }
  // Red's first token on its start square with a six to play: a move of six squares.
  void prepareMove() {
    GameScript& g = *game;
    ludo::TokenSlot& token = g.token(ludo::Colour::Red, 0);
    token.steps = 1;
    token.player->setPosition(g.colour(ludo::Colour::Red).movementBlocks[0]->position());
    g.playerTurn = "RED";
    g.selectDiceNumAnimation = 6;
    headless.step();
  }
  rt::HeadlessRuntime headless;
  GameScript* game = nullptr;
};

void BM_BoardFrameTokenMoving(benchmark::State& state) {
  Board board;
  std::int64_t frames = 0, moving = 0;
  std::uint64_t allocated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    board.prepareMove();
    state.ResumeTiming();
    board.game->redPlayerI_UI();
    while (board.headless.scene().tweens().active()) {
      const std::uint64_t before = allocations;
      board.headless.step();
      ++frames;
      // The last frame hands the dice on, which is the match's own doing.
      if (board.headless.scene().tweens().active()) {
        ++moving;
        allocated += allocations - before;
      }
    }
  }
  state.counters["per_frame"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(std::max<std::int64_t>(1, moving)));
}
BENCHMARK(BM_BoardFrameTokenMoving)->Unit(benchmark::kMicrosecond);

void BM_BoardFrameNothingMoving(benchmark::State& state) {
  Board board;
  const std::uint64_t before = allocations;
  std::int64_t frames = 0;
  for (auto _ : state) {
    board.headless.step();
    ++frames;
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations - before) /
                                                          static_cast<double>(std::max<std::int64_t>(1, frames)));
}
BENCHMARK(BM_BoardFrameNothingMoving)->Unit(benchmark::kNanosecond);

// --- Process start to the menu's first drawn frame, offscreen. ---

#ifdef LUDO_BENCH_SDL
constexpr const char* kProbeFlag = "--first-menu-frame-probe";

// Notes the moment of its first drawing (the scene is drawn beneath it in the same frame),
// then ends the game.
class FirstFrameProbe final : public rt::sdl::Overlay {
 public:
  explicit FirstFrameProbe(rt::Runtime& runtime) : runtime_(&runtime) {}
  void draw(rt::sdl::Painter&, rt::sdl::TextCache&, double) override {
    if (drawnAt_ > 0) return;
    drawnAt_ = monotonicSeconds();
    runtime_->quit();
  }
  bool press(rt::Vec2) override { return false; }
  [[nodiscard]] std::uint64_t version() const override { return 0; }
  [[nodiscard]] double drawnAt() const { return drawnAt_; }

 private:
  rt::Runtime* runtime_;
  double drawnAt_ = 0;
};

int probeFirstMenuFrame() {
  rt::sdl::SdlRuntime::Options options;
  char dataDir[] = "/tmp/ludo-bench-XXXXXX";
  if (mkdtemp(dataDir)) options.dataDir = dataDir;
  options.artist = &ludo::gameArtist();
  // As the game does: the clips are made while the window opens.
  std::thread clipMaker(ludo::prepareClips);
  rt::sdl::SdlRuntime sdl(ludo::gameScenes(), options);
  clipMaker.join();
  if (!sdl.ok()) {
    std::fprintf(stderr, "no window: %s\n", sdl.error().c_str());
    return 1;
  }
  FirstFrameProbe probe(sdl.runtime());
  sdl.addOverlay(&probe);
  sdl.run(ludo::kMainMenuScene);
  std::error_code ignored;
  std::filesystem::remove_all(options.dataDir, ignored);
  std::printf("%.9f\n", probe.drawnAt());
  return probe.drawnAt() > 0 ? 0 : 1;
}

void BM_ProcessStartToFirstMenuFrame(benchmark::State& state) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("SDL_VIDEODRIVER=", 0) != 0 &&
        std::string_view(*e).rfind("SDL_AUDIODRIVER=", 0) != 0)
      env.emplace_back(*e);
  env.emplace_back("SDL_VIDEODRIVER=offscreen");
  env.emplace_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = "/proc/self/exe", flag = kProbeFlag;
  char* argv[] = {self.data(), flag.data(), nullptr};

  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) {
      state.SkipWithError("pipe failed");
      break;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const double started = monotonicSeconds();
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buf[128];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    const double drawn = std::atof(text.c_str());
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || drawn <= started) {
      state.SkipWithError("the game did not draw its menu offscreen");
      break;
    }
    state.SetIterationTime(drawn - started);
  }
}
BENCHMARK(BM_ProcessStartToFirstMenuFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
#endif

// --- The closing table. ---

class TableReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions, each benchmark's median stands for it; otherwise its one run.
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "max")
        best_[r.run_name.str()] = counter(r, "game_s_per_s");
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (r.run_type != Run::RT_Iteration && !median) continue;
      const std::string name = r.run_name.str();
      auto same = std::find_if(runs_.begin(), runs_.end(), [&](const Run& k) { return k.run_name.str() == name; });
      if (same == runs_.end())
        runs_.push_back(r);
      else if (median)
        *same = r;
    }
  }

  void printTable() const {
    printMatches();
    std::printf("\n%-58s %s\n", "figure", "value");
    std::printf("%s\n", std::string(90, '-').c_str());
    for (const Run& r : runs_) {
      const std::string name = r.benchmark_name();
      char value[256];
      std::string figure;
      if (name.rfind("BM_ComputerMatchesWithJobs/", 0) == 0) {
        figure = "4-colour computer matches, jobs " + name.substr(27, name.find('/', 27) - 27);
        std::snprintf(value, sizeof value, "%.0f game s per wall s", counter(r, "game_s_per_s"));
      } else if (name.rfind("BM_MatchSetUpAndTearDown", 0) == 0) {
        figure = "a 4-colour match's set-up and tear-down, no frame run";
        std::snprintf(value, sizeof value, "%.1f us, %.0f allocations", r.GetAdjustedRealTime(), counter(r, "allocs"));
      } else if (name.rfind("BM_BoardFrameTokenMoving", 0) == 0) {
        figure = "board frame while a token moves";
        std::snprintf(value, sizeof value, "%.2f us, %.2f allocations", counter(r, "per_frame") * 1e6,
                      counter(r, "allocs_per_frame"));
      } else if (name.rfind("BM_BoardFrameNothingMoving", 0) == 0) {
        figure = "board frame while nothing moves";
        std::snprintf(value, sizeof value, "%.0f ns, %.2f allocations", r.GetAdjustedRealTime(),
                      counter(r, "allocs_per_frame"));
      } else if (name.rfind("BM_ProcessStartToFirstMenuFrame", 0) == 0) {
        figure = "process start to the menu's first drawn frame (offscreen)";
        std::snprintf(value, sizeof value, "%.1f ms", r.GetAdjustedRealTime());
      } else {
        continue;
      }
      std::printf("%-58s %s\n", figure.c_str(), value);
    }
  }

 private:
  static double counter(const Run& r, const char* key) {
    auto it = r.counters.find(key);
    return it == r.counters.end() ? 0.0 : it->second.value;
  }

  // One line per colour count: the rate, what a match and a frame take, and what they allocate.
  void printMatches() const {
    bool any = false;
    std::int64_t runs = 1;
    for (const Run& r : runs_) {
      if (r.benchmark_name().rfind("BM_ComputerMatch/", 0) != 0) continue;
      runs = std::max(runs, r.repetitions);
      const std::string name = r.run_name.str();
      if (!any) {
        std::printf("\nComputer matches (medium), one after another on one core\n");
        std::printf("%-8s %12s %12s %9s %8s %8s %9s | %-30s %9s\n", "", "game s", "game s", "wall ms", "game s",
                    "frames", "us per", "allocations per match", "allocs");
        std::printf("%-8s %12s %12s %9s %8s %8s %9s | %9s %10s %9s %9s\n", "colours", "per wall s", "best run",
                    "per match", "a match", "run", "frame run", "set-up", "in frames", "after", "per frame");
        std::printf("%s\n", std::string(115, '-').c_str());
        any = true;
      }
      const auto best = best_.find(name);
      const double rate = counter(r, "game_s_per_s");
      std::printf("%-8s %12.0f %12.0f %9.3f %8.0f %8.0f %9.3f | %9.0f %10.0f %9.0f %9.3f\n",
                  r.benchmark_name().substr(17, 1).c_str(), rate, best == best_.end() ? rate : best->second,
                  r.GetAdjustedRealTime(), counter(r, "game_s_per_match"), counter(r, "frames_per_match"),
                  counter(r, "per_frame") * 1e6, counter(r, "allocs_set_up"), counter(r, "allocs_in_frames"),
                  counter(r, "allocs_after"), counter(r, "allocs_per_frame"));
    }
    if (!any) return;
    if (runs > 1)
      std::printf("Each figure is the median of %lld runs, and the best run's rate is beside it.\n",
                  static_cast<long long>(runs));
    std::printf(
        "Wall time per match includes its set-up and tear-down; a frame run is one the headless runtime\n"
        "actually ran (frames in which nothing can happen are left out), so us per frame run is the match's\n"
        "wall time over them. Allocations are calls of operator new on the match's thread: set-up from the\n"
        "call until the board scene has started, in frames from then until its last frame ended (the\n"
        "automatic player and the recorder included), after for the figures handed back and the tear-down;\n"
        "per frame is in frames over frames run.\n");
  }

  std::vector<Run> runs_;
  // By run name, for benchmarks run more than once: the best run's rate.
  std::map<std::string, double> best_;
};

}  // namespace

int main(int argc, char** argv) {
#ifdef LUDO_BENCH_SDL
  if (argc >= 2 && std::string(argv[1]) == kProbeFlag) return probeFirstMenuFrame();
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printTable();
  benchmark::Shutdown();
  return 0;
}
