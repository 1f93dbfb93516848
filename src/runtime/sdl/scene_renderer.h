// Draws a scene from its tree: each object shown in the scene, in drawing order, as its look's
// shape, then its picture (drawn by the artist the game supplies), then its text, all at the
// object's transparency. Knows no game: new scene content shows up without changes here.
// On a target that keeps its pixels between frames it redraws only what changed.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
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

  // Clears the target and draws the scene, then the overlays, onto the painter's canvas view.
  void draw(Painter& painter, const Scene* scene, double time, const std::vector<Overlay*>& overlays = {});

  // For a target that keeps its pixels: redraws only the areas where something changed since
  // the last call (everything with `everything`, or when the overlays changed) and returns those
  // areas in pixels; empty when nothing changed.
  std::vector<SDL_Rect> update(Painter& painter, const Scene* scene, double time, const std::vector<Overlay*>& overlays,
                               bool everything);

  // Textures belong to a renderer; a new renderer needs new ones.
  void dropTextures() { pictures_.clear(); }

  // True while something shown changes by itself (a pulsing highlight), so the frame loop
  // must keep drawing although the scene did not change.
  [[nodiscard]] bool animating(const Scene& scene) const;

  // Objects whose look spreads them when stacked (tokens sharing a square) and that stand on
  // one spot are drawn side by side and smaller; drawing only.
  struct Spread {
    Vec2 anchor;  // the square's centre
    Vec2 shift;
    float scale = 1;
  };
  [[nodiscard]] std::unordered_map<const SceneObject*, Spread> spreadStacks(const Scene& scene) const;

 private:
  // One object as it is drawn this frame.
  struct Item {
    const SceneObject* object = nullptr;
    Vec2 centre;
    float scale = 1;
    std::uint64_t signature = 0;  // changes whenever its drawing would
    SDL_Rect bounds{};            // pixels it may touch
    bool animated = false;
    float alpha = 1;
  };

  [[nodiscard]] std::vector<Item> displayList(Painter& painter, const Scene& scene, const SceneObject* skip,
                                              double time);
  void drawItem(Painter& painter, const Item& item, double time);

  [[nodiscard]] Vec2 pictureBox(const SceneObject& o, float scale) const;

  TextCache* text_;
  Log* log_;
  const PictureArtist* artist_;
  PictureCache pictures_;
  std::set<std::string, std::less<>> reported_;
  std::vector<Item> lastList_;
  const Scene* lastScene_ = nullptr;
  std::uint64_t lastOverlays_ = 0;
};

}  // namespace rt::sdl
