// Swept contact detection: entries are found on each segment of the way travelled and
// delivered in the order the mover met them.
#include "runtime/contacts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/scene.h"
#include "runtime/tween.h"

namespace rt {

namespace {

Extent bounds(const ContactShape& s, Vec3 c) {
  const float hw = s.kind == ContactShape::Kind::Circle ? s.radius : s.w / 2;
  const float hh = s.kind == ContactShape::Kind::Circle ? s.radius : s.h / 2;
  return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

// The part [t0, t1] of the segment a->b (t in 0..1) on which a circle of radius r centred on
// the moving point overlaps `shape` at `c`. Empty when t0 > t1.
std::pair<float, float> overlapInterval(Vec3 a, Vec3 b, float r, const ContactShape& shape, Vec3 c) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  if (shape.kind == ContactShape::Kind::Circle) {
    const float R = r + shape.radius;
    const float fx = a.x - c.x, fy = a.y - c.y;
    const float A = dx * dx + dy * dy, B = 2 * (fx * dx + fy * dy), C = fx * fx + fy * fy - R * R;
    if (A < 1e-12f) return C < 0 ? std::pair{0.0f, 1.0f} : std::pair{1.0f, 0.0f};
    const float disc = B * B - 4 * A * C;
    if (disc <= 0) return {1.0f, 0.0f};
    const float sq = std::sqrt(disc);
    return {(-B - sq) / (2 * A), (-B + sq) / (2 * A)};
  }
  // A rectangle grown by the mover's radius; its rounded corners are not worth the cost.
  const float hw = shape.w / 2 + r, hh = shape.h / 2 + r;
  float t0 = 0, t1 = 1;
  auto slab = [&](float start, float delta, float lo, float hi) {
    if (std::fabs(delta) < 1e-12f) {
      if (start <= lo || start >= hi) t0 = 1, t1 = 0;
      return;
    }
    float u0 = (lo - start) / delta, u1 = (hi - start) / delta;
    if (u0 > u1) std::swap(u0, u1);
    t0 = std::max(t0, u0);
    t1 = std::min(t1, u1);
  };
  slab(a.x, dx, c.x - hw, c.x + hw);
  slab(a.y, dy, c.y - hh, c.y + hh);
  return {t0, t1};
}

float moverRadius(const ContactShape& s) {
  return s.kind == ContactShape::Kind::Circle ? s.radius : std::min(s.w, s.h) / 2;
}

template <class List>
bool contains(const List& v, const ContactArea* a) {
  return std::find(v.begin(), v.end(), a) != v.end();
}

// How far a stretch of a move must keep from an area's edge to count as clearly inside or
// clearly outside it: far more than the rounding of the sweep's own arithmetic.
constexpr double kClearance = 0.25;
// How much further than its own size a landing looks for areas it may overlap.
constexpr float kLandingReach = 1;

// Whether a circle of radius r moving along a->b stays clearly inside the area at `c` all the
// way (`inside`), or clearly outside it. Either way a sweep along it meets no edge of the area.
// Worked in double so that it is never less exact than the sweep it stands in for.
bool keepsClear(Vec3 a, Vec3 b, float r, const ContactShape& shape, Vec3 c, bool inside) {
  const double ax = static_cast<double>(a.x) - c.x, ay = static_cast<double>(a.y) - c.y;
  const double bx = static_cast<double>(b.x) - c.x, by = static_cast<double>(b.y) - c.y;
  if (!inside) {
    // Most areas looked at are well off to one side.
    const bool circle = shape.kind == ContactShape::Kind::Circle;
    const double hx = (circle ? shape.radius : shape.w / 2.0) + r + kClearance;
    const double hy = (circle ? shape.radius : shape.h / 2.0) + r + kClearance;
    if (std::min(ax, bx) > hx || std::max(ax, bx) < -hx || std::min(ay, by) > hy || std::max(ay, by) < -hy) return true;
  }
  if (shape.kind == ContactShape::Kind::Circle) {
    const double reach = static_cast<double>(r) + shape.radius;
    if (inside) {
      // The shrunken circle is convex: both ends inside means the whole stretch is.
      const double limit = reach - kClearance;
      return limit > 0 && ax * ax + ay * ay < limit * limit && bx * bx + by * by < limit * limit;
    }
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    const double u = len2 > 0 ? std::clamp(-(ax * dx + ay * dy) / len2, 0.0, 1.0) : 0.0;
    const double px = ax + u * dx, py = ay + u * dy, limit = reach + kClearance;
    return px * px + py * py > limit * limit;
  }
  const double hw = shape.w / 2.0 + r, hh = shape.h / 2.0 + r;
  if (inside) {
    auto in = [&](double x, double y) { return std::fabs(x) < hw - kClearance && std::fabs(y) < hh - kClearance; };
    return in(ax, ay) && in(bx, by);
  }
  // Clear of the rectangle grown by the clearance: the stretch's part within it is empty.
  double t0 = 0, t1 = 1;
  auto slab = [&](double start, double delta, double half) {
    const double lo = -half - kClearance, hi = half + kClearance;
    if (delta == 0) {
      if (start < lo || start > hi) t0 = 1, t1 = 0;
      return;
    }
    double u0 = (lo - start) / delta, u1 = (hi - start) / delta;
    if (u0 > u1) std::swap(u0, u1);
    t0 = std::max(t0, u0);
    t1 = std::min(t1, u1);
  };
  slab(ax, bx - ax, hw);
  slab(ay, by - ay, hh);
  return t0 > t1;
}

bool anyAreaBelow(const SceneObject& o) {
  for (auto& c : o.children())
    if (c->contactArea() || anyAreaBelow(*c)) return true;
  return false;
}

}  // namespace

bool overlaps(const ContactShape& a, Vec3 ca, const ContactShape& b, Vec3 cb) {
  auto [t0, t1] = overlapInterval(ca, ca, moverRadius(a), b, cb);
  return t0 <= t1 && t0 <= 0 && t1 >= 0;
}

void ContactArea::setFixed(bool fixed) {
  if (fixed_ == fixed) return;
  fixed_ = fixed;
  if (system_) {
    system_->fixedKnown_ = false;
    ++system_->looseLayout_;
  }
}

void ContactSystem::add(ContactArea& area) {
  // A scene adds its areas one by one as it is built: room for a board's worth at once.
  if (areas_.empty()) {
    areas_.reserve(kRoomPerPlan);
    extents_.reserve(kRoomPerPlan);
  }
  area.system_ = this;
  fixedKnown_ = false;
  ++looseLayout_;
  area.slot_ = areas_.size();
  areas_.push_back(&area);
  extents_.push_back({});
  // While the scene is built its areas wait for the baseline, which puts each in place once.
  if (baselineTaken_) setCentre(area, area.owner().position());
}

namespace {

// The grid cell of a coordinate; false for one too far out to be worth a cell.
bool cellOf(float v, float cell, int& out) {
  const float c = v / cell;
  if (!(c > -1e6f && c < 1e6f)) return false;
  out = static_cast<int>(std::floor(c));
  return true;
}

std::size_t bucketOf(int cx, int cy, std::size_t buckets) {
  return ((static_cast<std::uint32_t>(cx) * 73856093u) ^ (static_cast<std::uint32_t>(cy) * 19349663u)) % buckets;
}

// Cells of the grid an extent covers; false when they are too many to list one by one.
struct CellRange {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};
bool cellsOf(float x0, float y0, float x1, float y1, float cell, int most, CellRange& out) {
  if (!cellOf(x0, cell, out.x0) || !cellOf(y0, cell, out.y0) || !cellOf(x1, cell, out.x1) || !cellOf(y1, cell, out.y1))
    return false;
  return (static_cast<long long>(out.x1) - out.x0 + 1) * (static_cast<long long>(out.y1) - out.y0 + 1) <= most;
}

constexpr int kMostCellsPerArea = 16;

}  // namespace

void ContactSystem::setCentre(ContactArea& area, Vec3 centre) {
  area.lastCentre_ = centre;
  const Extent b = bounds(area.shape(), centre);
  Extent& e = extents_[area.slot_];
  if (e.x0 != b.x0 || e.y0 != b.y0 || e.x1 != b.x1 || e.y1 != b.y1) {
    if (area.fixed_)
      fixedKnown_ = false;
    else if (&area != planMover_)
      ++looseLayout_;
  }
  e = {b.x0, b.y0, b.x1, b.y1};
  // The mover being followed is put in its cells only when a look-up for another area needs it.
  if (&area == planMover_) {
    if (misplaced_ && misplaced_ != &area) regrid(*misplaced_);
    misplaced_ = &area;
    return;
  }
  regrid(area);
}

void ContactSystem::regrid(ContactArea& area) {
  if (misplaced_ == &area) misplaced_ = nullptr;
  const Extent& b = extents_[area.slot_];
  CellRange cells;
  const bool listed = cellsOf(b.x0, b.y0, b.x1, b.y1, kCell, kMostCellsPerArea, cells);
  const bool placed = area.everywhere_ || area.cellX0_ <= area.cellX1_;
  if (placed && listed == !area.everywhere_ && cells.x0 == area.cellX0_ && cells.y0 == area.cellY0_ &&
      cells.x1 == area.cellX1_ && cells.y1 == area.cellY1_)
    return;
  if (placed) unplace(area);
  place(area);
}

void ContactSystem::place(ContactArea& area) {
  const Extent& e = extents_[area.slot_];
  CellRange cells;
  if (!cellsOf(e.x0, e.y0, e.x1, e.y1, kCell, kMostCellsPerArea, cells)) {
    area.everywhere_ = true;
    everywhere_.push_back(&area);
    return;
  }
  area.everywhere_ = false;
  area.cellX0_ = cells.x0;
  area.cellY0_ = cells.y0;
  area.cellX1_ = cells.x1;
  area.cellY1_ = cells.y1;
  for (int cy = cells.y0; cy <= cells.y1; ++cy)
    for (int cx = cells.x0; cx <= cells.x1; ++cx) {
      auto& bucket = buckets_[bucketOf(cx, cy, kBuckets)];
      // A cell takes room for the areas a scene puts in it and for those that come by later at once.
      if (bucket.capacity() == 0) bucket.reserve(2 * kRoomPerList);
      bucket.push_back(&area);
    }
}

void ContactSystem::unplace(ContactArea& area) {
  auto drop = [&area](auto& list) {
    // Order within a list does not matter: look-ups put what they find in the areas' order.
    auto it = std::find(list.begin(), list.end(), &area);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  };
  if (area.everywhere_) {
    drop(everywhere_);
  } else {
    for (int cy = area.cellY0_; cy <= area.cellY1_; ++cy)
      for (int cx = area.cellX0_; cx <= area.cellX1_; ++cx) drop(buckets_[bucketOf(cx, cy, kBuckets)]);
  }
  area.everywhere_ = false;
  area.cellX0_ = 0;
  area.cellX1_ = -1;
}

void ContactSystem::near(const Extent& reach, const ContactArea& asking, std::vector<ContactArea*>& out) {
  if (misplaced_ && misplaced_ != &asking) regrid(*misplaced_);
  out.clear();
  auto meets = [&](const ContactArea* a) { return reach.meets(extents_[a->slot_]); };
  CellRange cells;
  if (!cellsOf(reach.x0, reach.y0, reach.x1, reach.y1, kCell, static_cast<int>(kBuckets), cells)) {
    // A reach across much of the scene: every area, already in order.
    for (ContactArea* a : areas_)
      if (meets(a)) out.push_back(a);
    return;
  }
  if (++lookups_ == 0) {
    for (ContactArea* a : areas_) a->seen_ = 0;
    lookups_ = 1;
  }
  auto take = [&](ContactArea* a) {
    if (a->seen_ == lookups_) return;
    a->seen_ = lookups_;
    if (meets(a)) out.push_back(a);
  };
  for (int cy = cells.y0; cy <= cells.y1; ++cy)
    for (int cx = cells.x0; cx <= cells.x1; ++cx)
      for (ContactArea* a : buckets_[bucketOf(cx, cy, kBuckets)]) take(a);
  for (ContactArea* a : everywhere_) take(a);
  // Few are near: an insertion sort.
  for (std::size_t i = 1; i < out.size(); ++i)
    for (std::size_t j = i; j > 0 && out[j]->slot_ < out[j - 1]->slot_; --j) std::swap(out[j], out[j - 1]);
}

void ContactSystem::widen(Extent& box, Vec3 p, float by) {
  box.x0 = std::min(box.x0, p.x - by);
  box.y0 = std::min(box.y0, p.y - by);
  box.x1 = std::max(box.x1, p.x + by);
  box.y1 = std::max(box.y1, p.y + by);
}

void ContactSystem::remove(ContactArea& area) {
  area.system_ = nullptr;
  fixedKnown_ = false;
  ++looseLayout_;
  if (planMover_ == &area) planMover_ = nullptr;
  if (misplaced_ == &area) misplaced_ = nullptr;
  if (area.slot_ < areas_.size() && areas_[area.slot_] == &area) {
    unplace(area);
    areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(area.slot_));
    extents_.erase(extents_.begin() + static_cast<std::ptrdiff_t>(area.slot_));
    for (std::size_t i = area.slot_; i < areas_.size(); ++i) areas_[i]->slot_ = i;
  }
  for (ContactArea* other : area.overlapping_) std::erase(other->overlapping_, &area);
  area.overlapping_.clear();
  for (std::size_t i = 0; i < sweepsNoted_; ++i)
    if (sweeps_[i].mover == &area.owner()) sweeps_[i].mover = nullptr;
  std::erase(jumps_, &area.owner());
}

void ContactSystem::clear() {
  // Each area as remove() leaves it, without taking it out of the lists one at a time.
  for (ContactArea* a : areas_) {
    a->system_ = nullptr;
    a->overlapping_.clear();
    a->everywhere_ = false;
    a->cellX0_ = 0;
    a->cellX1_ = -1;
  }
  areas_.clear();
  extents_.clear();
  for (auto& bucket : buckets_) bucket.clear();
  everywhere_.clear();
  fixed_.clear();
  loose_.clear();
  looseAreas_.clear();
  fixedKnown_ = false;
  ++looseLayout_;
  planMover_ = nullptr;
  sweepsNoted_ = 0;
  jumps_.clear();
}

void ContactSystem::noteSweep(SceneObject& mover, const std::vector<Vec3>& path) {
  for (std::size_t i = 0; i < sweepsNoted_; ++i)
    if (Sweep& s = sweeps_[i]; s.mover == &mover) {
      s.path.insert(s.path.end(), path.begin() + (path.empty() ? 0 : 1), path.end());
      return;
    }
  if (sweepsNoted_ == sweeps_.size()) sweeps_.emplace_back();
  Sweep& s = sweeps_[sweepsNoted_++];
  s.mover = &mover;
  s.path.assign(path.begin(), path.end());
}

void ContactSystem::noteJump(SceneObject& mover) {
  if (!baselineTaken_) return;
  if (std::find(jumps_.begin(), jumps_.end(), &mover) == jumps_.end()) jumps_.push_back(&mover);
}

void ContactSystem::begin(ContactArea& a, ContactArea& b) {
  a.overlapping_.push_back(&b);
  b.overlapping_.push_back(&a);
}

void ContactSystem::end(ContactArea& a, ContactArea& b) {
  std::erase(a.overlapping_, &b);
  std::erase(b.overlapping_, &a);
}

namespace {

using MoveKey = ContactSystem::MoveKey;
struct MoveKeyHash {
  std::size_t operator()(const MoveKey& k) const {
    std::uint64_t h = k.layout ^ (k.curve * 0x9E3779B97F4A7C15ULL) ^ (k.timing * 0xC2B2AE3D27D4EB4FULL) ^
                      (k.around * 0x165667B19E3779F9ULL) ^ (static_cast<std::uint64_t>(k.radius) << 23);
    h ^= h >> 31;
    return static_cast<std::size_t>(h * 0xBF58476D1CE4E5B9ULL);
  }
};

// One generation of a thread's records, in storage taken once, so that a frame never allocates
// for them: a table of a fixed size, and the records' steps, contacts and starting overlaps one
// after another.
class RecordTable {
 public:
  void reserve() {
    if (!table_.empty()) return;
    table_.resize(kSlots);
    steps_.reserve(kSteps);
    contacts_.reserve(kContacts);
    starts_.reserve(kStarts);
  }
  [[nodiscard]] const MoveRecord* find(const MoveKey& key) const {
    if (used_ == 0) return nullptr;
    for (std::size_t i = MoveKeyHash{}(key) % kSlots;; i = (i + 1) % kSlots) {
      if (!table_[i].used) return nullptr;
      if (table_[i].key == key) return &table_[i].record;
    }
  }
  [[nodiscard]] bool fits(const MoveRecord& record) const {
    return !table_.empty() && used_ < kMostRecords && steps_.size() + record.steps.size() <= kSteps &&
           contacts_.size() + record.contacts.size() <= kContacts &&
           starts_.size() + record.startOverlaps.size() <= kStarts;
  }
  // Keeps a copy of `record`, which must fit.
  const MoveRecord* add(const MoveKey& key, MoveRecord record) {
    record.steps = keep(steps_, record.steps);
    record.contacts = keep(contacts_, record.contacts);
    record.startOverlaps = keep(starts_, record.startOverlaps);
    std::size_t i = MoveKeyHash{}(key) % kSlots;
    while (table_[i].used) i = (i + 1) % kSlots;
    table_[i] = {key, record, true};
    ++used_;
    return &table_[i].record;
  }
  void clear() {
    for (Slot& slot : table_) slot.used = false;
    used_ = 0;
    steps_.clear();
    contacts_.clear();
    starts_.clear();
  }

 private:
  template <class T>
  static std::span<const T> keep(std::vector<T>& store, std::span<const T> items) {
    const std::size_t at = store.size();
    store.insert(store.end(), items.begin(), items.end());
    return {store.data() + at, items.size()};
  }
  struct Slot {
    MoveKey key{};
    MoveRecord record;
    bool used = false;
  };
  static constexpr std::size_t kSlots = 4096, kMostRecords = kSlots / 2;
  static constexpr std::size_t kSteps = 4 * kSlots, kContacts = 8 * kSlots, kStarts = kSlots;
  std::vector<Slot> table_;
  std::size_t used_ = 0;
  std::vector<MoveRecord::Step> steps_;
  std::vector<MoveRecord::Contact> contacts_;
  std::vector<std::uint32_t> starts_;
};

// This thread's records, in two generations: a record met again in the older one is copied into
// the younger, and when the younger fills up, the older is dropped and the younger takes its place.
// So the moves met often stay, in bounded room.
class MoveRecords {
 public:
  void reserve() {
    for (RecordTable& table : tables_) table.reserve();
  }
  [[nodiscard]] const MoveRecord* find(const MoveKey& key) {
    if (const MoveRecord* record = young_->find(key)) return record;
    const MoveRecord* record = old_->find(key);
    return record && young_->fits(*record) ? young_->add(key, *record) : record;
  }
  void add(const MoveKey& key, const MoveRecord& record) {
    if (find(key)) return;
    if (!young_->fits(record)) {
      std::swap(young_, old_);
      young_->clear();
      ++kept_;
      if (!young_->fits(record)) return;
    }
    young_->add(key, record);
  }
  // Moves on whenever records are dropped, so that none is followed after.
  [[nodiscard]] std::uint64_t kept() const { return kept_; }

 private:
  std::array<RecordTable, 2> tables_;
  RecordTable* young_ = &tables_[0];
  RecordTable* old_ = &tables_[1];
  std::uint64_t kept_ = 1;
};
thread_local MoveRecords moveRecords;

}  // namespace

void ContactSystem::captureBaseline() {
  for (ContactArea* a : areas_) {
    a->overlapping_.clear();
    setCentre(*a, a->owner().position());
  }
  // The storage the frames will use is taken now, with the scene: room for every area in its
  // overlaps and in each cell of the grid that holds any (a move passes over the board), and for
  // the plans of the moves.
  for (ContactArea* a : areas_) a->overlapping_.reserve(kRoomPerList);
  for (auto& bucket : buckets_)
    if (!bucket.empty()) bucket.reserve(bucket.size() + kRoomPerList);
  for (CurvePlan* plan : {&loosePlan_, &scratchPlan_}) {
    plan->edges.reserve(kRoomPerPlan);
    plan->insides.reserve(kRoomPerPlan);
  }
  for (auto* list : {&looseAreas_, &nearAreas_, &fixed_, &loose_}) list->reserve(areas_.size());
  leaving_.reserve(kRoomPerPlan);
  recordSteps_.reserve(kRoomPerPlan);
  recordContacts_.reserve(kRoomPerPlan);
  for (auto* list : {&recordStart_, &startScratch_}) list->reserve(kRoomPerList);
  for (auto* list : {&jumps_, &landing_, &stack_}) list->reserve(kRoomPerList);
  events_.reserve(kRoomPerPlan);
  // Sweeps are kept from frame to frame with the room of their ways.
  while (sweeps_.size() < kRoomPerList) sweeps_.emplace_back().path.reserve(kRoomPerPlan);
  near_.reserve(areas_.size());
  landingNear_.reserve(areas_.size());
  // Areas overlap only where their extents meet. Taken in order of their left edges, each area
  // meets only those that begin before it ends; the pairs found are then tested in the list's
  // order, as a test of every pair would take them. An extent that is not a number meets none.
  std::vector<std::pair<float, std::size_t>> byLeft;
  byLeft.reserve(areas_.size());
  for (std::size_t i = 0; i < areas_.size(); ++i)
    byLeft.emplace_back(std::isnan(extents_[i].x0) ? std::numeric_limits<float>::infinity() : extents_[i].x0, i);
  std::sort(byLeft.begin(), byLeft.end());
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t k = 0; k < byLeft.size(); ++k) {
    const Extent& a = extents_[byLeft[k].second];
    for (std::size_t l = k + 1; l < byLeft.size() && byLeft[l].first <= a.x1; ++l) {
      const Extent& b = extents_[byLeft[l].second];
      if (b.y1 < a.y0 || b.y0 > a.y1) continue;
      pairs.push_back(std::minmax(byLeft[k].second, byLeft[l].second));
    }
  }
  std::sort(pairs.begin(), pairs.end());
  for (const auto& [i, j] : pairs)
    if (overlaps(areas_[i]->shape(), areas_[i]->lastCentre_, areas_[j]->shape(), areas_[j]->lastCentre_))
      begin(*areas_[i], *areas_[j]);
  sweepsNoted_ = 0;
  jumps_.clear();
  baselineTaken_ = true;
}

namespace {
void notify(ContactArea& a, ContactArea& b) {
  // Copied: a contact handler may attach nothing here, but keep the walk safe regardless.
  for (auto& behaviour : a.owner().behaviours()) behaviour->onContact(b.owner());
  for (auto& behaviour : b.owner().behaviours()) behaviour->onContact(a.owner());
}
}  // namespace

void ContactSystem::sweep(ContactArea& mover, const std::vector<Vec3>& path) {
  if (path.size() < 2) return;
  const float r = moverRadius(mover.shape());
  Extent reach{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
               std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (Vec3 p : path) widen(reach, p, r);
  std::vector<Event>& events = events_;
  events.clear();
  // A hidden area is absent: an overlap with it ends, as a jump's landing ends it, so the area
  // counts anew once it is shown and entered again.
  // Backwards: ending an overlap takes it out of the list.
  for (std::size_t i = mover.overlapping_.size(); i-- > 0;)
    if (ContactArea& other = *mover.overlapping_[i]; !other.owner().activeInHierarchy()) {
      recordContact(mover, other, false);
      end(mover, other);
    }
  // Most areas are far from a move: only those whose extent meets its reach are looked at.
  near(reach, mover, near_);
  for (ContactArea* other : near_) {
    if (other == &mover || !other->owner().activeInHierarchy()) continue;
    const Vec3 c = other->lastCentre_;
    bool inside = contains(mover.overlapping_, other);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
      // A stretch that keeps clear of the edge, on the side the overlap says, changes nothing.
      if (keepsClear(path[i], path[i + 1], r, other->shape(), c, inside)) continue;
      auto [t0, t1] = overlapInterval(path[i], path[i + 1], r, other->shape(), c);
      const bool hits = t0 <= t1 && t1 >= 0 && t0 <= 1;
      if (!inside && hits && t0 >= 0) {
        events.push_back({static_cast<float>(i) + t0, true, other});
        inside = true;
      } else if (!inside && hits && t0 < 0 && i == 0) {
        // Overlapping at the start without having begun: the baseline took it as begun.
        inside = true;
      }
      if (inside && hits && t1 < 1) {
        events.push_back({static_cast<float>(i) + std::max(t1, 0.0f), false, other});
        inside = false;
      } else if (inside && !hits) {
        events.push_back({static_cast<float>(i), false, other});
        inside = false;
      }
    }
  }
  // In the order met, ties in the order found; an insertion sort keeps that without the
  // buffer a library stable sort would allocate, and a sweep meets only a few areas.
  for (std::size_t i = 1; i < events.size(); ++i)
    for (std::size_t j = i; j > 0 && events[j].at < events[j - 1].at; --j) std::swap(events[j], events[j - 1]);
  for (const Event& e : events) {
    if (e.enter) {
      if (contains(mover.overlapping_, e.other)) continue;
      recordContact(mover, *e.other, true);
      begin(mover, *e.other);
      notify(mover, *e.other);
    } else {
      recordContact(mover, *e.other, false);
      end(mover, *e.other);
    }
  }
}

namespace {

// Distance added on both sides of every stretch a plan marks, for the rounding of the positions
// the frames take along the curve.
constexpr float kPlanMargin = 0.01f;

// The part [u0, u1] of the segment a->b (u in 0..1) on which a circle of radius r centred on the
// moving point is within the area at `c` grown by `margin` (shrunk when negative). Empty when
// u0 > u1.
struct Span {
  double u0 = 1, u1 = 0;
  [[nodiscard]] bool empty() const { return u0 > u1; }
};
Span within(Vec3 a, Vec3 b, float r, const ContactShape& shape, Vec3 c, double margin) {
  const double ax = static_cast<double>(a.x) - c.x, ay = static_cast<double>(a.y) - c.y;
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  if (shape.kind == ContactShape::Kind::Circle) {
    const double reach = static_cast<double>(r) + shape.radius + margin;
    if (reach <= 0) return {};
    const double A = dx * dx + dy * dy, B = 2 * (ax * dx + ay * dy), C = ax * ax + ay * ay - reach * reach;
    if (A <= 0) return C <= 0 ? Span{0, 1} : Span{};
    const double disc = B * B - 4 * A * C;
    if (disc < 0) return {};
    const double sq = std::sqrt(disc);
    return {std::max(0.0, (-B - sq) / (2 * A)), std::min(1.0, (-B + sq) / (2 * A))};
  }
  const double hw = shape.w / 2.0 + r + margin, hh = shape.h / 2.0 + r + margin;
  if (hw <= 0 || hh <= 0) return {};
  Span span{0, 1};
  auto slab = [&span](double start, double delta, double half) {
    if (delta == 0) {
      if (std::fabs(start) > half) span = {};
      return;
    }
    double u0 = (-half - start) / delta, u1 = (half - start) / delta;
    if (u0 > u1) std::swap(u0, u1);
    span.u0 = std::max(span.u0, u0);
    span.u1 = std::min(span.u1, u1);
  };
  slab(ax, dx, hw);
  slab(ay, dy, hh);
  return span;
}

// How far from an edge a stretch must keep for a sweep to find nothing there, whatever the
// rounding of the sweep's arithmetic; and how squarely a way must cross an edge to leave the
// area it bounds once and for good (the cosine of the smallest angle to the edge's tangent).
constexpr double kPassingClear = 0.05;
constexpr double kSquarely = 0.2;

// Marks on `plan` where a mover of radius r following `curve` comes within the clearance of the
// edge of the area at `c` (edges), and where it is clearly inside it, named `id`.
// `chunks` is the curve's own, as measure() finds them.
void addArea(CurvePlan& plan, const Curve& curve, const std::vector<Extent>& chunks, float r, const ContactShape& shape,
             Vec3 c, std::uint32_t id) {
  using Kind = CurvePlan::Piece::Kind;
  const std::vector<Vec3>& samples = curve.samples;
  const std::vector<float>& lengthAt = curve.lengthAt;
  const bool circle = shape.kind == ContactShape::Kind::Circle;
  const double hx = (circle ? shape.radius : shape.w / 2.0) + r + kClearance + 1;
  const double hy = (circle ? shape.radius : shape.h / 2.0) + r + kClearance + 1;
  bool insideGoesOn = false;  // the last piece inside reaches the end of its segment
  for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
    if (i % CurvePlan::kChunk == 0) {
      const Extent& e = chunks[i / CurvePlan::kChunk];
      if (e.x0 > c.x + hx || e.x1 < c.x - hx || e.y0 > c.y + hy || e.y1 < c.y - hy) {
        insideGoesOn = false;
        i += CurvePlan::kChunk - 1;
        continue;
      }
    }
    const Vec3 a = samples[i], b = samples[i + 1];
    if (std::min(a.x, b.x) > c.x + hx || std::max(a.x, b.x) < c.x - hx || std::min(a.y, b.y) > c.y + hy ||
        std::max(a.y, b.y) < c.y - hy) {
      insideGoesOn = false;
      continue;
    }
    const Span grown = within(a, b, r, shape, c, kClearance);
    const Span shrunk = grown.empty() ? Span{} : within(a, b, r, shape, c, -kClearance);
    auto at = [&](double u) {
      return static_cast<float>(lengthAt[i] + u * (static_cast<double>(lengthAt[i + 1]) - lengthAt[i]));
    };
    auto edge = [&](double u0, double u1, Kind kind) {
      plan.edges.push_back({id, at(u0) - kPlanMargin, at(u1) + kPlanMargin, kind});
    };
    if (grown.empty()) {
      insideGoesOn = false;
      continue;
    }
    if (shrunk.empty()) {
      // Never clearly inside here: it passes by, unless it comes close to the edge.
      edge(grown.u0, grown.u1, within(a, b, r, shape, c, kPassingClear).empty() ? Kind::Nothing : Kind::Anything);
      insideGoesOn = false;
      continue;
    }
    if (shrunk.u0 > grown.u0) edge(grown.u0, shrunk.u0, Kind::Anything);
    if (grown.u1 > shrunk.u1) {
      // From clearly inside to clearly outside on this one segment, crossing the edge of a circle
      // squarely: the distance from its centre only grows, so a sweep can find only the end.
      bool leaves = false;
      if (circle && shrunk.u1 > 0 && grown.u1 < 1) {
        const double px = a.x + shrunk.u1 * (static_cast<double>(b.x) - a.x) - c.x;
        const double py = a.y + shrunk.u1 * (static_cast<double>(b.y) - a.y) - c.y;
        const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
        leaves = px * dx + py * dy >= kSquarely * std::sqrt((px * px + py * py) * (dx * dx + dy * dy));
      }
      edge(shrunk.u1, grown.u1, leaves ? Kind::Leaves : Kind::Anything);
    }
    if (insideGoesOn && shrunk.u0 <= 0 && plan.insides.back().area == id)
      plan.insides.back().to = at(shrunk.u1);
    else
      plan.insides.push_back({id, at(shrunk.u0), at(shrunk.u1), Kind::Anything});
    insideGoesOn = shrunk.u1 >= 1;
  }
}

// Puts the stretches in order, and keeps the pieces inside clear of those near edges.
void finish(CurvePlan& plan) {
  auto byStart = [](const auto& x, const auto& y) { return x.from < y.from; };
  std::sort(plan.edges.begin(), plan.edges.end(), byStart);
  plan.longestEdge = 0;
  for (const auto& e : plan.edges) plan.longestEdge = std::max(plan.longestEdge, e.to - e.from);
  for (auto& in : plan.insides) {
    // Nothing lies before the curve's start, where a move stands exactly on its first point.
    if (in.from > 0) in.from += kPlanMargin;
    in.to -= kPlanMargin;
  }
  std::erase_if(plan.insides, [](const auto& in) { return in.from > in.to; });
  std::sort(plan.insides.begin(), plan.insides.end(), byStart);
}

// The first stretch of `plan` that does not end before `at`.
const CurvePlan::Piece* firstEdgeFrom(const CurvePlan& plan, float at) {
  auto e = std::lower_bound(plan.edges.begin(), plan.edges.end(), at - plan.longestEdge,
                            [](const CurvePlan::Piece& p, float d) { return p.from < d; });
  for (; e != plan.edges.end(); ++e)
    if (e->to >= at) return &*e;
  return nullptr;
}

// The extents of the curve and of its runs of segments.
void measure(CurvePlan& plan, const Curve& curve) {
  // Chunk k holds segments k * kChunk on: their samples, the last one's end included.
  const std::vector<Vec3>& samples = curve.samples;
  plan.chunks.clear();
  for (std::size_t first = 0; first + 1 < samples.size(); first += CurvePlan::kChunk) {
    Extent e{samples[first].x, samples[first].y, samples[first].x, samples[first].y};
    for (std::size_t k = first + 1; k <= std::min(samples.size() - 1, first + CurvePlan::kChunk); ++k) {
      e.x0 = std::min(e.x0, samples[k].x);
      e.y0 = std::min(e.y0, samples[k].y);
      e.x1 = std::max(e.x1, samples[k].x);
      e.y1 = std::max(e.y1, samples[k].y);
    }
    plan.chunks.push_back(e);
  }
  plan.extent = plan.chunks.empty() ? Extent{} : plan.chunks.front();
  for (const Extent& e : plan.chunks)
    plan.extent = {std::min(plan.extent.x0, e.x0), std::min(plan.extent.y0, e.y0), std::max(plan.extent.x1, e.x1),
                   std::max(plan.extent.y1, e.y1)};
}

// The fixed areas' plans of this thread's curves, by the layout of the fixed areas, the curve and
// the mover's size. Dropped whole when it grows past a bound.
struct PlanKey {
  std::uint64_t layout, curve;
  std::uint32_t radius;
  bool operator==(const PlanKey&) const = default;
};
struct PlanKeyHash {
  std::size_t operator()(const PlanKey& k) const {
    std::uint64_t h = k.layout ^ (k.curve * 0x9E3779B97F4A7C15ULL) ^ (static_cast<std::uint64_t>(k.radius) << 17);
    h ^= h >> 29;
    return static_cast<std::size_t>(h * 0xBF58476D1CE4E5B9ULL);
  }
};
constexpr std::size_t kMostPlans = 8192;
// Moves on whenever this thread's kept plans are dropped.
thread_local std::uint64_t keptPlans = 1;
// Areas that lie within a grown box.
constexpr float kPlanReach = static_cast<float>(kClearance) + 1;

}  // namespace

void ContactSystem::knowFixed() {
  fixed_.clear();
  loose_.clear();
  std::uint64_t h = 1469598103934665603ULL;
  auto mix = [&h](std::uint32_t v) { h = (h ^ v) * 1099511628211ULL; };
  for (ContactArea* a : areas_) {
    if (!a->fixed_) {
      loose_.push_back(a);
      continue;
    }
    a->fixedAt_ = fixed_.size();
    fixed_.push_back(a);
    const ContactShape& s = a->shape();
    mix(static_cast<std::uint32_t>(s.kind));
    for (float f : {s.radius, s.w, s.h, a->lastCentre_.x, a->lastCentre_.y, a->lastCentre_.z}) mix(bitsOf(f));
  }
  mix(static_cast<std::uint32_t>(fixed_.size()));
  fixedLayout_ = h;
  fixedKnown_ = true;
}

const CurvePlan& ContactSystem::fixedPlan(const Curve& curve, float radius) {
  if (!fixedKnown_) knowFixed();
  auto build = [&](CurvePlan& plan) {
    plan.edges.clear();
    plan.insides.clear();
    measure(plan, curve);
    const Extent box = plan.extent.grown(radius + kPlanReach);
    for (std::size_t i = 0; i < fixed_.size(); ++i) {
      const Extent& e = extents_[fixed_[i]->slot_];
      if (box.meets(e))
        addArea(plan, curve, plan.chunks, radius, fixed_[i]->shape(), fixed_[i]->lastCentre_,
                static_cast<std::uint32_t>(i));
    }
    finish(plan);
    plan.areas.clear();
    if (curve.id == 0) return;  // a curve of its own is never recorded
    for (const auto* pieces : {&plan.edges, &plan.insides})
      for (const CurvePlan::Piece& p : *pieces) plan.areas.push_back(p.area);
    std::sort(plan.areas.begin(), plan.areas.end());
    plan.areas.erase(std::unique(plan.areas.begin(), plan.areas.end()), plan.areas.end());
  };
  if (curve.id == 0) {
    build(scratchPlan_);
    return scratchPlan_;
  }
  thread_local std::unordered_map<PlanKey, CurvePlan, PlanKeyHash> plans;
  std::uint64_t& kept = keptPlans;
  const PlanKey key{fixedLayout_, curve.id, bitsOf(radius)};
  if (lastFixedPlan_ && lastFixedKept_ == kept && lastFixedCurve_ == key.curve && lastFixedLayout_ == key.layout &&
      lastFixedRadius_ == key.radius)
    return *lastFixedPlan_;
  auto it = plans.find(key);
  if (it == plans.end()) {
    if (plans.size() >= kMostPlans) {
      plans.clear();
      ++kept;
    }
    it = plans.try_emplace(key).first;
    build(it->second);
  }
  lastFixedPlan_ = &it->second;
  lastFixedKept_ = kept;
  lastFixedCurve_ = key.curve;
  lastFixedLayout_ = key.layout;
  lastFixedRadius_ = key.radius;
  return it->second;
}

const CurvePlan& ContactSystem::loosePlan(const ContactArea& mover, const Curve& curve, const CurvePlan& fixed) {
  if (curve.id != 0 && planMover_ == &mover && planCurve_ == curve.id && planLayout_ == looseLayout_) return loosePlan_;
  planMover_ = &mover;
  planCurve_ = curve.id;
  planLayout_ = looseLayout_;
  loosePlan_.edges.clear();
  loosePlan_.insides.clear();
  looseAreas_.clear();
  if (!fixedKnown_) knowFixed();
  const float r = moverRadius(mover.shape());
  const Extent box = fixed.extent.grown(r + kPlanReach);
  for (ContactArea* a : loose_) {
    if (a == &mover) continue;
    const Extent& e = extents_[a->slot_];
    if (!box.meets(e)) continue;
    addArea(loosePlan_, curve, fixed.chunks, r, a->shape(), a->lastCentre_,
            static_cast<std::uint32_t>(looseAreas_.size()));
    looseAreas_.push_back(a);
  }
  finish(loosePlan_);
  return loosePlan_;
}

bool ContactSystem::agrees(const ContactArea& mover, const CurvePlan& plan, const std::vector<ContactArea*>& named,
                           float at, std::size_t& count) {
  for (const CurvePlan::Piece& in : plan.insides) {
    if (in.from > at) break;
    if (in.to < at) continue;
    const ContactArea* a = named[in.area];
    if (!a->owner().activeInHierarchy()) continue;
    if (!contains(mover.overlapping_, a)) return false;
    ++count;
  }
  return true;
}

float ContactSystem::quietUntil(ContactArea& mover, const Curve& curve, float from) {
  leaving_.clear();
  if (mover.slot_ >= areas_.size() || areas_[mover.slot_] != &mover || curve.samples.size() < 2 || mover.fixed_)
    return from;
  // Areas under the mover would move with it; an overlap with a hidden area ends at the next sweep.
  if (anyAreaBelow(mover.owner())) return from;
  for (const ContactArea* o : mover.overlapping_)
    if (!o->owner().activeInHierarchy()) return from;

  const float r = moverRadius(mover.shape());
  const CurvePlan& fixed = fixedPlan(curve, r);
  const CurvePlan& loose = loosePlan(mover, curve, fixed);
  // What it overlaps must be what it stands clearly inside of.
  std::size_t count = 0;
  if (!agrees(mover, fixed, fixed_, from, count) || !agrees(mover, loose, looseAreas_, from, count) ||
      count != mover.overlapping_.size())
    return from;
  // The stretches near edges on, in order, both plans' together, up to one on which a sweep may
  // find more than the end of an overlap it leaves; none where it stands.
  const CurvePlan::Piece* f = firstEdgeFrom(fixed, from);
  const CurvePlan::Piece* l = firstEdgeFrom(loose, from);
  const CurvePlan::Piece* const fixedEnd = fixed.edges.data() + fixed.edges.size();
  const CurvePlan::Piece* const looseEnd = loose.edges.data() + loose.edges.size();
  for (;;) {
    const bool takeFixed = f && f != fixedEnd && (!l || l == looseEnd || f->from <= l->from);
    const CurvePlan::Piece* e = takeFixed ? f : l && l != looseEnd ? l : nullptr;
    if (!e) return std::numeric_limits<float>::max();
    (takeFixed ? f : l)++;
    if (e->to < from) continue;
    if (e->from <= from) {
      leaving_.clear();
      return from;
    }
    if (e->kind == CurvePlan::Piece::Kind::Nothing) continue;
    ContactArea* area = takeFixed ? fixed_[e->area] : looseAreas_[e->area];
    const bool overlapped =
        contains(mover.overlapping_, area) &&
        std::none_of(leaving_.begin(), leaving_.end(), [&](const Leaving& g) { return g.area == area; });
    if (e->kind == CurvePlan::Piece::Kind::Leaves && overlapped) {
      leaving_.push_back({area, e->from, e->to});
      continue;
    }
    return e->from;
  }
}

std::optional<float> ContactSystem::leavingAround(float at) const {
  for (const Leaving& g : leaving_)
    if (at >= g.from && at <= g.to) return g.from;
  return std::nullopt;
}

void ContactSystem::noteQuietMove(SceneObject& mover, float at) {
  refreshCentres(mover);
  if (ContactArea* area = mover.contactArea())
    for (const Leaving& g : leaving_)
      if (g.to < at) {
        recordContact(*area, *g.area, false);
        end(*area, *g.area);
      }
  leaving_.clear();
}

ContactSystem::Still ContactSystem::stillNow(const ContactArea& mover) const {
  return {&mover, fixedLayout_, looseLayout_, mover.owner().scene().shownVersion(), moveRecords.kept()};
}

bool ContactSystem::holdsStill(const ContactArea& mover) const {
  // The other areas near the way stay where they were while the layout of the others holds.
  return still_.mover == &mover && fixedKnown_ && fixedLayout_ == still_.fixedLayout &&
         looseLayout_ == still_.looseLayout && planMover_ == &mover &&
         mover.owner().scene().shownVersion() == still_.shown && moveRecords.kept() == still_.kept && jumps_.empty() &&
         sweepsNoted_ == 0;
}

bool ContactSystem::stillAround(ContactArea& mover, const Curve& curve, std::vector<std::uint32_t>& overlaps,
                                std::uint64_t& around) {
  if (mover.slot_ >= areas_.size() || areas_[mover.slot_] != &mover || curve.samples.size() < 2 || mover.fixed_ ||
      curve.id == 0 || anyAreaBelow(mover.owner()))
    return false;
  const float r = moverRadius(mover.shape());
  const CurvePlan& fixed = fixedPlan(curve, r);
  // The other areas near the way, as its plan against them would take them; the plan itself is
  // made only if the move is followed as any other after all. The mover is the one followed, as
  // for a plan: its own moves leave the other areas' layout as it is.
  planMover_ = &mover;
  planCurve_ = 0;
  nearAreas_.clear();
  const Extent box = fixed.extent.grown(r + kPlanReach);
  for (ContactArea* a : loose_)
    if (a != &mover && box.meets(extents_[a->slot_])) nearAreas_.push_back(a);
  overlaps.clear();
  for (const ContactArea* o : mover.overlapping_) {
    const auto ref = recordRef(*o);
    if (!ref || !o->owner().activeInHierarchy() || overlaps.size() == overlaps.capacity()) return false;
    overlaps.push_back(*ref);
  }
  std::sort(overlaps.begin(), overlaps.end());
  // What a sweep along the way meets depends on which fixed areas near it are shown, and on where
  // the others near it stand, how large they are and whether they are shown.
  std::uint64_t h = 1469598103934665603ULL;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ULL; };
  for (const std::uint32_t a : fixed.areas) mix(a * 2 + (fixed_[a]->owner().activeInHierarchy() ? 1 : 0));
  for (const ContactArea* a : nearAreas_) {
    const ContactShape& shape = a->shape();
    mix(static_cast<std::uint64_t>(shape.kind) * 2 + (a->owner().activeInHierarchy() ? 1 : 0));
    for (float f : {shape.radius, shape.w, shape.h, a->lastCentre_.x, a->lastCentre_.y, a->lastCentre_.z})
      mix(bitsOf(f));
  }
  around = h;
  return true;
}

std::optional<std::uint32_t> ContactSystem::recordRef(const ContactArea& area) const {
  if (area.fixed_) {
    if (area.fixedAt_ < fixed_.size() && fixed_[area.fixedAt_] == &area)
      return static_cast<std::uint32_t>(area.fixedAt_);
  } else {
    const auto at = std::find(nearAreas_.begin(), nearAreas_.end(), &area);
    if (at != nearAreas_.end()) return kLooseRef | static_cast<std::uint32_t>(at - nearAreas_.begin());
  }
  return std::nullopt;
}

ContactArea& ContactSystem::recordArea(std::uint32_t ref) const {
  return ref & kLooseRef ? *nearAreas_[ref & ~kLooseRef] : *fixed_[ref];
}

std::optional<ContactSystem::MoveKey> ContactSystem::recordKey(ContactArea& mover, const Curve& curve,
                                                               std::uint64_t timing) {
  recording_ = false;
  std::uint64_t around = 0;
  if (!stillAround(mover, curve, startScratch_, around)) return std::nullopt;
  return MoveKey{fixedLayout_, curve.id, timing, around, bitsOf(moverRadius(mover.shape()))};
}

const MoveRecord* ContactSystem::recordFor(ContactArea& mover, const Curve& curve, std::uint64_t timing) {
  const auto key = recordKey(mover, curve, timing);
  if (!key) return nullptr;
  if (const MoveRecord* record = moveRecords.find(*key)) {
    if (!std::equal(record->startOverlaps.begin(), record->startOverlaps.end(), startScratch_.begin(),
                    startScratch_.end()))
      return nullptr;
    still_ = stillNow(mover);
    leaving_.clear();
    return record;
  }
  moveRecords.reserve();
  recordKey_ = *key;
  recordCurve_ = &curve;
  recordStart_.assign(startScratch_.begin(), startScratch_.end());
  recordSteps_.clear();
  recordContacts_.clear();
  still_ = stillNow(mover);
  recording_ = true;
  return nullptr;
}

void ContactSystem::recordFrame(std::int64_t frame, float before, float at) {
  if (!recording_) return;
  if (!holdsStill(*still_.mover)) {
    recording_ = false;
    return;
  }
  auto& steps = recordSteps_;
  if (!steps.empty() && steps.back().frame == frame) {
    steps.back().before = before;
    steps.back().at = at;
    return;
  }
  // A frame that met nothing needs no step.
  if (!steps.empty() && steps.back().count == 0) steps.pop_back();
  // Within the room taken at the start: a move too long for it is not recorded.
  if (steps.size() == steps.capacity() || frame > std::numeric_limits<std::int32_t>::max()) {
    recording_ = false;
    return;
  }
  steps.push_back(
      {static_cast<std::int32_t>(frame), before, at, {}, static_cast<std::uint32_t>(recordContacts_.size()), 0});
}

void ContactSystem::recordContact(const ContactArea& mover, const ContactArea& other, bool begins) {
  if (!recording_ || &mover != still_.mover) return;
  const auto ref = fixedKnown_ ? recordRef(other) : std::nullopt;
  if (!ref || recordSteps_.empty() || recordContacts_.size() == recordContacts_.capacity()) {
    recording_ = false;
    return;
  }
  recordContacts_.push_back({*ref, begins});
  ++recordSteps_.back().count;
}

void ContactSystem::finishRecording(const ContactArea* mover, std::int64_t frame) {
  if (!recording_ || mover != still_.mover) return;
  recording_ = false;
  if (!fixedKnown_ || fixedLayout_ != still_.fixedLayout || moveRecords.kept() != still_.kept) return;
  if (!recordSteps_.empty() && recordSteps_.back().count == 0) recordSteps_.pop_back();
  // A move that replays this one stands where its curve puts it at these distances.
  for (MoveRecord::Step& step : recordSteps_) step.there = recordCurve_->at(step.at);
  MoveRecord record;
  record.startOverlaps = recordStart_;
  record.steps = recordSteps_;
  record.contacts = recordContacts_;
  record.endFrame = frame;
  moveRecords.add(recordKey_, record);
}

void ContactSystem::noteReplayedMove(SceneObject& mover, const MoveRecord* record, const MoveRecord::Step* step) {
  replayMover_ = &mover;
  replaying_ = record;
  replayStep_ = step;
}

void ContactSystem::land(ContactArea& mover) {
  const Vec3 p = mover.owner().position();
  // Only the areas near where it lands can overlap it there, and those it overlapped can end: each
  // is looked at in the order of the list of areas, as a look at every area would take them.
  Extent reach{p.x, p.y, p.x, p.y};
  near(reach.grown(moverRadius(mover.shape()) + kLandingReach), mover, landingNear_);
  for (ContactArea* o : mover.overlapping_)
    if (!contains(landingNear_, o)) landingNear_.push_back(o);
  std::sort(landingNear_.begin(), landingNear_.end(),
            [](const ContactArea* a, const ContactArea* b) { return a->slot_ < b->slot_; });
  for (ContactArea* other : landingNear_) {
    if (other == &mover) continue;
    const bool now =
        other->owner().activeInHierarchy() && overlaps(mover.shape(), p, other->shape(), other->owner().position());
    const bool was = contains(mover.overlapping_, other);
    if (now && !was) {
      begin(mover, *other);
      notify(mover, *other);
    } else if (!now && was) {
      end(mover, *other);
    }
  }
}

void ContactSystem::refreshCentres(SceneObject& moved) {
  // The object and everything under it moved; scene trees are shallow.
  if (ContactArea* a = moved.contactArea()) setCentre(*a, moved.position());
  for (auto& c : moved.children()) refreshCentres(*c);
}

void ContactSystem::deliver() {
  if (!pending()) return;
  // A contact handler may set positions: those jumps land in the next frame.
  landing_.swap(jumps_);
  const std::size_t swept = sweepsNoted_;
  // A move being recorded stands for others only while it alone moves.
  if (recording_ && (!landing_.empty() || swept > 1 || (swept == 1 && sweeps_[0].mover != &still_.mover->owner())))
    recording_ = false;
  ContactArea* const replayed = replayMover_ ? replayMover_->contactArea() : nullptr;
  // Every area that moved takes its new centre before any is tested against it; a replayed mover
  // carries no area under it.
  if (replayed) setCentre(*replayed, replayMover_->position());
  replayMover_ = nullptr;
  for (std::size_t i = 0; i < swept; ++i)
    if (sweeps_[i].mover) refreshCentres(*sweeps_[i].mover);
  for (SceneObject* j : landing_) refreshCentres(*j);
  // A replayed move meets what the move it replays met in the same frame, in the same order.
  if (replayed && replayStep_) {
    const MoveRecord::Contact* c = replaying_->contacts.data() + replayStep_->first;
    for (const MoveRecord::Contact* last = c + replayStep_->count; c != last; ++c) {
      ContactArea& other = recordArea(c->area);
      if (!c->begins) {
        end(*replayed, other);
      } else if (!contains(replayed->overlapping_, &other)) {
        begin(*replayed, other);
        notify(*replayed, other);
      }
    }
  }
  replayStep_ = nullptr;
  for (std::size_t i = 0; i < swept; ++i)
    if (sweeps_[i].mover)
      if (ContactArea* a = sweeps_[i].mover->contactArea()) sweep(*a, sweeps_[i].path);
  sweepsNoted_ = 0;
  for (SceneObject* j : landing_) {
    // The object and everything under it moved.
    stack_.assign(1, j);
    while (!stack_.empty()) {
      SceneObject* o = stack_.back();
      stack_.pop_back();
      if (ContactArea* a = o->contactArea()) land(*a);
      for (auto& c : o->children()) stack_.push_back(c.get());
    }
  }
  landing_.clear();
}

}  // namespace rt
