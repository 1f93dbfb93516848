// Plans of curves: where a mover following a curve comes near the edge of areas and where it is
// clearly inside them, so that the frames between need no sweep; and the plans kept against the
// fixed areas, curve by curve, for every later move along the same curve among the same areas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/contact_shape.h"
#include "runtime/tween.h"

namespace rt {

// Where along a curve a mover comes near the edge of areas, and where it is clearly inside them.
struct CurvePlan {
  struct Piece {
    std::uint32_t area;  // which area, in the list the plan was made from
    float from, to;      // distances along the curve
    // What a sweep can find on a stretch near an edge: anything (an overlap may begin), nothing
    // (it passes clear of the area itself), or the end of an overlap (it leaves the area
    // straight out, on one straight piece of the way).
    enum class Kind : std::uint8_t { Anything, Nothing, Leaves } kind;
  };
  std::vector<Piece> edges;          // the stretches near edges, in order of `from`
  std::vector<Piece> insides;        // where it is clearly inside an area, in order of `from`
  std::vector<std::uint32_t> areas;  // each area of a piece, once, in order (for the fixed areas' plans)
  float longestEdge = 0;
  Extent extent{};  // of the curve's samples
  // The extent of each run of kChunk segments, so that an area far from most of the curve is
  // looked at only where it is near.
  static constexpr std::size_t kChunk = 8;
  std::vector<Extent> chunks;
};

// Marks on `plan` where a mover of radius r following `curve` comes within the clearance of the
// edge of the area at `c` (edges), and where it is clearly inside it, named `id`. `chunks` is the
// curve's own, as measure() finds them.
void addArea(CurvePlan& plan, const Curve& curve, const std::vector<Extent>& chunks, float r, const ContactShape& shape,
             Vec3 c, std::uint32_t id);
// Puts the stretches in order, and keeps the pieces inside clear of those near edges.
void finish(CurvePlan& plan);
// The first stretch of `plan` that does not end before `at`.
[[nodiscard]] const CurvePlan::Piece* firstEdgeFrom(const CurvePlan& plan, float at);
// The extents of the curve and of its runs of segments.
void measure(CurvePlan& plan, const Curve& curve);

// A plan against the fixed areas is kept by their layout, the curve and the mover's size.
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

// The plans kept against fixed areas; dropped whole when they grow past a bound.
class CurvePlans {
 public:
  // The plan kept for `key`, and whether it was made just now, empty, to be filled.
  [[nodiscard]] std::pair<CurvePlan&, bool> take(const PlanKey& key);
  // Moves on whenever the kept plans are dropped, so that none is read after.
  [[nodiscard]] std::uint64_t kept() const { return kept_; }

 private:
  static constexpr std::size_t kMostPlans = 8192;
  std::unordered_map<PlanKey, CurvePlan, PlanKeyHash> plans_;
  std::uint64_t kept_ = 1;
};

}  // namespace rt
