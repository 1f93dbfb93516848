// Pictures that do not change with time are drawn once per size into a texture and copied
// from then on: a large picture can be hundreds of shapes, and copying it is one draw call.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "runtime/picture_artist.h"
#include "runtime/sdl/painter.h"

namespace rt::sdl {

class PictureCache {
 public:
  explicit PictureCache(const PictureArtist& artist) : artist_(&artist) {}
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;
  ~PictureCache() { clear(); }

  // Draws `picture` in the box of `w` x `h` around `centre` at the painter's opacity, from
  // its texture (made on first use); false when it cannot be cached and must be drawn live.
  bool draw(Painter& painter, Picture picture, Vec2 centre, float w, float h);
  // The target pixels that draw() with the same arguments covers fully opaque (at an opacity of
  // one), whatever lies beneath; empty when the picture has no opaque core or is not drawn yet.
  [[nodiscard]] SDL_Rect opaqueArea(const Painter& painter, Picture picture, Vec2 centre, float w, float h) const;
  void clear();
  [[nodiscard]] std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    SDL_Rect opaque{};  // a fully opaque core, copied without blending; empty when small
    std::uint64_t lastUse = 0;
  };
  using Key = std::tuple<Picture, int, int, int>;

  Entry* make(Painter& painter, const Key& key, Picture picture, float w, float h);
  [[nodiscard]] static Key keyFor(const Painter& painter, Picture picture, float w, float h);
  // The canvas point of the texture's top-left corner, centred on `centre` in whole pixels.
  [[nodiscard]] static Vec2 topLeft(const Painter& painter, const Entry& e, Vec2 centre);

  const PictureArtist* artist_;
  std::map<Key, Entry> entries_;
  std::uint64_t uses_ = 0;
};

}  // namespace rt::sdl
