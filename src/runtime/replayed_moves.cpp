// Lone moves recorded and replayed: what a move met while nothing else moved, frame by frame,
// met again by a later move like it without a sweep.
#include <algorithm>
#include <limits>

#include "runtime/contact_geometry.h"
#include "runtime/contacts.h"
#include "runtime/move_memory.h"
#include "runtime/scene.h"

namespace rt {

using namespace geometry;

ContactSystem::Still ContactSystem::stillNow(const ContactArea& mover) const {
  return {&mover, fixedLayout_, looseLayout_, mover.owner().scene().shownVersion(), memory_->records().kept()};
}

bool ContactSystem::holdsStill(const ContactArea& mover) const {
  // The other areas near the way stay where they were while the layout of the others holds.
  return still_.mover == &mover && fixedKnown_ && fixedLayout_ == still_.fixedLayout &&
         looseLayout_ == still_.looseLayout && planMover_ == &mover &&
         mover.owner().scene().shownVersion() == still_.shown && memory_->records().kept() == still_.kept && jumps_.empty() &&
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

std::optional<MoveKey> ContactSystem::recordKey(ContactArea& mover, const Curve& curve,
                                                               std::uint64_t timing) {
  recording_ = false;
  std::uint64_t around = 0;
  if (!stillAround(mover, curve, startScratch_, around)) return std::nullopt;
  return MoveKey{fixedLayout_, curve.id, timing, around, bitsOf(moverRadius(mover.shape()))};
}

const MoveRecord* ContactSystem::recordFor(ContactArea& mover, const Curve& curve, std::uint64_t timing) {
  const auto key = recordKey(mover, curve, timing);
  if (!key) return nullptr;
  if (const MoveRecord* record = memory_->records().find(*key)) {
    if (!std::equal(record->startOverlaps.begin(), record->startOverlaps.end(), startScratch_.begin(),
                    startScratch_.end()))
      return nullptr;
    still_ = stillNow(mover);
    leaving_.clear();
    return record;
  }
  memory_->records().reserve();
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
  if (!fixedKnown_ || fixedLayout_ != still_.fixedLayout || memory_->records().kept() != still_.kept) return;
  if (!recordSteps_.empty() && recordSteps_.back().count == 0) recordSteps_.pop_back();
  // A move that replays this one stands where its curve puts it at these distances.
  for (MoveRecord::Step& step : recordSteps_) step.there = recordCurve_->at(step.at);
  MoveRecord record;
  record.startOverlaps = recordStart_;
  record.steps = recordSteps_;
  record.contacts = recordContacts_;
  record.endFrame = frame;
  memory_->records().add(recordKey_, record);
}

void ContactSystem::noteReplayedMove(SceneObject& mover, const MoveRecord* record, const MoveRecord::Step* step) {
  replayMover_ = &mover;
  replaying_ = record;
  replayStep_ = step;
}

}  // namespace rt
