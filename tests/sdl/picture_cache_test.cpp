// Keeping drawings in textures: an animated picture that repeats keeps one texture per frame of
// its cycle, whatever the clock reads; a shape at its own size is kept; and a kept frame or shape
// looks as it does drawn live.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "runtime/sdl/painter.h"
#include "runtime/sdl/picture_cache.h"
#include "scenes/game_scenes.h"
#include "scenes/pictures.h"

namespace {

using rt::Vec2;
using rt::sdl::Painter;
using rt::sdl::PictureCache;

// A software canvas of 200 x 200 pixels at one pixel per canvas unit, cleared before each use.
class Surface {
 public:
  Surface()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)),
        painter_(renderer_) {
    rt::sdl::CanvasView view;
    view.scale = 1.0f;
    painter_.setView(view);
  }
  ~Surface() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  Painter& painter() { return painter_; }
  // Clears to an opaque grey and draws.
  void paint(const std::function<void(Painter&)>& draw) {
    SDL_FillRect(surface_, nullptr, SDL_MapRGBA(surface_->format, 90, 100, 110, 255));
    draw(painter_);
    SDL_RenderPresent(renderer_);
  }
  // The largest difference from `other` in any channel of any pixel.
  [[nodiscard]] int largestDifference(const Surface& other) const {
    int most = 0;
    for (int y = 0; y < surface_->h; ++y)
      for (int x = 0; x < surface_->w; ++x) {
        const Uint32 a = pixel(x, y), b = other.pixel(x, y);
        for (int shift = 0; shift < 24; shift += 8)
          most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
      }
    return most;
  }

 private:
  [[nodiscard]] Uint32 pixel(int x, int y) const {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch)[x];
  }
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  Painter painter_;
};

// Keeping a drawing moves it to whole pixels and rounds its colours once more: a few levels.
constexpr int kRounding = 6;

TEST(PictureCacheTest, AnAnimatedPictureKeepsOneTextureForEachFrameOfItsCycle) {
  const auto& artist = ludo::gameArtist();
  for (rt::Picture picture : {ludo::pictures::kHighlight, ludo::pictures::kRollPromptHuman}) {
    SCOPED_TRACE(picture.describe());
    const double period = artist.period(picture);
    ASSERT_GT(period, 0);
    const auto frames = static_cast<std::size_t>(std::lround(period * 30));
    Surface kept;
    PictureCache cache(artist);
    // A clock that is never on the 30-a-second beat, over many cycles.
    for (double t = 0.0123; t < 10 * period; t += 0.0171)
      kept.paint([&](Painter& p) { ASSERT_TRUE(cache.draw(p, picture, {100, 100}, 60, 60, t)); });
    EXPECT_EQ(cache.size(), frames);

    // On the beat, each kept frame is the picture drawn live at that time; a cycle later, too.
    Surface live;
    for (std::size_t k = 0; k < frames; k += 5) {
      const double t = period * static_cast<double>(k) / static_cast<double>(frames);
      kept.paint([&](Painter& p) { cache.draw(p, picture, {100, 100}, 60, 60, t + 3 * period); });
      live.paint([&](Painter& p) { artist.draw(p, picture, {100, 100}, 60, 60, t); });
      EXPECT_LE(kept.largestDifference(live), kRounding) << "frame " << k;
    }
    EXPECT_EQ(cache.size(), frames);
  }
}

TEST(PictureCacheTest, KeptShapesLookAsTheyDoDrawnLive) {
  using Shape = rt::Look::Shape;
  struct Case {
    Shape shape;
    float corner, stroke;
    rt::Color fill;
  };
  const Case cases[] = {
      {Shape::RoundRect, 18, 6, {200, 40, 40, 255}},  // a pad with its outline
      {Shape::RoundRect, 30, 0, {20, 20, 20, 160}},   // a translucent pill
      {Shape::Circle, 0, 4, {240, 200, 30, 255}},
      {Shape::Ring, 0, 8, {0, 0, 0, 0}},
      {Shape::Rect, 0, 3, {40, 160, 60, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    rt::Look look;
    look.shape = c.shape;
    look.w = 120;
    look.h = 80;
    look.corner = c.corner;
    look.stroke = c.stroke;
    look.fill = c.fill;
    look.strokeColor = {250, 250, 250, 255};
    Surface kept, live;
    PictureCache cache(ludo::gameArtist());
    for (int i = 0; i < 2; ++i)
      kept.paint([&](Painter& p) { ASSERT_TRUE(cache.drawShape(p, look, {100, 100}, 1.0f)); });
    live.paint([&](Painter& p) { rt::sdl::paintShape(p, look, {100, 100}, 1.0f); });
    EXPECT_LE(kept.largestDifference(live), kRounding);
    EXPECT_EQ(cache.size(), 1u);
    // Scaled on its way somewhere, it is drawn live: no texture for each size of a tween.
    kept.paint([&](Painter& p) { EXPECT_FALSE(cache.drawShape(p, look, {100, 100}, 1.25f)); });
    EXPECT_EQ(cache.size(), 1u);
  }
  // A plain rectangle is one fill, cheaper live.
  rt::Look plain;
  plain.shape = Shape::Rect;
  plain.w = plain.h = 50;
  plain.fill = {1, 2, 3, 255};
  Surface s;
  PictureCache cache(ludo::gameArtist());
  for (int i = 0; i < 3; ++i)
    s.paint([&](Painter& p) { EXPECT_FALSE(cache.drawShape(p, plain, {100, 100}, 1.0f)); });
}

TEST(PictureCacheTest, DeferredItMakesTexturesOnlyWhenAskedToPrepareThem) {
  const auto& artist = ludo::gameArtist();
  rt::Look pad;
  pad.shape = rt::Look::Shape::RoundRect;
  pad.w = pad.h = 90;
  pad.corner = 16;
  pad.stroke = 5;
  pad.fill = {200, 40, 40, 255};
  Surface s;
  PictureCache cache(artist);
  cache.setDeferred(true);
  s.paint([&](Painter& p) {
    EXPECT_FALSE(cache.draw(p, ludo::pictures::kStar, {100, 100}, 60, 60, 0)) << "drawn live";
    EXPECT_FALSE(cache.drawShape(p, pad, {100, 100}, 1.0f));
  });
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_TRUE(cache.prepare(s.painter(), ludo::pictures::kStar, 60, 60, 0));
  EXPECT_FALSE(cache.prepare(s.painter(), ludo::pictures::kStar, 60, 60, 0)) << "made once";
  EXPECT_TRUE(cache.prepareShape(s.painter(), pad, 1.0f));
  EXPECT_FALSE(cache.prepareShape(s.painter(), pad, 1.25f)) << "a tween's size is never kept";
  s.paint([&](Painter& p) {
    EXPECT_TRUE(cache.draw(p, ludo::pictures::kStar, {100, 100}, 60, 60, 0));
    EXPECT_TRUE(cache.drawShape(p, pad, {100, 100}, 1.0f));
  });
  EXPECT_EQ(cache.size(), 2u);
}

}  // namespace
