// Contact detection between contact areas. A moving area is swept along the way it travelled
// this frame, so a fast move never skips an area; a direct position set is a jump and counts
// only where it lands. Areas already overlapping when the scene starts have not begun to.
// For a runtime that leaves out the frames in which nothing can happen, the curve of a lone move
// is planned once: where it comes near the edge of an area and where it is clearly inside one;
// the plans against fixed areas are kept for every scene with the same fixed areas. What such a
// move met while nothing else moved is recorded, frame by frame; a later move like it, among the
// same areas standing in the same places, replays the record instead of being planned and swept.
// Plans and records are kept in the runtime's move memory (see MoveMemory). The system's work is
// in four files: contacts.cpp (areas, sweeps, landings and delivery), quiet_moves.cpp (plans and
// the stretches a move needs no sweep on), replayed_moves.cpp (recording and replaying lone moves)
// and contact_geometry.h (the shapes' arithmetic).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "runtime/contact_shape.h"
#include "runtime/curve_plans.h"
#include "runtime/move_records.h"
#include "runtime/vec.h"

namespace rt {

class SceneObject;
class ContactSystem;
class MoveMemory;
struct Curve;

class ContactArea {
 public:
  ContactArea(SceneObject& owner, ContactShape shape) : owner_(&owner), shape_(shape) {}
  [[nodiscard]] SceneObject& owner() const { return *owner_; }
  [[nodiscard]] const ContactShape& shape() const { return shape_; }
  // An area that stays where it is for the scene's life (a board's squares): where a curve passes
  // near it is worked out once per curve, for every scene built the same way. One that moves
  // after all is simply taken as one that can.
  void setFixed(bool fixed);
  [[nodiscard]] bool fixed() const { return fixed_; }
  // Whether a contact system holds it (one that is cleared lets go of all its areas).
  [[nodiscard]] bool held() const { return system_ != nullptr; }

 private:
  friend class ContactSystem;
  SceneObject* owner_;
  ContactShape shape_;
  ContactSystem* system_ = nullptr;  // the system it is in, if any
  bool fixed_ = false;
  std::vector<ContactArea*> overlapping_;
  // The centre in the world, kept current by the system: every move of an object is a sweep or
  // a jump reported to it, and each delivery first takes the new centres of what moved.
  Vec3 lastCentre_{};
  std::size_t slot_ = 0;     // its place in the system's list of areas
  std::size_t fixedAt_ = 0;  // its place in the system's list of fixed areas, when it is one
  // The cells of the system's grid its extent covers (none while it is not in the grid), or
  // `everywhere_` when they are too many to list.
  int cellX0_ = 0, cellY0_ = 0, cellX1_ = -1, cellY1_ = -1;
  bool everywhere_ = false;
  std::uint32_t seen_ = 0;  // the last look-up that met it
};

class ContactSystem {
 public:
  // What it works out once for the moves like it (plans against the fixed areas, records of lone
  // moves) it keeps in `memory`, which must outlive it.
  explicit ContactSystem(MoveMemory& memory) : memory_(&memory) {}

  void add(ContactArea& area);
  void remove(ContactArea& area);
  // Lets go of every area at once, for a scene destroyed whole: each removal after it is only a
  // formality, instead of a shift of every area listed after it.
  void clear();

  // The tween facility reports the way an object travelled this frame, start to end.
  void noteSweep(SceneObject& mover, const std::vector<Vec3>& path);
  // A direct position set of `mover` (its descendants' areas move with it).
  void noteJump(SceneObject& mover);

  // Takes every overlap that exists now as already begun (scene start).
  void captureBaseline();
  // Delivers every contact that began during this frame's movement, in the order met.
  void deliver();
  [[nodiscard]] bool pending() const { return sweepsNoted_ != 0 || !jumps_.empty() || replayMover_; }

  // How far along `curve`, from `from` on, `mover` can travel while nothing else moves with no
  // sweep of it beginning an overlap, or ending one other than by leaving an area it overlaps
  // straight out: up to the next place where it comes near the edge of any area, shown or not,
  // and a sweep could find more, provided that where it stands it overlaps exactly the shown
  // areas it is clearly inside of. `from` itself when it cannot tell (its own children carry
  // areas, or it overlaps a hidden one). The overlaps it leaves on the way are kept for
  // noteQuietMove().
  [[nodiscard]] float quietUntil(ContactArea& mover, const Curve& curve, float from);
  // Where a stretch on which the mover leaves an overlap begins, when `at` lies on one: a quiet
  // move must not end there, as a sweep might end the overlap on either side of it.
  [[nodiscard]] std::optional<float> leavingAround(float at) const;
  // A move of `mover` to `at` along its curve on which no overlap begins or ends but those it
  // leaves on the way: the centres are brought up to date without a sweep, and the overlaps it
  // has left end.
  void noteQuietMove(SceneObject& mover, float at);

  // Records of lone moves. `timing` tells apart moves along one curve that take different times or
  // are first followed in a different frame of their own.
  // The record of an earlier move like the one `mover` begins now along `curve`, when it can stand
  // for it: the areas near its way stand as they stood for that one, and it starts overlapping the
  // same ones. When there is no such record, recording this move starts, when it can be recorded;
  // the frames follow.
  [[nodiscard]] const MoveRecord* recordFor(ContactArea& mover, const Curve& curve, std::uint64_t timing);
  [[nodiscard]] bool recording() const { return recording_; }
  // The frame of the move being recorded whose contacts come next, and where it stands then.
  void recordFrame(std::int64_t frame, float before, float at);
  // Keeps the record of the move of `mover` that ended in `frame`; drops one that cannot stand
  // for others.
  void finishRecording(const ContactArea* mover, std::int64_t frame);
  void dropRecording() { recording_ = false; }
  // Whether what a record stands on holds still: nothing shown or hidden, no area but the mover
  // moved, came or went, nothing jumped, since the move began.
  [[nodiscard]] bool holdsStill(const ContactArea& mover) const;
  // A frame of a replayed move: the mover takes its new place, and the step's contacts, if any,
  // begin and end in this frame's delivery, in the order recorded.
  void noteReplayedMove(SceneObject& mover, const MoveRecord* record, const MoveRecord::Step* step);

 private:
  struct Sweep {
    SceneObject* mover;
    std::vector<Vec3> path;
  };
  struct Event {
    float at;  // segment index + position on it
    bool enter;
    ContactArea* other;
  };
  // Grows `box` to hold `p` and `by` around it.
  static void widen(Extent& box, Vec3 p, float by);
  void sweep(ContactArea& mover, const std::vector<Vec3>& path);
  // Every area whose extent meets `reach`, in the order of the list of areas; `asking` may be
  // left out.
  void near(const Extent& reach, const ContactArea& asking, std::vector<ContactArea*>& out);
  // The plan of `curve` against the fixed areas, kept for every scene with the same ones.
  const CurvePlan& fixedPlan(const Curve& curve, float radius);
  // The plan against every other area, kept while none of them moves, comes or goes; `fixed` is
  // the curve's plan against the fixed ones.
  const CurvePlan& loosePlan(const ContactArea& mover, const Curve& curve, const CurvePlan& fixed);
  // Whether `mover` overlaps every shown area `plan` has it clearly inside of at `at`; counts them
  // on to `count`.
  static bool agrees(const ContactArea& mover, const CurvePlan& plan, const std::vector<ContactArea*>& named, float at,
                     std::size_t& count);
  void knowFixed();
  void place(ContactArea& area);
  void unplace(ContactArea& area);
  void refreshCentres(SceneObject& moved);
  void setCentre(ContactArea& area, Vec3 centre);
  // Lists the area in the cells of the grid its extent covers.
  void regrid(ContactArea& area);
  void land(ContactArea& mover);
  static void begin(ContactArea& a, ContactArea& b);
  static void end(ContactArea& a, ContactArea& b);

  std::vector<ContactArea*> areas_;
  // extents_[i] is areas_[i]'s extent around its last centre, kept in one array beside the areas
  // so that a sweep passes over the far ones without touching them.
  std::vector<Extent> extents_;
  // A coarse grid of square cells over the scene, hashed into buckets: each area is listed in
  // the bucket of every cell its extent covers, so a move looks only at the areas near its way.
  static constexpr float kCell = 64;
  static constexpr std::size_t kBuckets = 256;
  // Room kept from the start in each list of overlaps and each bucket, and in each list of a plan.
  static constexpr std::size_t kRoomPerList = 16;
  static constexpr std::size_t kRoomPerPlan = 256;
  std::array<std::vector<ContactArea*>, kBuckets> buckets_;
  std::vector<ContactArea*> everywhere_;  // areas too large for the grid
  std::uint32_t lookups_ = 0;
  std::vector<ContactArea*> near_;
  std::vector<ContactArea*> landingNear_;  // the areas a landing looks at
  ContactArea* misplaced_ = nullptr;       // the one area not in the cells of its extent, if any
  // The fixed areas in the order of the list of areas, and what tells their layout apart.
  friend class ContactArea;
  std::vector<ContactArea*> fixed_;
  std::vector<ContactArea*> loose_;  // and the others, in the same order
  std::uint64_t fixedLayout_ = 0;
  bool fixedKnown_ = false;
  CurvePlan scratchPlan_;  // the fixed areas' plan of a curve no plan is kept for
  MoveMemory* memory_;
  // The last plan taken from the memory's kept plans, while they keep it.
  const CurvePlan* lastFixedPlan_ = nullptr;
  std::uint64_t lastFixedCurve_ = 0, lastFixedLayout_ = 0, lastFixedKept_ = 0;
  std::uint32_t lastFixedRadius_ = 0;
  // The other areas' plan of the move being followed.
  std::uint64_t looseLayout_ = 0;  // moves on whenever an area that is not fixed moves, comes or goes
  const ContactArea* planMover_ = nullptr;
  std::uint64_t planCurve_ = 0;
  std::uint64_t planLayout_ = 0;
  CurvePlan loosePlan_;
  std::vector<ContactArea*> looseAreas_;  // the areas loosePlan_ names
  // The overlaps the last quietUntil() found left on the way.
  struct Leaving {
    ContactArea* area;
    float from, to;
  };
  std::vector<Leaving> leaving_;
  // The move being recorded or replayed, and what held when it began.
  struct Still {
    const ContactArea* mover = nullptr;
    std::uint64_t fixedLayout = 0, looseLayout = 0, shown = 0, kept = 0;
  };
  [[nodiscard]] Still stillNow(const ContactArea& mover) const;
  // Whether a move of `mover` along `curve` can be recorded or replayed; fills `overlaps` with
  // what it overlaps at its start and `around` with a fingerprint of the areas near its way.
  bool stillAround(ContactArea& mover, const Curve& curve, std::vector<std::uint32_t>& overlaps, std::uint64_t& around);
  // The areas that are not fixed near the way of the move being recorded or replayed.
  std::vector<ContactArea*> nearAreas_;
  // How a record names an area: its place in the list of fixed areas, or in nearAreas_ with
  // kLooseRef added; none for an area in neither.
  static constexpr std::uint32_t kLooseRef = 0x80000000u;
  [[nodiscard]] std::optional<std::uint32_t> recordRef(const ContactArea& area) const;
  // The key of a record for a move of `mover` that begins now, with what it overlaps in
  // startScratch_; none when the move can be neither recorded nor replayed. Ends any recording.
  [[nodiscard]] std::optional<MoveKey> recordKey(ContactArea& mover, const Curve& curve, std::uint64_t timing);
  [[nodiscard]] ContactArea& recordArea(std::uint32_t ref) const;
  void recordContact(const ContactArea& mover, const ContactArea& other, bool begins);
  Still still_;
  bool recording_ = false;
  // The move being recorded.
  std::vector<std::uint32_t> recordStart_;
  std::vector<MoveRecord::Step> recordSteps_;
  std::vector<MoveRecord::Contact> recordContacts_;
  MoveKey recordKey_{};
  const Curve* recordCurve_ = nullptr;  // the curve of the move recorded
  std::vector<std::uint32_t> startScratch_;
  // The replayed step whose contacts this frame's delivery makes.
  const MoveRecord* replaying_ = nullptr;
  const MoveRecord::Step* replayStep_ = nullptr;
  SceneObject* replayMover_ = nullptr;
  // The first sweepsNoted_ are this frame's; the rest keep their storage for later frames.
  std::vector<Sweep> sweeps_;
  std::size_t sweepsNoted_ = 0;
  std::vector<SceneObject*> jumps_;
  // Jumps before the scene's start are not noted: the starting state is taken from where
  // everything stands then.
  bool baselineTaken_ = false;
  // Storage reused frame after frame, so a frame allocates nothing.
  std::vector<SceneObject*> landing_;
  std::vector<SceneObject*> stack_;
  std::vector<Event> events_;
};

// True when two areas at the given centres overlap.
[[nodiscard]] bool overlaps(const ContactShape& a, Vec3 ca, const ContactShape& b, Vec3 cb);

}  // namespace rt
