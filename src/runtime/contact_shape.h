// The shape of a contact area, and the box a shape covers in the scene.
#pragma once

namespace rt {

struct ContactShape {
  enum class Kind { Circle, Rect };
  Kind kind = Kind::Circle;
  float radius = 0;    // Circle
  float w = 0, h = 0;  // Rect, centred on the object
  static ContactShape circle(float r) { return {Kind::Circle, r, 0, 0}; }
  static ContactShape rect(float w, float h) { return {Kind::Rect, 0, w, h}; }
};

// A box in the scene, from (x0, y0) to (x1, y1).
struct Extent {
  float x0, y0, x1, y1;
  // Whether the two share a point; true for a box of no number (NaN), which meets everything.
  [[nodiscard]] bool meets(const Extent& o) const { return !(o.x1 < x0 || o.x0 > x1 || o.y1 < y0 || o.y0 > y1); }
  [[nodiscard]] Extent grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

}  // namespace rt
