// Turning what the runtime shows of a match into events, in the order they happened: every
// signal (a log line, a tween's start, a by-name call, a frame's end) first reports what changed
// before it.
#include "sim/match_observer.h"

#include "match/board_tables.h"
#include "match/game_script.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"

namespace ludo {

// Finds events by comparing: bind stores the board's state when a scene starts, and each sync
// compares the current state with it, reports the differences and stores the new state. The
// figures are counted with or without a listener, while events are built only for one. Within one
// sync the order is fixed: highlighting, token steps, dice, match end. attach connects the
// runtime's signals to sync, so changes are seen close to when they happen.
MatchObserver::MatchObserver(MatchInfo info, Listener listener)
    : info_(std::move(info)), listener_(std::move(listener)) {}

// The callbacks hold a plain pointer to this observer. Until bind has found a GameScript, sync
// returns at once.
void MatchObserver::attach(rt::Runtime& runtime) {
  runtime_ = &runtime;
  runtime.log().addSink([this](std::string_view line) { onLog(line); });
  runtime.onSceneStarted([this](rt::Scene& scene) { bind(scene); });
  runtime.onFrameEnd([this] { sync(); });
  runtime.onTweenStarted([this](rt::SceneObject&) { sync(); });
  runtime.onMethodInvoked([this](rt::Behaviour&, std::string_view) { sync(); });
}

double MatchObserver::now() const {
  if (!runtime_) return 0;
  // While the runtime has no current scene, the start time kept by bind is used instead.
  const double start = runtime_->scene() ? runtime_->scene()->startTime() : sceneStart_;
  return runtime_->time() - start;
}

// Callers check listener_ first, since calling an empty std::function throws.
void MatchObserver::emit(MatchEvent& event) {
  event.match = info_.index;
  event.t = now();
  listener_(event);
}

void MatchObserver::begin() {
  if (!listener_) return;
  MatchEvent e;
  e.type = MatchEvent::Type::Start;
  e.players = info_.players;
  e.mode = info_.computer ? "computer" : "friends";
  e.level = info_.level;
  e.seed = info_.seed;
  emit(e);
}

void MatchObserver::bind(rt::Scene& scene) {
  game_ = nullptr;
  sceneStart_ = scene.startTime();
  scene.forEach([&](rt::SceneObject& o) {
    if (!game_) game_ = o.behaviour<GameScript>();
  });
  // A scene without a GameScript leaves the figures and the ended state of the last match
  // readable, but sync then does nothing.
  if (!game_) return;
  for (int c = 0; c < kColourCount; ++c)
    for (int t = 0; t < kTokensPerColour; ++t)
      steps_[static_cast<std::size_t>(c)][static_cast<std::size_t>(t)] = game_->token(c, t).steps;
  // The steps and the dice number found now are the starting point, so the first sync doesn't
  // report them as changes. The counters are not reset and run on over several board scenes.
  dice_ = game_->selectDiceNumAnimation;
  highlightColour_ = -1;
  ended_ = false;
}

void MatchObserver::onLog(std::string_view line) {
  sync();
  if (listener_) {
    MatchEvent e;
    e.type = MatchEvent::Type::Log;
    e.text = std::string(line);
    emit(e);
  }
  // The highlighting pass follows this line within the same step of the routine.
  if (game_ && line == "Game Start") highlightColour_ = colourIndex(game_->playerTurn).value_or(-1);
}

void MatchObserver::sync() {
  if (!game_) return;
  GameScript& g = *game_;

  if (highlightColour_ >= 0) {
    const int c = highlightColour_;
    // Cleared with or without a listener, so that one "Game Start" line gives at most one report.
    highlightColour_ = -1;
    if (listener_) {
      MatchEvent e;
      e.type = MatchEvent::Type::Movable;
      e.colour = std::string(kColourNames[static_cast<std::size_t>(c)]);
      for (int t = 0; t < kTokensPerColour; ++t)
        if (g.token(c, t).border->activeInHierarchy()) e.names.push_back(tokenName(c, t));
      emit(e);
    }
  }

  for (int c = 0; c < kColourCount; ++c)
    for (int t = 0; t < kTokensPerColour; ++t) {
      // Compares with the last reported steps, so several changes between two looks become one
      // event. With 20 seen, a count of 26 is a move from 20 to 26, and a count of 0 is a capture
      // from 20.
      int& seen = steps_[static_cast<std::size_t>(c)][static_cast<std::size_t>(t)];
      const int s = g.token(c, t).steps;
      if (s == seen) continue;
      // Steps only grow by a move; a capture is the one thing that lowers them.
      const bool move = s > seen;
      (move ? moves_ : captures_) += 1;
      if (listener_) {
        MatchEvent e;
        e.type = move ? MatchEvent::Type::Move : MatchEvent::Type::Capture;
        e.token = tokenName(c, t);
        e.from = seen;
        e.to = s;
        emit(e);
      }
      seen = s;
    }

  const int d = g.selectDiceNumAnimation;
  if (d != dice_) {
    // A number that goes from 4 to 0 is a hand-over, and from 0 to 3 a roll. If it goes straight
    // from 4 to 3, both happened between two looks, and the hand-over is reported first.
    if (dice_ != 0) {
      ++handOvers_;
      if (listener_) {
        MatchEvent e;
        e.type = MatchEvent::Type::Turn;
        e.colour = g.lastRolledPlayer;
        emit(e);
      }
    }
    if (d != 0) {
      ++rolls_;
      // Face n is counted at index n - 1. A number outside 1 to 6 still counts as a roll but has
      // no face.
      if (d >= 1 && d <= 6) ++faces_[static_cast<std::size_t>(d - 1)];
      if (listener_) {
        MatchEvent e;
        e.type = MatchEvent::Type::Roll;
        e.colour = g.playerTurn;
        e.value = d;
        emit(e);
      }
    }
    dice_ = d;
  }

  // The screen can stay active over many syncs; ended_ lets the end time, the winners and the
  // event be taken only once per scene.
  if (!ended_ && g.gameCompletedScreen->activeSelf()) {
    ended_ = true;
    endTime_ = now();
    winners_ = g.winnersList;
    if (listener_) {
      MatchEvent e;
      e.type = MatchEvent::Type::End;
      e.names = winners_;
      emit(e);
    }
  }
}

}  // namespace ludo
