// The event log's lines from the match's own events, each stamped with the game time at which
// the match published it.
#include "sim/match_recorder.h"

#include <algorithm>

#include "match/board_tables.h"
#include "match/game_script.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"

namespace ludo {

// Counts what happens in a match and, when there is a listener, builds an event for each happening
// and hands it over through emit. attach subscribes to the log and to scene starts; each scene
// start then runs bind, which finds the game and registers this object as its observer. The
// handlers raise their counts before they test for a listener, so the figures do not depend on
// one. Captures are held back and go out ahead of the next event of whatever kind, a log line
// included.
MatchRecorder::MatchRecorder(MatchInfo info, Listener listener)
    : info_(std::move(info)), listener_(std::move(listener)) {
  // The match's end copies its finishing order here; the room for it is made beforehand.
  winners_.reserve(4);
}

void MatchRecorder::attach(rt::Runtime& runtime) {
  runtime_ = &runtime;
  runtime.log().addSink([this](std::string_view line) { onLog(line); });
  runtime.onSceneStarted([this](rt::Scene& scene) { bind(scene); });
}

void MatchRecorder::detach() {
  // From here now() gives 0; the figures and any held captures stay.
  runtime_ = nullptr;
  game_ = nullptr;
}

double MatchRecorder::now() const {
  if (!runtime_) return 0;
  return runtime_->time() - sceneStart_;
}

void MatchRecorder::emit(MatchEvent& event) {
  // Held captures go first, stamped with the time of this call. writeCaptures comes back through
  // emit for each one, and ends because it empties the list beforehand. Callers check the
  // listener, since calling an empty std::function throws.
  if (!captured_.empty()) writeCaptures();
  event.match = info_.index;
  event.t = now();
  listener_(event);
}

void MatchRecorder::begin() {
  if (!listener_) return;
  MatchEvent e;
  e.type = MatchEvent::Type::Start;
  e.players = info_.players;
  // Seats equal to the default count as not given and are worked out from the player count and the
  // computer flag.
  const Seats seats = info_.seats == Seats{} ? seatsFor(info_.players, info_.computer) : info_.seats;
  e.mode = modeName(seats);
  if (e.mode == "seats") e.seats = seatsText(seats);
  e.level = info_.level;
  e.seed = info_.seed;
  emit(e);
}

void MatchRecorder::bind(rt::Scene& scene) {
  // Null in a scene without a game, which then takes the scene's own start time. Only the ended
  // flag is reset here, so the counts run on from scene to scene.
  game_ = scene.findBehaviour<GameScript>();
  // The match's own clock, which goes on across an interruption.
  sceneStart_ = game_ ? game_->matchStartTime() : scene.startTime();
  if (game_) game_->addObserver(*this);
  ended_ = false;
}

void MatchRecorder::onLog(std::string_view line) {
  if (!listener_) return;
  MatchEvent e;
  e.type = MatchEvent::Type::Log;
  e.text = std::string(line);
  emit(e);
}

void MatchRecorder::rolled(const Rolled& r) {
  ++rolls_;
  // A 6 goes to index 5; a value outside 1 to 6 counts as a roll but for no face.
  if (r.value >= 1 && r.value <= 6) ++faces_[static_cast<std::size_t>(r.value - 1)];
  if (!listener_) return;
  MatchEvent e;
  e.type = MatchEvent::Type::Roll;
  e.colour = turnName(r.colour);
  e.value = r.value;
  emit(e);
}

void MatchRecorder::tokensOffered(const TokensOffered& o) {
  if (!listener_) return;
  MatchEvent e;
  e.type = MatchEvent::Type::Movable;
  e.colour = std::string(colourName(o.colour));
  for (int t = 0; t < kTokensPerColour; ++t)
    if (o.offered[static_cast<std::size_t>(t)]) e.names.push_back(tokenName(o.colour, t));
  emit(e);
}

void MatchRecorder::moveBegun(const MoveBegun& m) {
  ++moves_;
  if (!listener_) return;
  MatchEvent e;
  e.type = MatchEvent::Type::Move;
  e.token = tokenName(m.colour, m.token);
  e.from = m.from;
  e.to = m.to;
  emit(e);
}

void MatchRecorder::captured(const Captured& c) {
  ++captures_;
  // Only emit empties this list, and without a listener it is not called, so the list would just
  // grow.
  if (listener_) captured_.push_back(c);
}

void MatchRecorder::writeCaptures() {
  std::vector<Captured> captures;
  // Swapping before the loop leaves captured_ empty for the nested emit calls; otherwise they
  // would recurse without end.
  captures.swap(captured_);
  // Colour decides first, then token: (2,0), (1,3), (1,1) are written as (1,1), (1,3), (2,0).
  std::sort(captures.begin(), captures.end(), [](const Captured& a, const Captured& b) {
    return a.colour != b.colour ? a.colour < b.colour : a.token < b.token;
  });
  for (const Captured& c : captures) {
    MatchEvent e;
    e.type = MatchEvent::Type::Capture;
    e.token = tokenName(c.colour, c.token);
    e.from = c.from;
    emit(e);
  }
}

void MatchRecorder::handedOver(const HandedOver& h) {
  ++handOvers_;
  if (!listener_) return;
  MatchEvent e;
  e.type = MatchEvent::Type::Turn;
  e.colour = turnName(h.colour);
  emit(e);
}

void MatchRecorder::matchEnded(const MatchEnded& m) {
  // A repeated end is ignored, keeping the first time and order, until bind clears the flag.
  if (ended_) return;
  ended_ = true;
  endTime_ = now();
  winners_ = m.winners;
  if (!listener_) return;
  MatchEvent e;
  e.type = MatchEvent::Type::End;
  e.names = winners_;
  emit(e);
}

}  // namespace ludo
