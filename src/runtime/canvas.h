// The flat shapes a picture is drawn with, on the logical canvas every scene is laid out on. A
// runtime that draws implements Canvas; pictures are drawn through it without knowing how.
#pragma once

#include <vector>

#include "runtime/canvas_size.h"
#include "runtime/scene.h"
#include "runtime/vec.h"

namespace rt {

[[nodiscard]] Color withAlpha(Color c, float alpha);

// Shapes in canvas units, anti-aliased, each multiplied by the canvas's current opacity.
class Canvas {
 public:
  virtual ~Canvas() = default;

  // Target pixels per canvas unit: strokes thinner than a pixel can be widened to one.
  [[nodiscard]] virtual float pixelScale() const = 0;

  // Fills the area inside `outline`, which must be star-shaped about its centroid: convex
  // shapes, stars and rounded rectangles all are.
  virtual void fillPath(const std::vector<Vec2>& outline, Color color) = 0;
  // A closed line of `width` centred on `outline`.
  virtual void strokePath(const std::vector<Vec2>& outline, float width, Color color) = 0;

  virtual void fillRect(float x, float y, float w, float h, Color color) = 0;
  virtual void fillRoundRect(float x, float y, float w, float h, float radius, Color color) = 0;
  virtual void strokeRoundRect(float x, float y, float w, float h, float radius, float width, Color color) = 0;
  virtual void fillCircle(Vec2 centre, float radius, Color color) = 0;
  // A ring whose line of `width` is centred on `radius`.
  virtual void ring(Vec2 centre, float radius, float width, Color color) = 0;
  virtual void fillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) = 0;
  virtual void fillStar(Vec2 centre, float outer, float inner, Color color, float turn = 0.0f) = 0;
  // A straight line with square ends.
  virtual void line(Vec2 a, Vec2 b, float width, Color color) = 0;

  // A rounded rectangle's outline, for callers that rotate or combine it.
  [[nodiscard]] virtual std::vector<Vec2> roundRectOutline(float x, float y, float w, float h, float radius) const = 0;
};

}  // namespace rt
