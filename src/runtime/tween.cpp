// Tweens: a pure function of time over a curve, snapped to the exact end before completing.
#include "runtime/tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "runtime/move_memory.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"

namespace rt {

TweenArgs& TweenArgs::operator=(const TweenArgs& other) {
  if (this == &other) return *this;
  clear();
  for (std::size_t i = 0; i < other.used_; ++i) set(other.entries_[i].first, other.entries_[i].second);
  return *this;
}

std::pair<std::string, TweenValue>& TweenArgs::entry(std::string_view key) {
  for (std::size_t i = 0; i < used_; ++i)
    if (entries_[i].first == key) return entries_[i];
  // A setting given before the last clear() keeps its storage for when it is given again.
  for (std::size_t i = used_; i < entries_.size(); ++i)
    if (entries_[i].first == key) {
      std::swap(entries_[i], entries_[used_]);
      return entries_[used_++];
    }
  if (used_ == entries_.size()) entries_.emplace_back();
  auto& e = entries_[used_++];
  e.first.assign(key);
  return e;
}

TweenArgs& TweenArgs::set(std::string_view key, TweenValue value) {
  entry(key).second = std::move(value);
  return *this;
}

std::vector<Vec3>& TweenArgs::points(std::string_view key) {
  TweenValue& v = entry(key).second;
  if (!std::holds_alternative<std::vector<Vec3>>(v)) v.emplace<std::vector<Vec3>>();
  auto& list = std::get<std::vector<Vec3>>(v);
  list.clear();
  return list;
}

const TweenValue* TweenArgs::get(std::string_view key) const {
  for (std::size_t i = 0; i < used_; ++i)
    if (entries_[i].first == key) return &entries_[i].second;
  return nullptr;
}

float easeOutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }

namespace {

float linear(float t) { return t; }
float easeInQuad(float t) { return t * t; }
float easeOutQuad(float t) { return t * (2 - t); }
float easeInOutQuad(float t) { return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t; }
float easeInSine(float t) { return 1 - std::cos(t * std::numbers::pi_v<float> / 2); }
float easeOutSine(float t) { return std::sin(t * std::numbers::pi_v<float> / 2); }
float easeInOutSine(float t) { return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2; }
float easeInExpo(float t) { return t <= 0 ? 0 : std::exp2(10 * (t - 1)); }
float easeInOutExpo(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}

struct NamedEase {
  std::string_view name;
  EaseFunction ease;
};
constexpr std::array kEases{
    // The board's moves ask for "elastic"; it is drawn as the default ease-out, with no spring.
    NamedEase{"elastic", easeOutExpo},
    NamedEase{"linear", linear},
    NamedEase{"easeInQuad", easeInQuad},
    NamedEase{"easeOutQuad", easeOutQuad},
    NamedEase{"easeInOutQuad", easeInOutQuad},
    NamedEase{"easeInSine", easeInSine},
    NamedEase{"easeOutSine", easeOutSine},
    NamedEase{"easeInOutSine", easeInOutSine},
    NamedEase{"easeInExpo", easeInExpo},
    NamedEase{"easeOutExpo", easeOutExpo},
    NamedEase{"easeInOutExpo", easeInOutExpo},
};

std::optional<double> number(const TweenValue* v) {
  if (!v) return std::nullopt;
  if (auto* i = std::get_if<int>(v)) return *i;
  if (auto* f = std::get_if<float>(v)) return *f;
  if (auto* d = std::get_if<double>(v)) return *d;
  return std::nullopt;
}

std::string_view text(const TweenValue* v) {
  if (v)
    if (auto* s = std::get_if<std::string>(v)) return *s;
  return {};
}

Vec3 catmullRomPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2 * p1) + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (3 * p1 - p0 - 3 * p2 + p3) * t3);
}

}  // namespace

EaseFunction easeByName(std::string_view name) {
  for (auto& e : kEases)
    if (e.name == name) return e.ease;
  throw UnknownName("no ease is named \"" + std::string(name) + "\"");
}

Curve catmullRom(const std::vector<Vec3>& points, int samplesPerSpan) {
  Curve curve;
  if (points.empty()) return curve;
  const std::size_t size = points.size() == 2 ? 2 : (points.size() - 1) * static_cast<std::size_t>(samplesPerSpan) + 1;
  curve.samples.reserve(size);
  curve.lengthAt.reserve(size);
  curve.samples.push_back(points.front());
  curve.lengthAt.push_back(0);
  if (points.size() == 2) {
    curve.samples.push_back(points.back());
    curve.lengthAt.push_back(distance(points.front(), points.back()));
    return curve;
  }
  // The ends are extended by mirroring their neighbours, so the curve starts and ends on them.
  const std::size_t n = points.size();
  auto at = [&](std::ptrdiff_t i) {
    if (i < 0) return points[0] + (points[0] - points[1]);
    if (i >= static_cast<std::ptrdiff_t>(n)) return points[n - 1] + (points[n - 1] - points[n - 2]);
    return points[static_cast<std::size_t>(i)];
  };
  for (std::size_t span = 0; span + 1 < n; ++span) {
    const auto i = static_cast<std::ptrdiff_t>(span);
    const Vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    for (int k = 1; k <= samplesPerSpan; ++k) {
      const Vec3 p = k == samplesPerSpan
                         ? points[span + 1]
                         : catmullRomPoint(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(samplesPerSpan));
      curve.lengthAt.push_back(curve.lengthAt.back() + distance(curve.samples.back(), p));
      curve.samples.push_back(p);
    }
  }
  return curve;
}

Vec3 Curve::at(float d) const {
  auto past = static_cast<std::size_t>(std::upper_bound(lengthAt.begin(), lengthAt.end(), d) - lengthAt.begin());
  return at(d, past);
}

Vec3 Curve::at(float d, std::size_t& past) const {
  // The first length past d from the hint on: a move skips many samples between the frames that run.
  if (past < lengthAt.size() && lengthAt[past] <= d)
    past = static_cast<std::size_t>(
        std::upper_bound(lengthAt.begin() + static_cast<std::ptrdiff_t>(past) + 1, lengthAt.end(), d) -
        lengthAt.begin());
  if (samples.empty()) return {};
  if (d <= 0) return samples.front();
  if (d >= length()) return samples.back();
  const std::size_t i = past;
  const float span = lengthAt[i] - lengthAt[i - 1];
  const float t = span > 0 ? (d - lengthAt[i - 1]) / span : 0;
  return lerp(samples[i - 1], samples[i], t);
}

TweenSystem::TweenSystem(MoveMemory& memory) : memory_(&memory) {
  constexpr std::size_t kTweens = 16, kPoints = 64;
  tweens_.reserve(kTweens);
  done_.reserve(kTweens);
  scratch_.reserve(kPoints);
  points_.reserve(kPoints);
}

namespace {
// The settings a move reads, found in one pass over them.
struct MoveSettings {
  const TweenValue *position = nullptr, *path = nullptr, *speed = nullptr, *time = nullptr, *easetype = nullptr,
                   *looptype = nullptr, *oncomplete = nullptr, *oncompletetarget = nullptr;
};
MoveSettings moveSettings(const TweenArgs& args) {
  static constexpr std::pair<std::string_view, const TweenValue * MoveSettings::*> kNames[] = {
      {"position", &MoveSettings::position},     {"path", &MoveSettings::path},
      {"speed", &MoveSettings::speed},           {"time", &MoveSettings::time},
      {"easetype", &MoveSettings::easetype},     {"looptype", &MoveSettings::looptype},
      {"oncomplete", &MoveSettings::oncomplete}, {"oncompletetarget", &MoveSettings::oncompletetarget},
  };
  MoveSettings found;
  for (const auto& [name, value] : args.settings())
    for (const auto& [known, field] : kNames)
      if (name == known) {
        found.*field = &value;
        break;
      }
  return found;
}
}  // namespace

void TweenSystem::moveTo(SceneObject& target, const TweenArgs& args) {
  const MoveSettings given = moveSettings(args);
  points_.assign(1, target.position());
  if (given.position) {
    if (auto* v = std::get_if<Vec3>(given.position)) points_.push_back(*v);
  } else if (given.path) {
    if (auto* v = std::get_if<std::vector<Vec3>>(given.path)) points_.insert(points_.end(), v->begin(), v->end());
  }
  if (points_.size() < 2) return;

  Tween t{};
  // Names first, so that a move that names nothing starts nothing.
  if (!given.easetype)
    t.ease = easeOutExpo;
  else if (auto* found = std::get_if<EaseFunction>(given.easetype))
    t.ease = *found;
  else
    t.ease = easeByName(text(given.easetype));
  if (given.oncomplete) {
    if (auto* found = std::get_if<Method>(given.oncomplete)) {
      t.onComplete = *found;
    } else {
      SceneObject* on = &target;
      if (given.oncompletetarget)
        if (auto* o = std::get_if<SceneObject*>(given.oncompletetarget); o && *o) on = *o;
      t.onComplete = on->method(text(given.oncomplete));
    }
  }
  t.target = &target;
  t.startedAt = target.scene().runtime().time();
  t.curve = memory_->curves().get(points_);
  t.stoodAt = t.curve->at(0, t.past);
  const auto speed = number(given.speed);
  const auto time = number(given.time);
  if (speed && *speed > 0)
    t.duration = t.curve->length() / *speed;
  else
    t.duration = time ? *time : 1.0;
  const std::string_view loop = text(given.looptype);
  t.loop = loop == "loop" ? Tween::Loop::Loop : loop == "pingPong" ? Tween::Loop::PingPong : Tween::Loop::None;
  tweens_.push_back(std::move(t));
}

TweenSystem::Stand TweenSystem::standAt(const Tween& t, double now) {
  const double elapsed = now - t.startedAt;
  // Frame times are sums of 1/30 s; a move of exactly 30 frames must end on the 30th.
  double cycle = t.duration > 0 ? (elapsed + kTimeEpsilon) / t.duration : 1.0;
  bool reversed = false;
  if (t.loop != Tween::Loop::None && cycle >= 1.0) {
    const double whole = std::floor(cycle);
    reversed = t.loop == Tween::Loop::PingPong && static_cast<long long>(whole) % 2 == 1;
    cycle -= whole;
  }
  const bool ends = t.loop == Tween::Loop::None && cycle >= 1.0;
  float progress = ends ? 1.0f : t.ease(static_cast<float>(cycle));
  if (reversed) progress = 1.0f - progress;
  return {progress * t.curve->length(), ends};
}

bool TweenSystem::movesQuietly(Tween& t, float to, bool ends) {
  if (tweens_.size() != 1 || t.loop != Tween::Loop::None || !(to >= t.travelled)) return false;
  ContactArea* area = t.target->contactArea();
  ContactSystem& contacts = t.target->scene().contacts();
  // Anything else moved this frame is taken in before any sweep: the way is swept as usual.
  if (!area || contacts.pending()) return false;
  if (!(to < contacts.quietUntil(*area, *t.curve, t.travelled)) || contacts.leavingAround(to)) return false;
  standQuietly(t, to, ends);
  return true;
}

void TweenSystem::standQuietly(Tween& t, float to, bool ends) {
  const Vec3 there = t.curve->at(to, t.past);
  t.stoodAt = ends ? t.curve->samples.back() : there;
  t.travelled = to;
  t.finished = ends;
  t.target->moveAlongTween(t.stoodAt);
  t.target->scene().contacts().noteQuietMove(*t.target, to);
}

namespace {
// The part of a move's time at which its ease reaches `progress`, for the eases that say it
// plainly; a guess the caller checks against the ease itself.
std::optional<double> cycleReaching(EaseFunction ease, double progress) {
  if (!(progress >= 0)) return std::nullopt;
  if (progress >= 1) return 1.0;
  if (ease == linear) return progress;
  if (ease == easeOutExpo) return std::min(1.0, -std::log2(1 - progress) / 10);
  return std::nullopt;
}
}  // namespace

std::optional<std::int64_t> TweenSystem::frameReaching(const Tween& t, float distance, double frameSeconds) {
  const float length = t.curve->length();
  if (!(length > 0)) return std::nullopt;
  const auto cycle = cycleReaching(t.ease, static_cast<double>(distance) / length);
  if (!cycle) return std::nullopt;
  const double frames = (t.startedAt + *cycle * t.duration - kTimeEpsilon) / frameSeconds;
  if (!(frames > 0 && frames < 1e15)) return std::nullopt;
  return static_cast<std::int64_t>(std::ceil(frames));
}

std::int64_t TweenSystem::frameOf(double time) const {
  // Frame times are whole frames of the clock; rounded to the nearest against the division's error.
  return static_cast<std::int64_t>(time / frameSeconds_ + 0.5);
}

namespace {
// Tells apart the moves along one curve that take different times or eases.
std::uint64_t timingOf(double duration, EaseFunction ease) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &duration, sizeof bits);  // the browser build's library has no bit_cast
  return bits * 0x9E3779B97F4A7C15ULL ^ reinterpret_cast<std::uintptr_t>(ease);
}
}  // namespace

void TweenSystem::lookForRecord(Tween& t, double now) {
  t.looked = true;
  if (tweens_.size() != 1 || t.loop != Tween::Loop::None || !(t.duration > 0) || !std::isfinite(t.duration) ||
      !(frameSeconds_ > 0))
    return;
  ContactArea* area = t.target->contactArea();
  ContactSystem& contacts = t.target->scene().contacts();
  if (!area || contacts.pending()) return;
  t.startFrame = frameOf(t.startedAt);
  // A move started by a completion is first followed a frame after it began.
  const std::int64_t first = frameOf(now) - t.startFrame;
  const std::uint64_t timing = timingOf(t.duration, t.ease) ^ static_cast<std::uint64_t>(first);
  const MoveRecord* record = contacts.recordFor(*area, *t.curve, timing);
  t.recorded = contacts.recording();
  // It ends in the frame the record does, and not before.
  if (record && !standAt(t, timeOf(t.startFrame + record->endFrame - 1)).ends &&
      standAt(t, timeOf(t.startFrame + record->endFrame)).ends) {
    t.replay = record;
    t.nextStep = 0;
  }
}

bool TweenSystem::replays(Tween& t, double now) {
  const MoveRecord& record = *t.replay;
  ContactSystem& contacts = t.target->scene().contacts();
  const std::int64_t frame = frameOf(now);
  const std::int64_t k = frame - t.startFrame;
  const Stand stand = standAt(t, now);
  // It stands exactly where the recorded move stood in this frame and the one before, so it meets
  // what that one met; anything else, and it is followed from here as any move is. The record is
  // read only while it is kept.
  const MoveRecord::Step* step = nullptr;
  bool holds = tweens_.size() == 1 && contacts.holdsStill(*t.target->contactArea());
  if (holds) {
    if (t.nextStep < record.steps.size() && record.steps[t.nextStep].frame <= k) step = &record.steps[t.nextStep];
    holds = k <= record.endFrame && stand.ends == (k == record.endFrame) && (!step || step->frame == k);
  }
  if (holds && step)
    holds = bitsOf(stand.distance) == bitsOf(step->at) &&
            bitsOf(standAt(t, timeOf(frame - 1)).distance) == bitsOf(step->before);
  if (!holds) {
    t.replay = nullptr;
    // The frames since it last stood met nothing: it takes the place of the frame before, as a
    // left-out frame would have left it, and this frame's way is swept as usual.
    const float before = standAt(t, timeOf(frame - 1)).distance;
    if (before > t.travelled) standQuietly(t, before, false);
    return false;
  }
  // The curve itself is looked at only in a frame the record has no step for.
  t.stoodAt = stand.ends ? t.curve->samples.back() : step ? step->there : t.curve->at(stand.distance, t.past);
  t.travelled = stand.distance;
  t.finished = stand.ends;
  t.target->moveAlongTween(t.stoodAt);
  contacts.noteReplayedMove(*t.target, t.replay, step);
  if (step) ++t.nextStep;
  return true;
}

void TweenSystem::advance(double now) {
  for (Tween& t : tweens_) {
    if (t.finished) continue;
    if (leavesFramesOut_ && !t.looked) lookForRecord(t, now);
    if (t.replay && replays(t, now)) continue;
    const auto [to, ends] = standAt(t, now);
    if (t.recorded) {
      ContactSystem& contacts = t.target->scene().contacts();
      if (tweens_.size() != 1 || !contacts.recording()) {
        contacts.dropRecording();
        t.recorded = false;
      } else {
        const std::int64_t frame = frameOf(now);
        contacts.recordFrame(frame - t.startFrame, standAt(t, timeOf(frame - 1)).distance, to);
        if (ends) t.endedFrame = frame - t.startFrame;
      }
    }
    // A lone move whose way this frame keeps to a quiet stretch needs no sweep, as the frames left
    // out between those that run need none. Looked for where it is likely: the first frame of a
    // move, which hardly leaves its start, and the last, which a move ends well inside its square.
    // Only under a runtime that leaves frames out: one that runs them all sweeps every frame.
    if (leavesFramesOut_ && (t.travelled == 0 || ends) && movesQuietly(t, to, ends)) continue;

    // The way travelled this frame, from where the object was to where it is now.
    scratch_.clear();
    const Curve& curve = *t.curve;
    scratch_.push_back(t.stoodAt);
    // The samples past where it stood and short of where it stands now.
    if (to > t.travelled)
      for (std::size_t i = t.past; i < curve.samples.size() && curve.lengthAt[i] < to; ++i)
        scratch_.push_back(curve.samples[i]);
    std::size_t past = to >= t.travelled ? t.past : 0;  // a loop starts over
    const Vec3 there = curve.at(to, past);
    const Vec3 here = ends ? curve.samples.back() : there;
    scratch_.push_back(here);
    t.target->moveAlongTween(here);
    t.target->scene().contacts().noteSweep(*t.target, scratch_);
    t.travelled = to;
    t.past = past;
    t.stoodAt = here;
    t.finished = ends;
  }
}

std::int64_t TweenSystem::skipQuietFrames(std::int64_t first, std::int64_t last, double frameSeconds) {
  // One move along its way, the rest of the scene standing still: what most frames of a match
  // hold. Anything else runs frame by frame.
  leavesFramesOut_ = true;
  frameSeconds_ = frameSeconds;
  if (tweens_.size() != 1 || first >= last) return first;
  Tween& t = tweens_.front();
  if (t.finished || t.loop != Tween::Loop::None || !(t.duration > 0) || !std::isfinite(t.duration)) return first;
  ContactSystem& contacts = t.target->scene().contacts();
  // A replayed move runs only the frames its record met something in, and the one it ends in.
  if (t.replay) {
    if (contacts.holdsStill(*t.target->contactArea())) {
      const MoveRecord& record = *t.replay;
      std::int64_t next = t.startFrame + record.endFrame;
      if (t.nextStep < record.steps.size()) next = std::min(next, t.startFrame + record.steps[t.nextStep].frame);
      return std::clamp(next, first, last);
    }
    t.replay = nullptr;
  }
  const ContactArea* area = t.target->contactArea();
  const float quietUntil =
      area ? contacts.quietUntil(*t.target->contactArea(), *t.curve, t.travelled) : std::numeric_limits<float>::max();

  // The first frame whose way leaves the quiet stretch, or that ends the move: an ease only ever
  // goes forwards, so it is found by steps that double, then halve.
  std::int64_t f = first;
  float stood = t.travelled;  // where the move stands at frame f - 1
  auto search = [&](float until) {
    auto leaves = [&](std::int64_t g, float& to) {
      const Stand stand = standAt(t, static_cast<double>(g) * frameSeconds);
      to = stand.distance;
      return stand.ends || stand.distance >= until;
    };
    std::int64_t stays = first - 1;  // frame `stays` keeps to the stretch; `f` leaves it, or is `last`
    float to = 0;
    stood = t.travelled;
    f = first;
    bool fLeaves = false;
    // Where the ease says it gets there, when it can say: only the frame before it and that
    // frame are then looked at, if the arithmetic there agrees.
    if (const auto guess = frameReaching(t, until, frameSeconds); guess && *guess > first) {
      const std::int64_t before = std::min(*guess, last) - 1;
      if (leaves(before, to)) {
        f = before;
        fLeaves = true;
      } else {
        stays = before;
        stood = to;
        f = before + 1;
      }
    }
    for (std::int64_t step = 1; !fLeaves && f < last && !leaves(f, to); step *= 2) {
      stays = f;
      stood = to;
      f = std::min(last, f + step);
    }
    while (f - stays > 1) {
      const std::int64_t mid = stays + (f - stays) / 2;
      if (leaves(mid, to)) {
        f = mid;
      } else {
        stays = mid;
        stood = to;
      }
    }
  };
  search(quietUntil);
  // Never stopping where an overlap it leaves on the way might or might not have ended yet.
  while (f > first)
    if (const auto before = contacts.leavingAround(stood))
      search(*before);
    else
      break;
  if (f > first) {
    // The overlaps it leaves on the way end with the frame that runs next.
    if (t.recorded)
      contacts.recordFrame(f - t.startFrame, standAt(t, timeOf(f - 1)).distance, standAt(t, timeOf(f)).distance);
    standQuietly(t, stood, false);
  }
  return f;
}

void TweenSystem::complete() {
  if (std::none_of(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.finished; })) return;
  done_.clear();
  for (auto it = tweens_.begin(); it != tweens_.end();) {
    if (it->finished) {
      done_.push_back(std::move(*it));
      it = tweens_.erase(it);
    } else {
      ++it;
    }
  }
  // A recorded move that ended alone stands for the moves like it from now on.
  for (Tween& t : done_)
    if (t.recorded) t.target->scene().contacts().finishRecording(t.target->contactArea(), t.endedFrame);
  // A completion may start the next tween; it joins the list that is already swept clean.
  for (Tween& t : done_)
    if (t.onComplete) t.onComplete();
  done_.clear();
}

}  // namespace rt
