// The window-to-canvas mapping and the event stream: letterboxing, high-DPI screens, presses in
// the letterbox dropped, one press per tap, swipes told from taps, and the back key read as held.
#include <gtest/gtest.h>

#include <optional>

#include "runtime/sdl/input_mapper.h"
#include "runtime/sdl/painter.h"

namespace {

using rt::sdl::CanvasView;
using rt::sdl::InputMapper;
using Kind = InputMapper::Action::Kind;

SDL_Event mouseDown(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}

SDL_Event mouseAt(Uint32 type, int x, int y, Uint32 ms) {
  SDL_Event e = mouseDown(x, y);
  e.type = type;
  e.button.timestamp = ms;
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

TEST(CanvasView, FitsTheCanvasAndLetterboxesTheRest) {
  struct Case {
    int w, h;
    float scale, offsetX, offsetY;
  };
  const Case cases[] = {
      {720, 1280, 1.0f, 0, 0},     // the canvas itself
      {1440, 2560, 2.0f, 0, 0},    // a high-DPI phone
      {1000, 1280, 1.0f, 140, 0},  // wider: bars left and right
      {360, 1280, 0.5f, 0, 320},   // taller: bars above and below
  };
  for (const Case& c : cases) {
    const CanvasView v = CanvasView::fit(c.w, c.h);
    EXPECT_FLOAT_EQ(v.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.offsetX, c.offsetX) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.offsetY, c.offsetY) << c.w << "x" << c.h;
    const rt::Vec2 back = v.toCanvas(v.toPixels({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
  }
}

TEST(InputMapper, MapsWindowPointsToTheCanvasOnHighDpiScreens) {
  InputMapper input;
  // A window of 500 x 500 points drawn with 1000 x 1000 pixels: the canvas is 562.5 x 1000
  // pixels, centred, so 218.75 pixels of bar on each side.
  input.setGeometry(500, 500, 1000, 1000);
  const auto p = input.toCanvas(250, 250);
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, 360.0f, 1.5f);
  EXPECT_NEAR(p->y, 640.0f, 1.5f);
  EXPECT_FALSE(input.toCanvas(50, 250)) << "in the left bar";
  EXPECT_FALSE(input.toCanvas(450, 250)) << "in the right bar";
  EXPECT_TRUE(input.toCanvas(120, 10));
}

TEST(InputMapper, OnlyLeftPressesOnTheCanvasBecomePresses) {
  InputMapper input;
  input.setGeometry(720, 1280, 720, 1280);
  auto a = input.handle(mouseDown(100, 200));
  EXPECT_EQ(a.kind, Kind::Press);
  EXPECT_NEAR(a.point.x, 100.5f, 1e-3);
  EXPECT_NEAR(a.point.y, 200.5f, 1e-3);
  EXPECT_EQ(input.handle(mouseDown(100, 200, SDL_BUTTON_RIGHT)).kind, Kind::None);
  input.setGeometry(1000, 1280, 1000, 1280);
  EXPECT_EQ(input.handle(mouseDown(20, 600)).kind, Kind::None) << "a press in the letterbox is dropped";
}

TEST(InputMapper, ATapIsOnePress) {
  InputMapper input;
  input.setGeometry(720, 1280, 720, 1280);
  // SDL reports a tap as a finger event and as a mouse event made from it; only the latter counts.
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;
  SDL_Event fingerUp = finger;
  fingerUp.type = SDL_FINGERUP;
  int presses = 0;
  for (const SDL_Event& e : {finger, mouseDown(360, 640, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), fingerUp})
    presses += input.handle(e).kind == Kind::Press ? 1 : 0;
  EXPECT_EQ(presses, 1);
}

TEST(InputMapper, TheBackKeyIsHeldWhileDownAndForAtLeastOneFrame) {
  InputMapper input;
  EXPECT_FALSE(input.backHeld());
  EXPECT_EQ(input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE)).kind, Kind::None) << "the back key is not a key command";
  EXPECT_TRUE(input.backHeld());
  input.frameDone();
  EXPECT_TRUE(input.backHeld()) << "still down";
  input.handle(key(SDL_KEYUP, SDLK_ESCAPE));
  EXPECT_FALSE(input.backHeld());

  // The phone's back key sends down and up together: it still counts for the next frame.
  input.handle(key(SDL_KEYDOWN, SDLK_AC_BACK));
  input.handle(key(SDL_KEYUP, SDLK_AC_BACK));
  EXPECT_TRUE(input.backHeld());
  input.frameDone();
  EXPECT_FALSE(input.backHeld());

  // Focus moving away loses the release; the key must not stay held for ever.
  input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
  input.frameDone();
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.handle(lost);
  EXPECT_FALSE(input.backHeld());
}

TEST(InputMapper, OtherKeysAreCommandsOncePerPress) {
  InputMapper input;
  const auto a = input.handle(key(SDL_KEYDOWN, SDLK_SPACE));
  EXPECT_EQ(a.kind, Kind::Key);
  EXPECT_EQ(a.key, SDLK_SPACE);
  EXPECT_EQ(input.handle(key(SDL_KEYDOWN, SDLK_SPACE, true)).kind, Kind::None) << "auto-repeat is not a press";
}

TEST(InputMapper, AQuickWideDragIsASwipeAndAnythingLessStaysATap) {
  struct Case {
    const char* what;
    int fromX, fromY, toX, toY;
    Uint32 ms;
    std::optional<rt::Swipe> swipe;
  };
  const Case cases[] = {
      {"to the left", 500, 600, 300, 620, 200, rt::Swipe::Left},
      {"to the right", 200, 600, 420, 580, 200, rt::Swipe::Right},
      {"just far enough", 396, 600, 300, 600, 100, rt::Swipe::Left},
      {"past the canvas's edge", 600, 600, 800, 600, 150, rt::Swipe::Right},
      {"a short drag", 300, 600, 360, 600, 100, std::nullopt},
      {"too slow", 500, 600, 200, 600, 900, std::nullopt},
      {"more down than across", 500, 300, 350, 600, 200, std::nullopt},
      {"a tap", 300, 600, 300, 600, 80, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputMapper input;
    input.setGeometry(720, 1280, 720, 1280);
    const auto down = input.handle(mouseAt(SDL_MOUSEBUTTONDOWN, c.fromX, c.fromY, 1000));
    EXPECT_EQ(down.kind, Kind::Press) << "a drag presses where it begins, as a tap does";
    const auto up = input.handle(mouseAt(SDL_MOUSEBUTTONUP, c.toX, c.toY, 1000 + c.ms));
    if (c.swipe) {
      EXPECT_EQ(up.kind, Kind::Swipe);
      EXPECT_EQ(up.swipe, *c.swipe);
    } else {
      EXPECT_EQ(up.kind, Kind::None);
    }
  }
  // A drag begun in the letterbox, or one whose window lost the focus, is none.
  InputMapper input;
  input.setGeometry(1000, 1280, 1000, 1280);
  EXPECT_EQ(input.handle(mouseAt(SDL_MOUSEBUTTONDOWN, 20, 600, 0)).kind, Kind::None);
  EXPECT_EQ(input.handle(mouseAt(SDL_MOUSEBUTTONUP, 500, 600, 100)).kind, Kind::None);
  EXPECT_EQ(input.handle(mouseAt(SDL_MOUSEBUTTONDOWN, 800, 600, 200)).kind, Kind::Press);
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.handle(lost);
  EXPECT_EQ(input.handle(mouseAt(SDL_MOUSEBUTTONUP, 400, 600, 300)).kind, Kind::None);
}

}  // namespace
