// Pictures that do not change with time are drawn once per size into a texture and copied
// from then on: a large picture can be hundreds of shapes, and copying it is one draw call.
// An animated picture that repeats itself is kept the same way, one texture for each of its
// frames at 30 a second of its cycle.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "runtime/picture_artist.h"
#include "runtime/scene.h"
#include "runtime/sdl/painter.h"

namespace rt::sdl {

// Draws an object's shape as its look says, `k` times its size, centred on `centre`.
void paintShape(Painter& painter, const Look& look, Vec2 centre, float k);

class PictureCache {
 public:
  explicit PictureCache(const PictureArtist& artist) : artist_(&artist) {}
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;
  ~PictureCache() { clear(); }

  // Draws `picture` at `time` in the box of `w` x `h` around `centre` at the painter's opacity,
  // from its texture (made on first use); false when it cannot be cached and must be drawn live.
  bool draw(Painter& painter, Picture picture, Vec2 centre, float w, float h, double time);
  // Draws an object's shape, its look at `k` times its size, the same way: a rounded or outlined
  // shape is many feathered triangles, each set up again on every frame that redraws it. False
  // when it is drawn live: a plain rectangle (one fill), one too large to keep, or one drawn at
  // other than its own size (a tween's sizes would make a texture each frame). Which way a shape
  // is drawn depends on nothing else, so a part of it redrawn matches the rest.
  bool drawShape(Painter& painter, const Look& look, Vec2 centre, float k);
  // With `deferred`, draw() and drawShape() never make a texture: what has none is drawn live,
  // and prepare() makes them, one at a time. On a GPU a drawing costs little drawn live and much
  // painted into a texture in software, so a frame that would paint them all waits too long.
  void setDeferred(bool deferred) { deferred_ = deferred; }
  [[nodiscard]] bool deferred() const { return deferred_; }
  // Makes the texture that draw() or drawShape() with these arguments would copy, if it has none
  // yet; true when it made one.
  bool prepare(Painter& painter, Picture picture, float w, float h, double time);
  bool prepareShape(Painter& painter, const Look& look, float k);
  // The target pixels that draw() with the same arguments covers fully opaque (at an opacity of
  // one), whatever lies beneath; empty when the picture has no opaque core or is not drawn yet.
  [[nodiscard]] SDL_Rect opaqueArea(const Painter& painter, Picture picture, Vec2 centre, float w,
                                    float h) const;
  void clear();
  [[nodiscard]] std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    SDL_Rect opaque{};  // a fully opaque core, copied without blending; empty when small
    std::uint64_t lastUse = 0;
  };
  // The picture (none for a shape), what else sets its pixels (a shape's look, written out), its
  // size in pixels, the scale, and the frame of its cycle (0 when still).
  using Key = std::tuple<Picture, std::string, int, int, int, int>;

  // Paints `paint` around (0, 0) onto a texture of the key's size and `margin` pixels round it.
  Entry* make(Painter& painter, const Key& key, int margin, const std::function<void(Painter&)>& paint);
  // What draw() and prepare() share: a picture's key and how to paint it; none when it is not
  // kept in a texture.
  struct Way {
    Key key;
    int margin = 0;
    std::function<void(Painter&)> paint;
  };
  std::optional<Way> pictureWay(const Painter& painter, Picture picture, float w, float h, double time) const;
  std::optional<Way> shapeWay(const Painter& painter, const Look& look, float k) const;
  bool drawEntry(Painter& painter, const Way& way, Vec2 centre);
  bool prepareEntry(Painter& painter, const std::optional<Way>& way);
  [[nodiscard]] static Key keyFor(const Painter& painter, Picture picture, float w, float h);
  // The canvas point of the texture's top-left corner, centred on `centre` in whole pixels.
  [[nodiscard]] static Vec2 topLeft(const Painter& painter, const Entry& e, Vec2 centre);

  const PictureArtist* artist_;
  std::map<Key, Entry> entries_;
  std::uint64_t uses_ = 0;
  bool deferred_ = false;
};

}  // namespace rt::sdl
