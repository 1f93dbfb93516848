// Planning a curve against areas, and the plans kept.
#include "runtime/curve_plans.h"

#include <algorithm>

#include "runtime/contact_geometry.h"

namespace rt {

using namespace geometry;

namespace {

// Distance added on both sides of every stretch a plan marks, for the rounding of the positions
// the frames take along the curve.
constexpr float kPlanMargin = 0.01f;

// How far from an edge a stretch must keep for a sweep to find nothing there, whatever the
// rounding of the sweep's arithmetic; and how squarely a way must cross an edge to leave the
// area it bounds once and for good (the cosine of the smallest angle to the edge's tangent).
constexpr double kPassingClear = 0.05;
constexpr double kSquarely = 0.2;

}  // namespace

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

const CurvePlan::Piece* firstEdgeFrom(const CurvePlan& plan, float at) {
  auto e = std::lower_bound(plan.edges.begin(), plan.edges.end(), at - plan.longestEdge,
                            [](const CurvePlan::Piece& p, float d) { return p.from < d; });
  for (; e != plan.edges.end(); ++e)
    if (e->to >= at) return &*e;
  return nullptr;
}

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

std::pair<CurvePlan&, bool> CurvePlans::take(const PlanKey& key) {
  if (auto it = plans_.find(key); it != plans_.end()) return {it->second, false};
  if (plans_.size() >= kMostPlans) {
    plans_.clear();
    ++kept_;
  }
  return {plans_.try_emplace(key).first->second, true};
}

}  // namespace rt
