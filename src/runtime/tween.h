// The tween facility: moves an object to a point or along points, then calls a method by name.
// Settings are named, as the game passes them: "position" or "path", "speed", "time",
// "easetype", "looptype", "oncomplete", "oncompletetarget".
// A move along points follows a Catmull-Rom curve through the start and every point; with a
// speed the duration is the curve's length divided by the speed. The completion runs once,
// after the last frame's contacts. An ease or a completion given by name is looked up when the
// move is asked for, and one that names nothing throws UnknownName there; settings built once for
// many moves give them found already (easeByName, SceneObject::method), so a name that finds
// nothing fails where the settings are built.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/method.h"
#include "runtime/vec.h"

namespace rt {

class SceneObject;
class MoveMemory;
struct MoveRecord;

using EaseFunction = float (*)(float);

// "oncomplete" takes the method's name, looked up on "oncompletetarget" (else the moved object)
// when the move is asked for, or the method found already; "easetype" likewise an ease's name or
// the ease found already.
using TweenValue =
    std::variant<int, float, double, std::string, Vec3, std::vector<Vec3>, SceneObject*, Method, EaseFunction>;

// An ordered list of named settings. Settings built move after move can reuse one list:
// clear() keeps the storage of every entry, so refilling it the same way allocates nothing.
class TweenArgs {
 public:
  TweenArgs() = default;
  TweenArgs(const TweenArgs& other) { *this = other; }
  TweenArgs& operator=(const TweenArgs& other);

  TweenArgs& set(std::string_view key, TweenValue value);
  // The points under `key`, emptied, to be filled in place.
  std::vector<Vec3>& points(std::string_view key);
  [[nodiscard]] const TweenValue* get(std::string_view key) const;
  // Every setting, in the order first given.
  [[nodiscard]] std::span<const std::pair<std::string, TweenValue>> settings() const {
    return {entries_.data(), used_};
  }
  void clear() { used_ = 0; }

 private:
  std::pair<std::string, TweenValue>& entry(std::string_view key);
  std::vector<std::pair<std::string, TweenValue>> entries_;
  std::size_t used_ = 0;  // the first used_ entries are the settings; the rest keep storage
};

// The ease of that name; throws UnknownName for a name the facility does not know.
[[nodiscard]] EaseFunction easeByName(std::string_view name);
[[nodiscard]] float easeOutExpo(float t);

// A polyline of dense samples along a Catmull-Rom curve through `points`, with the length
// covered at each sample. Two points give a straight line.
struct Curve {
  std::vector<Vec3> samples;
  std::vector<float> lengthAt;
  // Tells apart the curves a move memory keeps, for what is worked out once per curve; 0 for one
  // that none keeps, of which nothing is kept. A copy keeps the number.
  std::uint64_t id = 0;
  [[nodiscard]] float length() const { return lengthAt.empty() ? 0.0f : lengthAt.back(); }
  [[nodiscard]] Vec3 at(float distance) const;
  // The same, for a move that only goes forwards: `past` is the first sample past an earlier
  // distance, and becomes the first past this one.
  [[nodiscard]] Vec3 at(float distance, std::size_t& past) const;
};
[[nodiscard]] Curve catmullRom(const std::vector<Vec3>& points, int samplesPerSpan = 16);

class TweenSystem {
 public:
  // With room for the moves of a scene, taken when the scene is built. A move's curve comes from
  // `memory`, kept there for the moves that follow the same points again (a board game's moves
  // repeat); it must outlive the system.
  explicit TweenSystem(MoveMemory& memory);
  // Starts moving `target` now. Settings without a point are ignored: nothing moves. An ease or
  // a completion that names nothing throws UnknownName, and nothing moves.
  void moveTo(SceneObject& target, const TweenArgs& args);

  // Moves every tween to where it stands at `now`, the frame's time, and reports each sweep to
  // the scene's contacts. A tween's progress is the time since it was started, so one started
  // earlier in the frame stays at its start, and one started after a skipped stretch of idle
  // frames does not jump ahead.
  void advance(double now);
  // Calls the completion of every tween that reached its end in advance().
  void complete();
  // Stops every tween where its target stands; no completion is called. Not from a completion.
  void clear() { tweens_.clear(); }
  // Whether a tween reached its end and waits for complete(): asked in every frame that moves one.
  [[nodiscard]] bool anyFinished() const {
    for (const Tween& t : tweens_)
      if (t.finished) return true;
    return false;
  }
  // For a runtime stepped on a fixed clock (frame f at f * frameSeconds), with nothing else due
  // before frame `last`: the first frame from `first` to `last` in which a tween may begin or end
  // a contact, or ends. The frames before it would only move the tweens; they are left out, and
  // the tweens stand where those frames would have left them.
  [[nodiscard]] std::int64_t skipQuietFrames(std::int64_t first, std::int64_t last, double frameSeconds);
  [[nodiscard]] bool active() const { return !tweens_.empty(); }
  [[nodiscard]] std::size_t size() const { return tweens_.size(); }

 private:
  struct Tween {
    SceneObject* target;
    std::shared_ptr<const Curve> curve;
    double duration;
    double startedAt = 0;
    EaseFunction ease;
    enum class Loop { None, Loop, PingPong } loop;
    Method onComplete;
    float travelled = 0;
    Vec3 stoodAt{};        // the point of the curve at `travelled`, where this frame's way begins
    std::size_t past = 0;  // the first sample of the curve past `travelled`
    bool finished = false;
    // Under a runtime that leaves frames out: whether the move has been looked at in its first
    // frame, the record it follows (its contacts then come from the record) or whether it is
    // being recorded, and the frame it began in.
    bool looked = false, recorded = false;
    const MoveRecord* replay = nullptr;
    std::size_t nextStep = 0;  // the record's next step
    std::int64_t startFrame = 0, endedFrame = 0;
  };
  // Where a tween stands at a time: the distance along its curve, and whether it has ended.
  struct Stand {
    float distance;
    bool ends;
  };
  static Stand standAt(const Tween& t, double now);
  // About the first frame (on a clock of frameSeconds) at which `t` reaches `distance` along its
  // curve, or ends; none when its ease does not tell.
  static std::optional<std::int64_t> frameReaching(const Tween& t, float distance, double frameSeconds);
  // Moves the only tween to `to` without a sweep when its way there finds no contact; false, and
  // nothing done, when that cannot be told.
  bool movesQuietly(Tween& t, float to, bool ends);
  // Puts `t` at `to` along its curve as a frame left out would: no sweep, the contacts only take
  // the new place and end the overlaps left on the way.
  void standQuietly(Tween& t, float to, bool ends);
  // The frame a time falls on, and the time of a frame, on the clock skipQuietFrames() was given.
  [[nodiscard]] std::int64_t frameOf(double time) const;
  [[nodiscard]] double timeOf(std::int64_t frame) const { return static_cast<double>(frame) * frameSeconds_; }
  // In a lone move's first frame: follows the record of a move like it, or records this one.
  void lookForRecord(Tween& t, double now);
  // Moves a replayed move on to `now`, as its record says; false, and nothing done, when the
  // record no longer holds for it (it is then followed as any other move from there on).
  bool replays(Tween& t, double now);

  MoveMemory* memory_;
  std::vector<Tween> tweens_;
  std::vector<Tween> done_;
  std::vector<Vec3> scratch_;
  std::vector<Vec3> points_;      // the points of the move being started
  bool leavesFramesOut_ = false;  // skipQuietFrames() has been asked
  double frameSeconds_ = 0;       // and the frame it was given
};

}  // namespace rt
