// Contact detection: the areas and the grid they are looked up in, swept moves, landings, and
// the delivery of the contacts that begin, in the order the mover met them.
#include "runtime/contacts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "runtime/contact_geometry.h"
#include "runtime/scene.h"

namespace rt {

using namespace geometry;

namespace {
// How much further than its own size a landing looks for areas it may overlap.
constexpr float kLandingReach = 1;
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
  // counts anew once it is shown and entered again. An overlap with an area the way does not come
  // near has ended too: a replayed move that is followed as any other from a frame on may have
  // left areas since its record's last contact, and a landing there later must enter them anew.
  // Backwards: ending an overlap takes it out of the list.
  for (std::size_t i = mover.overlapping_.size(); i-- > 0;)
    if (ContactArea& other = *mover.overlapping_[i];
        !other.owner().activeInHierarchy() || !reach.meets(extents_[other.slot_])) {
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
