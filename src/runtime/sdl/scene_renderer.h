// Draws a scene from its tree: each object shown in the scene, in drawing order, as its look's
// shape, then its picture, then its text, all at the object's transparency. Knows nothing of
// the game beyond picture identifiers, so new scene content shows up without changes here.
#pragma once

#include <unordered_map>

#include "runtime/scene.h"
#include "runtime/sdl/painter.h"
#include "runtime/sdl/picture_artist.h"

namespace rt {
class Log;
}

namespace rt::sdl {

class TextCache;

class SceneRenderer {
 public:
  static constexpr Color kLetterbox{14, 20, 38, 255};
  static constexpr Color kCanvas{30, 42, 74, 255};

  SceneRenderer(TextCache& text, Log& log) : text_(&text), artist_(text, log) {}

  // Clears the target and draws the scene onto the painter's canvas view.
  void draw(Painter& painter, const Scene* scene, double time);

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
  void drawObject(Painter& painter, const SceneObject& o, const Spread* spread, double time);

  TextCache* text_;
  PictureArtist artist_;
};

}  // namespace rt::sdl
