// The arithmetic of shapes that contact detection shares: an area's extent, where a moving circle
// overlaps an area along a segment, and whether a stretch of a way keeps clear of an area's edge.
// Inline: the sweeps and the plans call them for every segment they look at.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/contact_shape.h"
#include "runtime/contacts.h"
#include "runtime/scene.h"

namespace rt::geometry {

inline Extent bounds(const ContactShape& s, Vec3 c) {
  const float hw = s.kind == ContactShape::Kind::Circle ? s.radius : s.w / 2;
  const float hh = s.kind == ContactShape::Kind::Circle ? s.radius : s.h / 2;
  return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

// The part [t0, t1] of the segment a->b (t in 0..1) on which a circle of radius r centred on
// the moving point overlaps `shape` at `c`. Empty when t0 > t1.
inline std::pair<float, float> overlapInterval(Vec3 a, Vec3 b, float r, const ContactShape& shape, Vec3 c) {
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

inline float moverRadius(const ContactShape& s) {
  return s.kind == ContactShape::Kind::Circle ? s.radius : std::min(s.w, s.h) / 2;
}

template <class List>
bool contains(const List& v, const ContactArea* a) {
  return std::find(v.begin(), v.end(), a) != v.end();
}

// How far a stretch of a move must keep from an area's edge to count as clearly inside or
// clearly outside it: far more than the rounding of the sweep's own arithmetic.
constexpr double kClearance = 0.25;
// How far around a curve's extent its plan looks for areas.
constexpr float kPlanReach = static_cast<float>(kClearance) + 1;

// Whether a circle of radius r moving along a->b stays clearly inside the area at `c` all the
// way (`inside`), or clearly outside it. Either way a sweep along it meets no edge of the area.
// Worked in double so that it is never less exact than the sweep it stands in for.
inline bool keepsClear(Vec3 a, Vec3 b, float r, const ContactShape& shape, Vec3 c, bool inside) {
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

inline bool anyAreaBelow(const SceneObject& o) {
  for (auto& c : o.children())
    if (c->contactArea() || anyAreaBelow(*c)) return true;
  return false;
}

// The part [u0, u1] of the segment a->b (u in 0..1) on which a circle of radius r centred on the
// moving point is within the area at `c` grown by `margin` (shrunk when negative). Empty when
// u0 > u1.
struct Span {
  double u0 = 1, u1 = 0;
  [[nodiscard]] bool empty() const { return u0 > u1; }
};
inline Span within(Vec3 a, Vec3 b, float r, const ContactShape& shape, Vec3 c, double margin) {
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

}  // namespace rt::geometry
