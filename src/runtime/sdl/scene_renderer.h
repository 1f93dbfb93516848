// Draws a scene from its tree: each object shown in the scene, in drawing order, as its look's
// shape, then its picture (drawn by the artist the game supplies), then its text, all at the
// object's transparency. Knows no game: new scene content shows up without changes here.
// On a target that keeps its pixels between frames (a window's surface, a browser's canvas that
// preserves its drawing buffer) it redraws only what changed; on one that does not (a window's
// accelerated renderer), it keeps the last frame in a texture of its own, redraws there only
// what changed and copies that texture whole onto the target.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <optional>
#include <vector>

#include "runtime/picture_artist.h"
#include "runtime/scene.h"
#include "runtime/sdl/overlay.h"
#include "runtime/sdl/painter.h"
#include "runtime/sdl/picture_cache.h"

namespace rt {
class Log;
}

namespace rt::sdl {

class TextCache;

class SceneRenderer {
 public:
  static constexpr Color kLetterbox{14, 20, 38, 255};
  static constexpr Color kCanvas{30, 42, 74, 255};

  // `artist` draws the pictures and must outlive the renderer; a picture it does not know is
  // reported once in `log` and left out.
  SceneRenderer(TextCache& text, Log& log, const PictureArtist& artist)
      : text_(&text), log_(&log), artist_(&artist), pictures_(artist) {}
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer() { dropTextures(); }

  // Clears the target and draws the scene, then the overlays, onto the painter's canvas view.
  void draw(Painter& painter, const Scene* scene, double time, const std::vector<Overlay*>& overlays = {});

  // For a target that keeps its pixels: redraws only the areas where something changed since
  // the last call (everything with `everything`, or when the overlays changed) and returns those
  // areas in pixels; empty when nothing changed.
  std::vector<SDL_Rect> update(Painter& painter, const Scene* scene, double time, const std::vector<Overlay*>& overlays,
                               bool everything);

  // For a target that loses its pixels after each frame: brings the kept frame up to date as
  // update() would (everything with `everything`, or when the kept frame is new or lost) and
  // copies it whole onto the target. Returns the areas redrawn in the kept frame; when that is
  // none the target was left untouched too (a window shows its last frame on). Without target
  // textures it draws the whole frame onto the target, as draw().
  std::vector<SDL_Rect> drawKept(Painter& painter, const Scene* scene, double time,
                                 const std::vector<Overlay*>& overlays, bool everything);
  // The kept frame's pixels are gone (the renderer's targets were reset): the next drawKept()
  // draws everything.
  void keptFrameLost() { keptValid_ = false; }
  // Whether drawKept() keeps its frames in a texture (it has made one for this renderer).
  [[nodiscard]] bool keepsFrames() const { return kept_ != nullptr; }

  // Textures belong to a renderer; a new renderer needs new ones. Called before the renderer
  // is destroyed.
  void dropTextures();

  // True while something shown changes by itself (a pulsing highlight), so the frame loop
  // must keep drawing although the scene did not change. Of the scene last drawn, while it has
  // not changed since, the list it was drawn from tells.
  [[nodiscard]] bool animating(const Scene& scene) const;
  // The next frame drawn whole is drawn in `bands` strips across the screen instead, one a frame,
  // top first: each frame's drawing stays small where a frame's task must stay short (a page,
  // whose GPU may be software that draws only when waited for). owing() while strips remain.
  void drawNextWholeInBands(int bands) { bandsAsked_ = bands; }
  [[nodiscard]] bool owing() const { return !owed_.empty(); }

  // Objects whose look spreads them when stacked (tokens sharing a square) and that stand on
  // one spot are drawn side by side and smaller; drawing only.
  struct Spread {
    Vec2 anchor;  // the square's centre
    Vec2 shift;
    float scale = 1;
  };
  [[nodiscard]] std::unordered_map<const SceneObject*, Spread> spreadStacks(const Scene& scene) const;

  // Makes ahead what a scene's first frame would make as it draws (its labels, set in the font
  // and uploaded), so that the frame itself only draws: a host that must answer a touch within a
  // few tens of milliseconds does the two in two tasks.
  void warm(Painter& painter, const Scene& scene, double time);

 private:
  // One object as it is drawn this frame.
  struct Item {
    const SceneObject* object = nullptr;
    Vec2 centre;
    float scale = 1;
    std::uint64_t signature = 0;  // changes whenever its drawing would
    SDL_Rect bounds{};            // pixels it may touch
    // Pixels it covers fully opaque, whatever lies beneath (empty when none): a redraw of an
    // area inside them starts with this item. Found when first needed.
    std::optional<SDL_Rect> opaque;
    bool animated = false;
    float alpha = 1;
  };

  [[nodiscard]] std::vector<Item> displayList(Painter& painter, const Scene& scene, const SceneObject* skip,
                                              double time);
  void drawItem(Painter& painter, const Item& item, double time);
  // Makes a texture the item is drawn from when it has none yet; true when it made one.
  bool prepare(Painter& painter, const Item& item, double time);

  [[nodiscard]] Vec2 pictureBox(const SceneObject& o, float scale) const;
  [[nodiscard]] SDL_Rect opaqueArea(const Painter& painter, const Item& item) const;

  TextCache* text_;
  Log* log_;
  const PictureArtist* artist_;
  PictureCache pictures_;
  std::set<Picture> reported_;
  std::vector<Item> lastList_;
  const Scene* lastScene_ = nullptr;
  std::uint64_t lastChanges_ = 0;
  bool lastAnimated_ = false;  // whether anything in lastList_ changes by itself
  std::uint64_t lastOverlays_ = 0;
  // The kept frame: a target texture of the output's size, with the renderer it belongs to.
  SDL_Texture* kept_ = nullptr;
  SDL_Renderer* keptOwner_ = nullptr;
  int keptW_ = 0, keptH_ = 0;
  bool keptValid_ = false;
  bool keptRefused_ = false;  // the renderer cannot make one: frames are drawn whole
  int bandsAsked_ = 1;
  std::vector<SDL_Rect> owed_;  // strips of a whole frame still to draw, the next one last
};

}  // namespace rt::sdl
