// Draws a scene from its tree: each object shown in the scene, in drawing order, as its look's
// shape, then its picture, then its text, all at the object's transparency. Knows nothing of
// the game beyond picture identifiers, so new scene content shows up without changes here.
// On a target that keeps its pixels between frames it redraws only what changed.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "runtime/scene.h"
#include "runtime/sdl/overlay.h"
#include "runtime/sdl/painter.h"
#include "runtime/sdl/picture_artist.h"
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

  SceneRenderer(TextCache& text, Log& log) : text_(&text), artist_(log), pictures_(artist_) {}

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
  [[nodiscard]] static bool animating(const Scene& scene);

  // Tokens sharing a square are drawn side by side and smaller; drawing only.
  struct Spread {
    Vec2 anchor;  // the square's centre
    Vec2 shift;
    float scale = 1;
  };
  [[nodiscard]] static std::unordered_map<const SceneObject*, Spread> spreadTokens(const Scene& scene);

 private:
  // One object as it is drawn this frame.
  struct Item {
    const SceneObject* object = nullptr;
    Vec2 centre;
    float scale = 1;
    std::uint64_t signature = 0;  // changes whenever its drawing would
    SDL_Rect bounds{};            // pixels it may touch
    bool animated = false;
  };

  [[nodiscard]] std::vector<Item> displayList(Painter& painter, const Scene& scene, const SceneObject* skip);
  void drawItem(Painter& painter, const Item& item, double time);

  TextCache* text_;
  PictureArtist artist_;
  PictureCache pictures_;
  std::vector<Item> lastList_;
  const Scene* lastScene_ = nullptr;
  std::uint64_t lastOverlays_ = 0;
};

}  // namespace rt::sdl
