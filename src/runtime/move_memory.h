// What a runtime keeps of the moves it has followed, for the later moves like them: each curve by
// its points, the curves' plans against the fixed areas, and the records of lone moves. A runtime
// holds one of its own; one that runs many runtimes one after another (the simulator's worker)
// can lend them one that outlives them all, so that each finds what the earlier ones worked out.
// Nothing in it changes what a move meets, only how soon that is known.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/curve_plans.h"
#include "runtime/move_records.h"
#include "runtime/tween.h"

namespace rt {

// Curves by their exact points, each with a number of its own. Dropped whole when they grow past
// a bound, so a long run keeps at most that many.
class CurveMemo {
 public:
  // The curve through `points`, made the first time.
  [[nodiscard]] std::shared_ptr<const Curve> get(const std::vector<Vec3>& points);

 private:
  static constexpr std::size_t kMostCurves = 4096;
  // Bit for bit: a curve through -0 or a NaN is not taken for another's.
  struct Hash {
    std::size_t operator()(const std::vector<Vec3>& points) const {
      std::uint64_t h = 1469598103934665603ULL;
      for (const Vec3& p : points)
        for (float f : {p.x, p.y, p.z}) h = (h ^ bitsOf(f)) * 1099511628211ULL;
      return static_cast<std::size_t>(h);
    }
  };
  struct Same {
    bool operator()(const std::vector<Vec3>& a, const std::vector<Vec3>& b) const {
      return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](Vec3 p, Vec3 q) {
        return bitsOf(p.x) == bitsOf(q.x) && bitsOf(p.y) == bitsOf(q.y) && bitsOf(p.z) == bitsOf(q.z);
      });
    }
  };
  std::unordered_map<std::vector<Vec3>, std::shared_ptr<const Curve>, Hash, Same> curves_;
  std::uint64_t made_ = 0;  // the number of the last curve made
};

class MoveMemory {
 public:
  MoveMemory() = default;
  MoveMemory(const MoveMemory&) = delete;
  MoveMemory& operator=(const MoveMemory&) = delete;

  [[nodiscard]] CurveMemo& curves() { return curves_; }
  [[nodiscard]] CurvePlans& plans() { return plans_; }
  [[nodiscard]] MoveRecords& records() { return records_; }

 private:
  CurveMemo curves_;
  CurvePlans plans_;
  MoveRecords records_;
};

}  // namespace rt
