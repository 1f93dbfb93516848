// The simulator's loop: one headless runtime per match, skipping idle time, the automatic
// player for every person's colour, and a writer that keeps the event logs in index order.
#include "sim/simulator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <map>
#include <optional>
#include <variant>
#include <mutex>
#include <system_error>
#include <thread>

#include "match/game_script.h"
#include "match/match_record.h"
#include "players/autoplayer.h"
#include "runtime/move_memory.h"
#include "scenes/headless_match.h"

namespace ludo {

MatchResult playMatch(const SimulationSettings& settings, int index, const MatchRecorder::Listener& listener) {
  return playMatch(settings, index, listener, {});
}

namespace {

// Takes the match's record at its Nth hand-over, for the simulator to resume it elsewhere.
class Interrupter : public MatchObserver {
 public:
  Interrupter(int at, AutoPlayer& player) : at_(at), player_(&player) {}
  void watch(GameScript& game) {
    game_ = &game;
    game.addObserver(*this);
  }
  void handedOver(const HandedOver& h) override {
    if (++handOvers_ != at_ || !h.colour) return;
    saved_ = game_->record().text();
    // The frame goes on to its end, and the player must not act on what the new runtime redoes.
    player_->detach();
  }
  // The saved text, once; none when the match was not interrupted.
  [[nodiscard]] std::optional<std::string> take() { return std::exchange(saved_, std::nullopt); }

 private:
  int at_;
  int handOvers_ = 0;
  AutoPlayer* player_;
  GameScript* game_ = nullptr;
  std::optional<std::string> saved_;
};

}  // namespace

MatchResult playMatch(const SimulationSettings& settings, int index, const MatchRecorder::Listener& listener,
                      const MatchHook& hook, rt::MoveMemory* moves) {
  const std::uint64_t seed = settings.seed + static_cast<std::uint64_t>(index);

  // The watchers outlive the runtimes that call them; one match may run in two.
  MatchRecorder recorder(MatchInfo{index, settings.players, settings.computer, settings.level, seed, settings.seats}, listener);
  AutoPlayer player(seed);
  Interrupter interrupter(settings.resumeAt, player);
  MatchResult result;
  result.index = index;
  result.seed = seed;
  recorder.begin();

  std::optional<std::string> resumeFrom;
  for (;;) {
    std::optional<MatchRecord> resumed;
    if (resumeFrom) {
      auto read = MatchRecord::read(*resumeFrom);
      if (!std::holds_alternative<MatchRecord>(read)) {
        result.stalled = true;
        result.stallReason = "the saved match does not read back: " + std::get<std::string>(read);
        return result;
      }
      resumed = std::get<MatchRecord>(std::move(read));
    }
    // The new runtime's clock stands where the saved match's did (the match began at 0).
    const HeadlessMatch setUp{settings.seatList(), settings.level, std::move(resumed), seed, !settings.everyFrame,
                              moves};
    const std::unique_ptr<rt::HeadlessRuntime> match = headlessMatch(setUp);
    rt::HeadlessRuntime& headless = *match;
    rt::Runtime& runtime = headless.runtime();
    if (!startRun(headless.loop(), {setUp.opening(), {attaching(recorder), attaching(player)}}) ||
        !recorder.game()) {
      result.stalled = true;
      result.stallReason = "the board scene did not start";
      return result;
    }
    if (settings.resumeAt > 0) interrupter.watch(*recorder.game());
    if (hook) hook(*recorder.game());

    // The player acts after each frame; red's first roll (or the resumed hand-over) waits for it
    // before any frame has run.
    player.act();
    while (!recorder.ended()) {
      if (headless.time() + rt::kTimeEpsilon >= settings.maxGameSeconds) {
        result.stalled = true;
        result.stallReason =
            "no end within " + std::to_string(static_cast<long long>(settings.maxGameSeconds)) + " game seconds";
        break;
      }
      // Nothing waits, nothing moves and nobody can press: no frame can ever change the match.
      // A routine nearly always waits, so that is asked first, of the scene itself.
      rt::Scene* scene = runtime.scene();
      if (!(scene && scene->routines().nextWake()) && runtime.idle() && !player.hasChance()) {
        result.stalled = true;
        result.stallReason = "the match waits for nothing that can happen";
        break;
      }
      headless.step(settings.maxGameSeconds);
      if ((resumeFrom = interrupter.take())) break;
    }
    result.frames += headless.frames();
    result.sounds += headless.audio().played();
    result.gameSeconds = recorder.ended() ? recorder.endTime() : recorder.now();
    // The runtime goes now; the watchers follow the next one, if any.
    recorder.detach();
    player.detach();
    if (!resumeFrom) break;
    ++result.resumes;
  }

  result.finished = recorder.ended();
  result.rolls = recorder.rolls();
  result.faces = recorder.faces();
  result.moves = recorder.moves();
  result.captures = recorder.captures();
  result.winners = recorder.winners();
  result.presses = player.presses();
  return result;
}

SimulationRun runSimulation(const SimulationSettings& settings, const SimulationCallbacks& callbacks) {
  const int total = std::max(0, settings.matches);
  const int jobs = std::clamp(settings.jobs, 1, std::max(1, total));
  const bool wantEvents = settings.events && callbacks.events;
  // Ended matches wait here until every earlier one is handed on; a worker does not start a
  // match too far ahead of the earliest unfinished one, so a slow match cannot make the others
  // pile up in memory.
  const int window = 4 * jobs + 16;
  struct Ended {
    MatchResult result;
    std::string lines;
  };

  std::mutex mutex;
  std::condition_variable changed;
  std::map<int, Ended> waiting;
  int nextToHandOn = 0;
  bool stopped = false;
  std::exception_ptr failure;
  std::atomic<int> next{0};

  auto play = [&](int i, rt::MoveMemory& moves) {
    std::string lines;
    MatchRecorder::Listener listener;
    if (wantEvents) listener = [&lines](const MatchEvent& e) { appendJsonLine(e, lines); };
    MatchResult result = playMatch(settings, i, listener, {}, &moves);

    std::lock_guard lock(mutex);
    waiting.emplace(i, Ended{std::move(result), std::move(lines)});
    for (auto it = waiting.find(nextToHandOn); it != waiting.end(); it = waiting.find(nextToHandOn)) {
      if (callbacks.result) callbacks.result(it->second.result);
      if (wantEvents) callbacks.events(it->first, it->second.lines);
      waiting.erase(it);
      ++nextToHandOn;
    }
    changed.notify_all();
  };
  auto worker = [&] {
    // The worker's matches, one after another, each find the moves the earlier ones worked out.
    rt::MoveMemory moves;
    for (;;) {
      const int i = next.fetch_add(1);
      if (i >= total) return;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return stopped || i < nextToHandOn + window; });
        if (stopped) return;
      }
      try {
        play(i, moves);
      } catch (...) {
        std::lock_guard lock(mutex);
        if (!failure) failure = std::current_exception();
        stopped = true;
        changed.notify_all();
        return;
      }
    }
  };

  SimulationRun run;
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(jobs));
  for (int j = 0; j < jobs; ++j) {
    try {
      threads.emplace_back(worker);
    } catch (const std::system_error& e) {
      // Too many threads for the system's limits: the ones already running play every match.
      run.reason = e.what();
      break;
    }
  }
  run.threads = static_cast<int>(threads.size());
  if (callbacks.started) callbacks.started(run);
  if (threads.empty()) return run;
  {
    std::unique_lock lock(mutex);
    while (nextToHandOn < total && !stopped) {
      changed.wait_for(lock, std::chrono::milliseconds(200));
      if (callbacks.progress) {
        const int now = nextToHandOn;
        lock.unlock();
        callbacks.progress(now, total);
        lock.lock();
      }
    }
  }
  for (auto& t : threads) t.join();
  if (failure) std::rethrow_exception(failure);
  if (callbacks.progress) callbacks.progress(total, total);
  return run;
}

}  // namespace ludo
