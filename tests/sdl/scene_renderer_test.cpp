// Drawing a scene from its tree, read back from a software-rendered canvas: shapes in their
// colours with soft edges, hidden subtrees left out, transparency, tokens sharing a square drawn
// apart, the pulse that keeps the frame loop drawing, unknown pictures reported once, and
// redrawing only what changed giving the very picture a full redraw gives.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "menu/main_menu_script.h"
#include "runtime/headless/headless_runtime.h"
#include "runtime/sdl/painter.h"
#include "runtime/sdl/scene_renderer.h"
#include "runtime/sdl/text_cache.h"
#include "scenes/game_scenes.h"
#include "scenes/pictures.h"
#include "players/autoplayer.h"

namespace {

using rt::Color;
using rt::Look;
using rt::sdl::SceneRenderer;

struct Pixel {
  int r, g, b;
};

// Holds the whole drawing chain in memory, so a test can draw a scene and read single pixels back.
// Members are declared in the order they depend on each other: the renderer needs the surface, the
// painter and text cache need the renderer, and the scene renderer needs the text cache.
class Canvas {
 public:
  // One painter and renderer for every draw, as in the frame loop.
  explicit Canvas(rt::Log& log)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)),
        painter_(renderer_),
        text_(renderer_, {}, log),
        scene_(text_, log, ludo::gameArtist()) {
    // A view of exactly 720 x 1280 has scale 1 and no offsets, so a canvas position is also the
    // pixel to ask at() for.
    painter_.setView(rt::sdl::CanvasView::fit(720, 1280));
  }
  ~Canvas() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  void draw(const rt::Scene& scene) { scene_.draw(painter_, &scene, 0.0); }
  [[nodiscard]] const SceneRenderer& renderer() const { return scene_; }
  // The pitch counts bytes, so the row is found through a byte pointer and only then indexed in
  // 32-bit pixels. ARGB8888 keeps red in bits 16 to 23: 0xFFDC1414 gives 220, 20, 20. Nothing
  // checks bounds: x must be in 0..719 and y in 0..1279.
  [[nodiscard]] Pixel at(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
    return Pixel{static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff), static_cast<int>(v & 0xff)};
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  rt::sdl::Painter painter_;
  rt::sdl::TextCache text_;
  SceneRenderer scene_;
};

// Gives a square box of side w centred on (x, y): a disc of 101 at x = 200 spans 149.5 to 250.5.
// The position is local, so under a parent it counts from that parent.
rt::SceneObject& shape(rt::Scene& scene, const char* name, Look::Shape s, float x, float y, float w, Color fill,
                       rt::SceneObject* parent = nullptr) {
  rt::SceneObject& o = scene.create(name, parent);
  o.look.shape = s;
  o.look.w = o.look.h = w;
  o.look.fill = fill;
  o.setLocalPosition({x, y, 0});
  return o;
}

class SceneRendererTest : public ::testing::Test {
 protected:
  // Must run before scene(), log() or canvas_ is used, as it creates both the headless runtime and
  // the canvas. The canvas comes last because it reports into that runtime's log.
  void build(rt::SceneBuilder builder) {
    rt::SceneRegistry registry;
    registry.add("Test", std::move(builder));
    headless_ = std::make_unique<rt::HeadlessRuntime>(std::move(registry));
    ASSERT_TRUE(headless_->load("Test"));
    canvas_ = std::make_unique<Canvas>(headless_->log());
  }
  rt::Scene& scene() { return headless_->scene(); }
  rt::Log& log() { return headless_->log(); }

  std::unique_ptr<rt::HeadlessRuntime> headless_;
  // Declared after headless_ so that it is destroyed first, while the log it was given still
  // exists.
  std::unique_ptr<Canvas> canvas_;
};

// Fill colours for shapes. The player constants that pick a token's picture are written ludo::kRed
// and ludo::kGreen below, to keep the two apart.
constexpr Color kRed{220, 20, 20, 255};
constexpr Color kGreen{20, 200, 20, 255};
constexpr Color kBlue{0, 0, 255, 255};

TEST_F(SceneRendererTest, DrawsShownShapesWithSoftEdgesAndLeavesHiddenOnesOut) {
  build([](rt::Scene& s) {
    shape(s, "Disc", Look::Shape::Circle, 200, 200, 101, kRed);
    rt::SceneObject& hidden = s.create("Hidden Panel");
    hidden.setActive(false);
    // The child itself stays active; only its parent is switched off, so a renderer that looked at
    // each object's own flag alone would still draw it.
    shape(s, "Inside Hidden", Look::Shape::Rect, 500, 200, 100, kGreen, &hidden);
    rt::SceneObject& half = shape(s, "Half", Look::Shape::Rect, 500, 600, 100, kBlue);
    half.setAlpha(0.5f);
  });
  canvas_->draw(scene());
  // No shape reaches this corner, so it gives the ground colour that the edge, hidden and
  // half-transparent pixels are measured against.
  const Pixel bg = canvas_->at(5, 5);
  const Pixel centre = canvas_->at(200, 200);
  EXPECT_EQ(centre.r, kRed.r);
  EXPECT_EQ(centre.g, kRed.g);

  // The disc's edge at x = 250.5 runs through the middle of pixel 250: half disc, half ground.
  const Pixel edge = canvas_->at(250, 200);
  // A hard edge would give either the plain ground or the full 220; the margin of 40 on both sides
  // accepts only a real blend, above bg.r + 40 and below 180.
  EXPECT_GT(edge.r, bg.r + 40);
  EXPECT_LT(edge.r, kRed.r - 40);

  const Pixel underHidden = canvas_->at(500, 200);
  EXPECT_EQ(underHidden.g, bg.g) << "a hidden parent hides its children";

  const Pixel half = canvas_->at(500, 600);
  // Half of blue (0, 0, 255) over the ground: blue lands midway between the ground's and 255, red
  // drops to half the ground's. The 3 leaves room for rounding.
  EXPECT_NEAR(half.b, (bg.b + 255) / 2, 3);
  EXPECT_NEAR(half.r, bg.r / 2, 3);
}

TEST_F(SceneRendererTest, TokensSharingASquareAreDrawnApartAndSmaller) {
  build([](rt::Scene& s) {
    for (int n : {0, 1}) {
      rt::SceneObject& t =
          s.create(std::string("RED PLAYER ") + std::string(ludo::kNumerals[static_cast<std::size_t>(n)]));
      t.addImage(ludo::pictures::token(ludo::Colour::Red, n));
      t.look.w = t.look.h = 34;
      t.look.spreadWhenStacked = true;
      t.setLocalPosition({400, 800, 0});
    }
    rt::SceneObject& alone = s.create("GREEN PLAYER I");
    alone.addImage(ludo::pictures::token(ludo::Colour::Green, 0));
    alone.look.spreadWhenStacked = true;
    alone.setLocalPosition({100, 800, 0});
    // On the same spot but not a token: it stays where it is and the tokens stay a pair.
    s.create("Marker").addImage(ludo::pictures::kStar);
    s.find("Marker")->setLocalPosition({400, 800, 0});
  });
  const auto spread = canvas_->renderer().spreadStacks(scene());
  ASSERT_EQ(spread.size(), 2u) << "only the two on one square";
  const auto& a = spread.at(scene().find("RED PLAYER I"));
  const auto& b = spread.at(scene().find("RED PLAYER II"));
  EXPECT_LT(a.scale, 1.0f);
  EXPECT_GT(std::abs(a.shift.x - b.shift.x), 15.0f) << "far enough apart to tell them apart";
  EXPECT_EQ(scene().find("RED PLAYER I")->position().x, 400.0f) << "drawing only: positions stay";

  canvas_->draw(scene());
  // Both discs show: red left and right of the square's centre.
  EXPECT_GT(canvas_->at(400 + static_cast<int>(a.shift.x), 800).r, 150);
  EXPECT_GT(canvas_->at(400 + static_cast<int>(b.shift.x), 800).r, 150);
}

TEST_F(SceneRendererTest, AShownHighlightKeepsTheFrameLoopDrawing) {
  build([](rt::Scene& s) {
    rt::SceneObject& h = s.create("Border");
    h.addImage(ludo::pictures::kHighlight);
  });
  EXPECT_TRUE(canvas_->renderer().animating(scene()));
  scene().find("Border")->setActive(false);
  EXPECT_FALSE(canvas_->renderer().animating(scene()));
}

TEST_F(SceneRendererTest, APictureWithNoDrawingIsReportedOnce) {
  build([](rt::Scene& s) { s.create("Odd").addImage(rt::Picture{999, 1, 2, 3}); });
  canvas_->draw(scene());
  canvas_->draw(scene());
  EXPECT_EQ(log().count("No drawing for the picture 999 (1, 2, 3); it is left out."), 1);
}

}  // namespace

namespace {

// A persistent software canvas, as a window's surface is.
struct Target {
  Target()
      : surface(SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface)),
        painter(renderer) {
    painter.setView(rt::sdl::CanvasView::fit(720, 1280));
  }
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  [[nodiscard]] Uint32 at(int x, int y) const {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  rt::sdl::Painter painter;
};

// Returns the largest difference in a single channel, not the sum. The shifts 0, 8 and 16 cover
// blue, green and red; alpha is left out. 0xFF102030 against 0xFF122033 gives 3.
int channelDiff(Uint32 a, Uint32 b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8)
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
  return most;
}

// Loads a four-colour match against the computer, red pressed by `player`.
bool startComputerMatch(rt::HeadlessRuntime& headless, ludo::AutoPlayer& player) {
  ludo::MatchSettings& match = ludo::MainMenuScript::settings(headless.runtime());
  match.howManyPlayers = 4;
  match.isAIActive = true;
  match.howManyAIPlayers = 3;
  if (!headless.load(ludo::kBoardScene)) return false;
  player.attach(headless.runtime());
  return true;
}

TEST(SceneRendererUpdates, RedrawingOnlyWhatChangedGivesTheSamePictureAsDrawingEverything) {
  rt::HeadlessRuntime headless(ludo::gameScenes());
  ludo::AutoPlayer player(5, ludo::AutoPlayer::Options{0.3});
  ASSERT_TRUE(startComputerMatch(headless, player));

  Target partial, whole;
  rt::sdl::TextCache partialText(partial.renderer, rt::sdl::findFont({}, headless.log()), headless.log());
  rt::sdl::TextCache wholeText(whole.renderer, rt::sdl::findFont({}, headless.log()), headless.log());
  SceneRenderer incremental(partialText, headless.log(), ludo::gameArtist());
  SceneRenderer reference(wholeText, headless.log(), ludo::gameArtist());
  incremental.update(partial.painter, &headless.scene(), headless.time(), {}, true);

  int frames = 0, smallUpdates = 0, compared = 0;
  // Twenty seconds of a match: rolls, tumbling dice, moves, pulsing highlights, hand-overs.
  while (headless.time() < 20.0) {
    headless.step();
    const auto rects = incremental.update(partial.painter, &headless.scene(), headless.time(), {}, false);
    long long pixels = 0;
    for (const SDL_Rect& r : rects) pixels += static_cast<long long>(r.w) * r.h;
    if (!rects.empty() && pixels < 720 * 1280 / 4) ++smallUpdates;
    if (++frames % 15 != 0) continue;
    reference.draw(whole.painter, &headless.scene(), headless.time());
    int differing = 0;
    for (int y = 0; y < 1280; ++y)
      for (int x = 0; x < 720; ++x)
        if (channelDiff(partial.at(x, y), whole.at(x, y)) > 2) ++differing;
    ASSERT_EQ(differing, 0) << "after " << headless.time() << " s the updated picture differs from a full one";
    ++compared;
  }
  EXPECT_GE(compared, 30);
  EXPECT_GT(smallUpdates, frames / 4) << "most changes should need only a small part of the screen";
}

}  // namespace

namespace {

// A renderer whose target loses its pixels after each frame, as a window's back buffer or a
// browser's canvas does: the renderer keeps the frame in a texture of its own and copies it.
struct ForgetfulTarget : Target {
  // What a window's back buffer may hold after a frame was shown: anything.
  void forget() const {
    SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
    SDL_RenderClear(renderer);
  }
};

TEST(SceneRendererKeptFrames, AFrameKeptInATextureGivesTheSamePictureAsDrawingEverything) {
  rt::HeadlessRuntime headless(ludo::gameScenes());
  ludo::AutoPlayer player(5, ludo::AutoPlayer::Options{0.3});
  ASSERT_TRUE(startComputerMatch(headless, player));

  ForgetfulTarget kept;
  Target whole;
  rt::sdl::TextCache keptText(kept.renderer, rt::sdl::findFont({}, headless.log()), headless.log());
  rt::sdl::TextCache wholeText(whole.renderer, rt::sdl::findFont({}, headless.log()), headless.log());
  SceneRenderer keeping(keptText, headless.log(), ludo::gameArtist());
  SceneRenderer reference(wholeText, headless.log(), ludo::gameArtist());
  EXPECT_EQ(keeping.drawKept(kept.painter, &headless.scene(), headless.time(), {}, true).size(), 1u)
      << "the first frame is drawn whole";
  ASSERT_TRUE(keeping.keepsFrames()) << "the software renderer has target textures";

  int frames = 0, compared = 0, untouched = 0, small = 0;
  // Twenty seconds of a match: rolls, tumbling dice, moves, pulsing highlights, hand-overs.
  while (headless.time() < 20.0) {
    headless.step();
    kept.forget();
    const auto rects = keeping.drawKept(kept.painter, &headless.scene(), headless.time(), {}, false);
    long long pixels = 0;
    for (const SDL_Rect& r : rects) pixels += static_cast<long long>(r.w) * r.h;
    if (rects.empty()) {
      // Nothing drawn changed: the target was not touched, and would show its last frame on.
      EXPECT_EQ(kept.at(360, 640) & 0xffffffu, 0xff00ffu);
      ++untouched;
      continue;
    }
    if (pixels < 720 * 1280 / 4) ++small;
    if (++frames % 10 != 0) continue;
    reference.draw(whole.painter, &headless.scene(), headless.time());
    int differing = 0;
    for (int y = 0; y < 1280; ++y)
      for (int x = 0; x < 720; ++x)
        if (kept.at(x, y) != whole.at(x, y)) ++differing;
    ASSERT_EQ(differing, 0) << "after " << headless.time() << " s the kept frame differs from a full one";
    ++compared;
  }
  EXPECT_GE(compared, 10);
  EXPECT_GT(untouched, 30) << "frames in which nothing drawn changed touch nothing";
  EXPECT_GT(small, frames / 2) << "most frames redraw only a small part of the kept frame";
}

TEST(SceneRendererKeptFrames, AKeptFrameWhosePixelsWereLostIsDrawnWhole) {
  rt::HeadlessRuntime headless(ludo::gameScenes());
  ASSERT_TRUE(headless.load(ludo::kMainMenuScene));
  Target target;
  rt::sdl::TextCache text(target.renderer, {}, headless.log());
  SceneRenderer renderer(text, headless.log(), ludo::gameArtist());
  auto drawn = [&] {
    long long pixels = 0;
    for (const SDL_Rect& r : renderer.drawKept(target.painter, &headless.scene(), 0.0, {}, false))
      pixels += static_cast<long long>(r.w) * r.h;
    return pixels;
  };
  constexpr long long kWhole = 720LL * 1280;
  EXPECT_EQ(drawn(), kWhole) << "the first frame is drawn whole";
  EXPECT_EQ(drawn(), 0) << "then nothing changed";
  // The renderer's targets were reset: the texture is there, its pixels are not.
  renderer.keptFrameLost();
  EXPECT_EQ(drawn(), kWhole);
  EXPECT_EQ(drawn(), 0);
  // Every texture dropped (a new renderer, a lost device): a new kept frame, drawn whole.
  renderer.dropTextures();
  EXPECT_FALSE(renderer.keepsFrames());
  EXPECT_EQ(drawn(), kWhole);
  EXPECT_TRUE(renderer.keepsFrames());
}

// A page draws its first frame in strips, one a frame: each strip lands where it belongs and
// nowhere else, the frames go on while strips are owed, and the last leaves the very picture a
// whole frame gives, moving match and all.
TEST(SceneRendererBands, AFrameDrawnInStripsEndsAsTheWholeFrame) {
  rt::HeadlessRuntime headless(ludo::gameScenes());
  ludo::AutoPlayer player(5, ludo::AutoPlayer::Options{0.3});
  ASSERT_TRUE(startComputerMatch(headless, player));
  Target striped, whole;
  SDL_SetRenderDrawColor(striped.renderer, 255, 0, 255, 255);
  SDL_RenderClear(striped.renderer);
  rt::sdl::TextCache stripedText(striped.renderer, rt::sdl::findFont({}, headless.log()), headless.log());
  rt::sdl::TextCache wholeText(whole.renderer, rt::sdl::findFont({}, headless.log()), headless.log());
  SceneRenderer renderer(stripedText, headless.log(), ludo::gameArtist());
  SceneRenderer reference(wholeText, headless.log(), ludo::gameArtist());

  renderer.drawNextWholeInBands(3);
  std::vector<SDL_Rect> first = renderer.update(striped.painter, &headless.scene(), headless.time(), {}, true);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].y, 0);
  EXPECT_EQ(first[0].h, 1280 / 3);
  EXPECT_TRUE(renderer.owing());
  EXPECT_EQ(striped.at(360, 1279) & 0xffffffu, 0xff00ffu) << "the strips below wait for their frames";
  int frames = 1;
  while (renderer.owing() && frames < 10) {
    headless.step();
    (void)renderer.update(striped.painter, &headless.scene(), headless.time(), {}, false);
    ++frames;
  }
  EXPECT_EQ(frames, 3) << "one frame a strip";
  reference.draw(whole.painter, &headless.scene(), headless.time());
  int differing = 0;
  for (int y = 0; y < 1280; ++y)
    for (int x = 0; x < 720; ++x)
      if (channelDiff(striped.at(x, y), whole.at(x, y)) > 2) ++differing;
  EXPECT_EQ(differing, 0);

  // Asked again, the next whole frame (a scene loaded, say) is striped too; a whole frame drawn
  // meanwhile pays what is owed.
  renderer.drawNextWholeInBands(2);
  (void)renderer.update(striped.painter, &headless.scene(), headless.time(), {}, true);
  EXPECT_TRUE(renderer.owing());
  (void)renderer.update(striped.painter, &headless.scene(), headless.time(), {}, true);
  EXPECT_FALSE(renderer.owing());
}

}  // namespace
