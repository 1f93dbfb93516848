// Contact detection between contact areas. A moving area is swept along the way it travelled
// this frame, so a fast move never skips an area; a direct position set is a jump and counts
// only where it lands. Areas already overlapping when the scene starts have not begun to.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/vec.h"

namespace rt {

class SceneObject;
struct Curve;

struct ContactShape {
  enum class Kind { Circle, Rect };
  Kind kind = Kind::Circle;
  float radius = 0;    // Circle
  float w = 0, h = 0;  // Rect, centred on the object
  static ContactShape circle(float r) { return {Kind::Circle, r, 0, 0}; }
  static ContactShape rect(float w, float h) { return {Kind::Rect, 0, w, h}; }
};

class ContactArea {
 public:
  ContactArea(SceneObject& owner, ContactShape shape) : owner_(&owner), shape_(shape) {}
  [[nodiscard]] SceneObject& owner() const { return *owner_; }
  [[nodiscard]] const ContactShape& shape() const { return shape_; }

 private:
  friend class ContactSystem;
  SceneObject* owner_;
  ContactShape shape_;
  std::vector<ContactArea*> overlapping_;
  // The centre in the world, kept current by the system: every move of an object is a sweep or
  // a jump reported to it, and each delivery first takes the new centres of what moved.
  Vec3 lastCentre_{};
  std::size_t slot_ = 0;  // its place in the system's list of areas
  // The cells of the system's grid its extent covers (none while it is not in the grid), or
  // `everywhere_` when they are too many to list.
  int cellX0_ = 0, cellY0_ = 0, cellX1_ = -1, cellY1_ = -1;
  bool everywhere_ = false;
  std::uint32_t seen_ = 0;  // the last look-up that met it
};

class ContactSystem {
 public:
  void add(ContactArea& area);
  void remove(ContactArea& area);

  // The tween facility reports the way an object travelled this frame, start to end.
  void noteSweep(SceneObject& mover, const std::vector<Vec3>& path);
  // A direct position set of `mover` (its descendants' areas move with it).
  void noteJump(SceneObject& mover);

  // Takes every overlap that exists now as already begun (scene start).
  void captureBaseline();
  // Delivers every contact that began during this frame's movement, in the order met.
  void deliver();
  [[nodiscard]] bool pending() const { return sweepsNoted_ != 0 || !jumps_.empty(); }

  // How far along `curve`, from `from` on, `mover` can travel with no sweep of it beginning or
  // ending an overlap, while nothing else moves: every stretch up to there keeps a clear margin
  // from the edge of every shown area, inside those it overlaps and outside the others. `from`
  // itself when it cannot tell (its own children carry areas, or it overlaps a hidden one).
  [[nodiscard]] float quietUntil(ContactArea& mover, const Curve& curve, float from);
  // A move of `mover` on which no overlap begins or ends: the centres are brought up to date
  // without a sweep.
  void noteQuietMove(SceneObject& mover) { refreshCentres(mover); }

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
  // An area's extent around its last centre, kept in one array beside the areas so that a
  // sweep passes over the far ones without touching them.
  struct Extent {
    float x0, y0, x1, y1;
  };
  // Grows `box` to hold `p` and `by` around it.
  static void widen(Extent& box, Vec3 p, float by);
  void sweep(ContactArea& mover, const std::vector<Vec3>& path);
  // Every area whose extent meets `reach`, in the order of the list of areas.
  void near(const Extent& reach, std::vector<ContactArea*>& out);
  // The same for a reach of `mover`, taken from the areas kept near its way when they cover it.
  void nearMover(const ContactArea& mover, const Extent& reach, std::vector<ContactArea*>& out);
  [[nodiscard]] bool aroundCovers(const ContactArea& mover, const Extent& reach) const;
  void keepAround(const ContactArea& mover, const Extent& reach);
  void place(ContactArea& area);
  void unplace(ContactArea& area);
  void refreshCentres(SceneObject& moved);
  void setCentre(ContactArea& area, Vec3 centre);
  void land(ContactArea& mover);
  static void begin(ContactArea& a, ContactArea& b);
  static void end(ContactArea& a, ContactArea& b);

  std::vector<ContactArea*> areas_;
  std::vector<Extent> extents_;  // extents_[i] belongs to areas_[i]
  // A coarse grid of square cells over the scene, hashed into buckets: each area is listed in
  // the bucket of every cell its extent covers, so a move looks only at the areas near its way.
  static constexpr float kCell = 64;
  static constexpr std::size_t kBuckets = 256;
  std::array<std::vector<ContactArea*>, kBuckets> buckets_;
  std::vector<ContactArea*> everywhere_;  // areas too large for the grid
  std::uint32_t lookups_ = 0;
  std::vector<ContactArea*> near_;
  // The areas near the way a mover has still to go, kept while no other area moves, comes or
  // goes: a move looks them up once, and each of its frames only picks from them.
  std::uint64_t layout_ = 0;  // moves on with every such change
  const ContactArea* aroundMover_ = nullptr;
  std::uint64_t aroundLayout_ = 0;
  Extent aroundReach_{};
  struct Kept {
    Extent extent;  // as it was kept: no other area has moved since
    ContactArea* area;
  };
  std::vector<Kept> around_;
  // What a look along the way needs of each area near it.
  struct Look {
    const ContactShape* shape;
    Vec3 centre;
    bool inside;
  };
  std::vector<Look> looks_;
  // The first sweepsNoted_ are this frame's; the rest keep their storage for later frames.
  std::vector<Sweep> sweeps_;
  std::size_t sweepsNoted_ = 0;
  std::vector<SceneObject*> jumps_;
  // Storage reused frame after frame, so a frame allocates nothing.
  std::vector<SceneObject*> landing_;
  std::vector<SceneObject*> stack_;
  std::vector<Event> events_;
};

// True when two areas at the given centres overlap.
[[nodiscard]] bool overlaps(const ContactShape& a, Vec3 ca, const ContactShape& b, Vec3 cb);

}  // namespace rt
