// Moves that need no sweep: each curve is planned against the areas near it, and a lone move
// goes without a sweep over the stretches of its way on which no contact can begin.
#include <algorithm>
#include <limits>

#include "runtime/contact_geometry.h"
#include "runtime/contacts.h"
#include "runtime/move_memory.h"
#include "runtime/scene.h"

namespace rt {

using namespace geometry;

// Splits areas_ into fixed_ and loose_ and hashes the fixed areas' kinds, sizes and centres, in
// order, into fixedLayout_. Kept plans name areas by index in fixed_, so the order has to count in
// the hash that keys them.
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

// Plans are kept in the move memory by layout, curve id and radius, and built only when take makes
// a new entry. A curve with id 0 is built into scratchPlan_, so that result holds only until the
// next such call.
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
    // Lists each fixed area with a piece in either list once: pieces naming 4, 1 and 4 give 1, 4.
    // stillAround hashes which of them are shown.
    for (const auto* pieces : {&plan.edges, &plan.insides})
      for (const CurvePlan::Piece& p : *pieces) plan.areas.push_back(p.area);
    std::sort(plan.areas.begin(), plan.areas.end());
    plan.areas.erase(std::unique(plan.areas.begin(), plan.areas.end()), plan.areas.end());
  };
  if (curve.id == 0) {
    build(scratchPlan_);
    return scratchPlan_;
  }
  CurvePlans& plans = memory_->plans();
  const PlanKey key{fixedLayout_, curve.id, bitsOf(radius)};
  // The pointer leads into the memory's plans, so it is reused only while kept() is unchanged.
  if (lastFixedPlan_ && lastFixedKept_ == plans.kept() && lastFixedCurve_ == key.curve &&
      lastFixedLayout_ == key.layout && lastFixedRadius_ == key.radius)
    return *lastFixedPlan_;
  auto [plan, made] = plans.take(key);
  if (made) build(plan);
  lastFixedPlan_ = &plan;
  lastFixedKept_ = plans.kept();
  lastFixedCurve_ = key.curve;
  lastFixedLayout_ = key.layout;
  lastFixedRadius_ = key.radius;
  return plan;
}

// Holds one plan, for one mover, curve id and loose layout; stillAround forces a rebuild by
// setting planCurve_ to 0. Pieces index looseAreas_, not loose_, and `fixed` must be the plan of
// the same curve, whose extent and chunks are used here.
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
  // The early break needs insides ordered by `from`. With `at` 5, a piece over 2 to 4 is skipped,
  // one over 3 to 9 is checked, and one from 6 ends the loop.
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

// Returns how far the mover can go unswept: `from` itself when there is no quiet stretch, the
// largest float when no edge stops it. Overlaps it would leave on the way are put in leaving_ for
// noteQuietMove to end.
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
  // agrees catches an inside area missing from overlapping_; the count catches the reverse, such
  // as two overlaps where the plans show one.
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
    // Merges the two lists by `from`, a tie going to the fixed plan; a null or end pointer means
    // that list is used up.
    const bool takeFixed = f && f != fixedEnd && (!l || l == looseEnd || f->from <= l->from);
    const CurvePlan::Piece* e = takeFixed ? f : l && l != looseEnd ? l : nullptr;
    if (!e) return std::numeric_limits<float>::max();
    (takeFixed ? f : l)++;
    if (e->to < from) continue;
    // Tested before the kind, so even a Nothing stretch around `from` leaves no quiet way.
    if (e->from <= from) {
      leaving_.clear();
      return from;
    }
    if (e->kind == CurvePlan::Piece::Kind::Nothing) continue;
    ContactArea* area = takeFixed ? fixed_[e->area] : looseAreas_[e->area];
    // An area already in leaving_ no longer counts as overlapped. If its Leaves stretch at 3 to 4
    // was noted, another at 7 stops the walk there.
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

// Ends the overlaps whose stretch lies wholly behind `at`; one ending exactly at `at` is not
// ended. The list is then dropped, so quietUntil has to fill it again before a further quiet move.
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

}  // namespace rt
