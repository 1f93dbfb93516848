// Turns SDL events into what the game understands: presses at canvas points (mouse and touch
// as one stream), the back key's held state, other keys, and the wish to quit.
#pragma once

#include <SDL.h>

#include <optional>
#include <set>

#include "runtime/sdl/painter.h"

namespace rt::sdl {

class InputMapper {
 public:
  struct Action {
    enum class Kind { None, Press, Key, Quit, Redraw };
    Kind kind = Kind::None;
    Vec2 point{};       // Press: canvas units
    SDL_Keycode key{};  // Key: a key other than the back key, pressed (never a repeat)
  };

  // Mouse coordinates come in window points, drawing happens in pixels; on high-DPI screens
  // the two differ.
  void setGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  // The canvas point under a window point; empty in the letterbox.
  [[nodiscard]] std::optional<Vec2> toCanvas(int x, int y) const;

  Action handle(const SDL_Event& event);

  // Held now, or pressed at least once since the last frame: a tap shorter than a frame (the
  // phone's back key sends both at once) still counts as held for one frame.
  [[nodiscard]] bool backHeld() const { return !backKeys_.empty() || backTapped_; }
  void frameDone() { backTapped_ = false; }

 private:
  int windowW_ = static_cast<int>(kCanvasWidth), windowH_ = static_cast<int>(kCanvasHeight);
  int pixelW_ = windowW_, pixelH_ = windowH_;
  CanvasView view_ = CanvasView::fit(pixelW_, pixelH_);
  std::set<SDL_Keycode> backKeys_;
  bool backTapped_ = false;
};

}  // namespace rt::sdl
