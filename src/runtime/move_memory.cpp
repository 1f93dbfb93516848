// Curves kept by their points.
#include "runtime/move_memory.h"

namespace rt {

// Shares one curve for each exact list of points.
std::shared_ptr<const Curve> CurveMemo::get(const std::vector<Vec3>& points) {
  if (auto it = curves_.find(points); it != curves_.end()) return it->second;
  if (curves_.size() >= kMostCurves) curves_.clear();
  Curve made = catmullRom(points);
  // The count outlives a clearing, so a curve made again does not reuse an earlier number.
  made.id = ++made_;
  auto curve = std::make_shared<const Curve>(std::move(made));
  curves_.emplace(points, curve);
  return curve;
}

}  // namespace rt
