// Something the SDL runtime draws above the scene and lets take presses first: the house
// advertisements are one. Drawn and pressed in canvas units, like the scene.
#pragma once

#include <cstdint>

#include "runtime/sdl/painter.h"

namespace rt::sdl {

class TextCache;

class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual void draw(Painter& painter, TextCache& text, double time) = 0;
  // A press at a canvas point; true when the overlay took it, so nothing beneath is pressed.
  virtual bool press(Vec2 canvas) = 0;
  // Moves on whenever what the overlay shows changes, so the frame loop knows to redraw.
  [[nodiscard]] virtual std::uint64_t version() const = 0;
};

}  // namespace rt::sdl
