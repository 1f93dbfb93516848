// Event translation. Touches reach the game only as SDL's mouse events made from them, and
// mouse events are never turned into touches, so each tap is exactly one press.
#include "runtime/sdl/input_mapper.h"

#include <cmath>

namespace rt::sdl {
namespace {
bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }
}  // namespace

void InputMapper::setGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  if (windowWidth <= 0 || windowHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return;
  windowW_ = windowWidth;
  windowH_ = windowHeight;
  pixelW_ = pixelWidth;
  pixelH_ = pixelHeight;
  view_ = CanvasView::fit(pixelWidth, pixelHeight);
}

Vec2 InputMapper::canvasPoint(int x, int y) const {
  // The centre of the pixel under the pointer.
  const Vec2 pixels{(static_cast<float>(x) + 0.5f) * static_cast<float>(pixelW_) / static_cast<float>(windowW_),
                    (static_cast<float>(y) + 0.5f) * static_cast<float>(pixelH_) / static_cast<float>(windowH_)};
  return view_.toCanvas(pixels);
}

std::optional<Vec2> InputMapper::toCanvas(int x, int y) const {
  const Vec2 canvas = canvasPoint(x, y);
  if (!CanvasView::onCanvas(canvas)) return std::nullopt;
  return canvas;
}

InputMapper::Action InputMapper::handle(const SDL_Event& event) {
  Action action;
  switch (event.type) {
    case SDL_QUIT:
      action.kind = Action::Kind::Quit;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      if (auto p = toCanvas(event.button.x, event.button.y)) {
        action.kind = Action::Kind::Press;
        action.point = *p;
        down_ = Down{*p, event.button.timestamp};
      }
      break;
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT || !down_) break;
      // A drag may end past the canvas's edge: only where it began must be on it.
      const Vec2 end = canvasPoint(event.button.x, event.button.y);
      const float dx = end.x - down_->point.x, dy = end.y - down_->point.y;
      const bool quick = event.button.timestamp - down_->time <= kSwipeMilliseconds;
      if (quick && std::abs(dx) >= kSwipeDistance && std::abs(dx) >= 2 * std::abs(dy)) {
        action.kind = Action::Kind::Swipe;
        action.swipe = dx < 0 ? Swipe::Left : Swipe::Right;
      }
      down_.reset();
      break;
    }
    case SDL_KEYDOWN:
      if (isBackKey(event.key.keysym.sym)) {
        backKeys_.insert(event.key.keysym.sym);
        backTapped_ = true;
      } else if (!event.key.repeat) {
        action.kind = Action::Kind::Key;
        action.key = event.key.keysym.sym;
      }
      break;
    case SDL_KEYUP:
      backKeys_.erase(event.key.keysym.sym);
      break;
    case SDL_WINDOWEVENT:
      // A key released while another window had the focus never reports its release here.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        backKeys_.clear();
        down_.reset();
      }
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN)
        action.kind = Action::Kind::Redraw;
      break;
    default:
      break;
  }
  return action;
}

}  // namespace rt::sdl
