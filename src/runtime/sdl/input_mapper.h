// Turns SDL events into what the game understands: presses at canvas points (mouse and touch
// as one stream), swipes, the back key's held state, other keys, and the wish to quit.
#pragma once

#include <SDL.h>

#include <optional>
#include <set>

#include "runtime/sdl/painter.h"

namespace rt::sdl {

class InputMapper {
 public:
  struct Action {
    enum class Kind { None, Press, Swipe, Key, Quit, Redraw };
    Kind kind = Kind::None;
    Vec2 point{};       // Press: canvas units
    Swipe swipe{};      // Swipe: the way the drag went
    SDL_Keycode key{};  // Key: a key other than the back key, pressed (never a repeat)
  };

  // A press that travels this far across the canvas before it is let go, at least twice as far
  // across as up or down, within this time, is also a swipe; anything less stays a tap. The
  // press itself is made where the drag began, as for any tap.
  static constexpr float kSwipeDistance = 96;
  static constexpr Uint32 kSwipeMilliseconds = 700;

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
  [[nodiscard]] Vec2 canvasPoint(int x, int y) const;

  CanvasView view_ = CanvasView::fit(pixelW_, pixelH_);
  // Where and when the left button went down on the canvas, until it comes up.
  struct Down {
    Vec2 point;
    Uint32 time;
  };
  std::optional<Down> down_;
  std::set<SDL_Keycode> backKeys_;
  bool backTapped_ = false;
};

}  // namespace rt::sdl
