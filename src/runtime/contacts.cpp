// Swept contact detection: entries are found on each segment of the way travelled and
// delivered in the order the mover met them.
#include "runtime/contacts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/scene.h"

namespace rt {

namespace {

struct Box {
  float x0, y0, x1, y1;
};

Box bounds(const ContactShape& s, Vec3 c) {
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

bool contains(const std::vector<ContactArea*>& v, const ContactArea* a) {
  return std::find(v.begin(), v.end(), a) != v.end();
}

}  // namespace

bool overlaps(const ContactShape& a, Vec3 ca, const ContactShape& b, Vec3 cb) {
  auto [t0, t1] = overlapInterval(ca, ca, moverRadius(a), b, cb);
  return t0 <= t1 && t0 <= 0 && t1 >= 0;
}

void ContactSystem::add(ContactArea& area) {
  area.slot_ = areas_.size();
  areas_.push_back(&area);
  extents_.push_back({});
  setCentre(area, area.owner().position());
}

void ContactSystem::setCentre(ContactArea& area, Vec3 centre) {
  area.lastCentre_ = centre;
  const Box b = bounds(area.shape(), centre);
  extents_[area.slot_] = {b.x0, b.y0, b.x1, b.y1};
}

void ContactSystem::remove(ContactArea& area) {
  if (area.slot_ < areas_.size() && areas_[area.slot_] == &area) {
    areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(area.slot_));
    extents_.erase(extents_.begin() + static_cast<std::ptrdiff_t>(area.slot_));
    for (std::size_t i = area.slot_; i < areas_.size(); ++i) areas_[i]->slot_ = i;
  }
  for (ContactArea* other : area.overlapping_) std::erase(other->overlapping_, &area);
  area.overlapping_.clear();
  std::erase_if(sweeps_, [&](const Sweep& s) { return s.mover == &area.owner(); });
  std::erase(jumps_, &area.owner());
}

void ContactSystem::noteSweep(SceneObject& mover, std::vector<Vec3> path) {
  for (auto& s : sweeps_)
    if (s.mover == &mover) {
      s.path.insert(s.path.end(), path.begin() + (path.empty() ? 0 : 1), path.end());
      return;
    }
  sweeps_.push_back({&mover, std::move(path)});
}

void ContactSystem::noteJump(SceneObject& mover) {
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
  for (std::size_t i = 0; i < areas_.size(); ++i)
    for (std::size_t j = i + 1; j < areas_.size(); ++j)
      if (overlaps(areas_[i]->shape(), areas_[i]->lastCentre_, areas_[j]->shape(), areas_[j]->lastCentre_))
        begin(*areas_[i], *areas_[j]);
  sweeps_.clear();
  jumps_.clear();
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
  Box reach{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
            std::numeric_limits<float>::lowest()};
  for (Vec3 p : path) {
    reach.x0 = std::min(reach.x0, p.x - r);
    reach.y0 = std::min(reach.y0, p.y - r);
    reach.x1 = std::max(reach.x1, p.x + r);
    reach.y1 = std::max(reach.y1, p.y + r);
  }
  struct Event {
    float at;  // segment index + position on it
    bool enter;
    ContactArea* other;
  };
  std::vector<Event> events;
  // A hidden area is absent: an overlap with it ends, as a jump's landing ends it, so the area
  // counts anew once it is shown and entered again.
  // Backwards: ending an overlap takes it out of the list.
  for (std::size_t i = mover.overlapping_.size(); i-- > 0;)
    if (!mover.overlapping_[i]->owner().activeInHierarchy()) end(mover, *mover.overlapping_[i]);
  // Nothing below adds or removes an area.
  const Extent* extents = extents_.data();
  const std::size_t count = extents_.size();
  for (std::size_t k = 0; k < count; ++k) {
    // Most areas are far from a move: passed over on their extent alone.
    const Extent& b = extents[k];
    if (b.x1 < reach.x0 || b.x0 > reach.x1 || b.y1 < reach.y0 || b.y0 > reach.y1) continue;
    ContactArea* other = areas_[k];
    if (other == &mover || !other->owner().activeInHierarchy()) continue;
    const Vec3 c = other->lastCentre_;
    bool inside = contains(mover.overlapping_, other);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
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
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
  for (const Event& e : events) {
    if (e.enter) {
      if (contains(mover.overlapping_, e.other)) continue;
      begin(mover, *e.other);
      notify(mover, *e.other);
    } else {
      end(mover, *e.other);
    }
  }
}

void ContactSystem::land(ContactArea& mover) {
  const Vec3 p = mover.owner().position();
  for (ContactArea* other : areas_) {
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
  auto sweeps = std::move(sweeps_);
  sweeps_.clear();
  auto jumps = std::move(jumps_);
  jumps_.clear();
  // Every area that moved takes its new centre before any is tested against it.
  for (auto& s : sweeps) refreshCentres(*s.mover);
  for (SceneObject* j : jumps) refreshCentres(*j);
  for (auto& s : sweeps)
    if (ContactArea* a = s.mover->contactArea()) sweep(*a, s.path);
  for (SceneObject* j : jumps) {
    // The object and everything under it moved.
    std::vector<SceneObject*> stack{j};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      if (ContactArea* a = o->contactArea()) land(*a);
      for (auto& c : o->children()) stack.push_back(c.get());
    }
  }
}

}  // namespace rt
