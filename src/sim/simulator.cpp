// The simulator's loop: one headless runtime per match, skipping idle time, the automatic
// player for every person's colour, and a writer that keeps the event logs in index order.
#include "sim/simulator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "menu/main_menu_script.h"
#include "runtime/headless/headless_runtime.h"
#include "scenes/game_scenes.h"
#include "sim/autoplayer.h"

namespace ludo {

MatchResult playMatch(const SimulationSettings& settings, int index, const MatchRecorder::Listener& listener) {
  return playMatch(settings, index, listener, {});
}

MatchResult playMatch(const SimulationSettings& settings, int index, const MatchRecorder::Listener& listener,
                      const MatchHook& hook) {
  const std::uint64_t seed = settings.seed + static_cast<std::uint64_t>(index);

  // The watchers outlive the runtime that calls them.
  MatchRecorder recorder(MatchInfo{index, settings.players, settings.computer, settings.level, seed}, listener);
  AutoPlayer player(seed);
  rt::HeadlessRuntime::Options options;
  options.seed = seed;
  options.keepLog = false;
  options.skipIdle = true;
  rt::HeadlessRuntime headless(gameScenes(), options);
  // The match's own runtime's settings; the player's stored level is never read or written (the
  // runtime's store is in memory).
  MainMenuScript::chooseMatch(headless.runtime(), settings.players, settings.computer, settings.level);
  recorder.attach(headless.runtime());
  player.attach(headless.runtime());

  MatchResult result;
  result.index = index;
  result.seed = seed;
  recorder.begin();
  if (!headless.load(kBoardScene) || !recorder.game()) {
    result.stalled = true;
    result.stallReason = "the board scene did not start";
    return result;
  }
  if (hook) hook(*recorder.game());

  rt::Runtime& runtime = headless.runtime();
  // The player acts after each frame; red's first roll waits for it before any frame has run.
  player.act();
  while (!recorder.ended()) {
    if (headless.time() + rt::kTimeEpsilon >= settings.maxGameSeconds) {
      result.stalled = true;
      result.stallReason =
          "no end within " + std::to_string(static_cast<long long>(settings.maxGameSeconds)) + " game seconds";
      break;
    }
    // Nothing moves, nothing waits and nobody can press: no frame can ever change the match.
    if (runtime.idle() && !runtime.nextWake() && !player.hasChance()) {
      result.stalled = true;
      result.stallReason = "the match waits for nothing that can happen";
      break;
    }
    headless.step(settings.maxGameSeconds);
  }

  result.finished = recorder.ended();
  result.gameSeconds = recorder.ended() ? recorder.endTime() : recorder.now();
  result.rolls = recorder.rolls();
  result.faces = recorder.faces();
  result.moves = recorder.moves();
  result.captures = recorder.captures();
  result.winners = recorder.winners();
  result.frames = headless.frames();
  result.presses = player.presses();
  result.sounds = static_cast<std::int64_t>(headless.audio().plays().size());
  return result;
}

std::vector<MatchResult> runSimulation(const SimulationSettings& settings, const SimulationCallbacks& callbacks) {
  const int total = std::max(0, settings.matches);
  std::vector<MatchResult> results(static_cast<std::size_t>(total));
  const int jobs = std::clamp(settings.jobs, 1, std::max(1, total));
  const bool wantEvents = settings.events && callbacks.events;
  // Finished matches wait here until every earlier one is written; a worker does not run too
  // far ahead of the writer, so a slow match cannot make the others pile up in memory.
  const int window = 4 * jobs + 16;

  std::mutex mutex;
  std::condition_variable changed;
  std::map<int, std::string> waiting;
  int nextToWrite = 0;
  int done = 0;
  std::atomic<int> next{0};

  auto worker = [&] {
    for (;;) {
      const int i = next.fetch_add(1);
      if (i >= total) return;
      if (wantEvents) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return i < nextToWrite + window; });
      }
      std::string lines;
      MatchRecorder::Listener listener;
      if (wantEvents) listener = [&lines](const MatchEvent& e) { appendJsonLine(e, lines); };
      MatchResult result = playMatch(settings, i, listener);

      std::lock_guard lock(mutex);
      results[static_cast<std::size_t>(i)] = std::move(result);
      ++done;
      if (wantEvents) {
        waiting.emplace(i, std::move(lines));
        for (auto it = waiting.find(nextToWrite); it != waiting.end(); it = waiting.find(nextToWrite)) {
          callbacks.events(it->first, it->second);
          waiting.erase(it);
          ++nextToWrite;
        }
      }
      changed.notify_all();
    }
  };

  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(jobs));
  for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);
  {
    std::unique_lock lock(mutex);
    while (done < total) {
      changed.wait_for(lock, std::chrono::milliseconds(200));
      if (callbacks.progress) {
        const int now = done;
        lock.unlock();
        callbacks.progress(now, total);
        lock.lock();
      }
    }
  }
  for (auto& t : threads) t.join();
  if (callbacks.progress) callbacks.progress(total, total);
  return results;
}

}  // namespace ludo
