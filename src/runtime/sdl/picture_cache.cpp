// Drawing pictures into textures. A picture is drawn with the software renderer onto a clear
// surface, which leaves its colours multiplied by its coverage; dividing them out again gives a
// texture that blends like the shapes themselves would, on any renderer.
#include "runtime/sdl/picture_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rt::sdl {
namespace {

// Enough for every still picture of a screen and the cycles of its animated ones at two sizes.
constexpr std::size_t kMaxEntries = 320;
constexpr double kFramesPerSecond = 30;
// A shape of more pixels than this (a full-screen panel) is drawn live: keeping it would cost
// more memory than drawing it costs time.
constexpr long long kMaxShapePixels = 640 * 640;

void unpremultiply(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const Uint32 v = row[x];
      const Uint32 a = v >> 24;
      if (a == 0 || a == 255) continue;
      auto un = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
      row[x] = (a << 24) | (un((v >> 16) & 0xff) << 16) | (un((v >> 8) & 0xff) << 8) | un(v & 0xff);
    }
  }
}

// The largest rectangle around the centre whose pixels are all opaque, grown one side at a
// time while it stays so; empty when it would save little.
SDL_Rect opaqueCore(const SDL_Surface* s) {
  auto opaqueAt = [s](int x, int y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    return (row[x] >> 24) == 255;
  };
  auto rowOpaque = [&](int y, int x0, int x1) {
    for (int x = x0; x <= x1; ++x)
      if (!opaqueAt(x, y)) return false;
    return true;
  };
  auto colOpaque = [&](int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
      if (!opaqueAt(x, y)) return false;
    return true;
  };
  int x0 = s->w / 2, x1 = x0, y0 = s->h / 2, y1 = y0;
  if (s->w < 96 || s->h < 96 || !opaqueAt(x0, y0)) return {};
  for (bool grew = true; grew;) {
    grew = false;
    if (y0 > 0 && rowOpaque(y0 - 1, x0, x1)) --y0, grew = true;
    if (y1 < s->h - 1 && rowOpaque(y1 + 1, x0, x1)) ++y1, grew = true;
    if (x0 > 0 && colOpaque(x0 - 1, y0, y1)) --x0, grew = true;
    if (x1 < s->w - 1 && colOpaque(x1 + 1, y0, y1)) ++x1, grew = true;
  }
  const SDL_Rect core{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  return core.w * core.h * 3 >= s->w * s->h ? core : SDL_Rect{};
}

}  // namespace

void PictureCache::clear() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
  entries_.clear();
}

PictureCache::Entry* PictureCache::make(Painter& painter, const Key& key, int margin,
                                        const std::function<void(Painter&)>& paint) {
  const float scale = painter.view().scale;
  const int pw = std::get<2>(key) + 2 * margin, ph = std::get<3>(key) + 2 * margin;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_FillRect(surface, nullptr, 0);
  if (SDL_Renderer* soft = SDL_CreateSoftwareRenderer(surface)) {
    Painter offscreen(soft);
    CanvasView view;
    view.scale = scale;
    view.offsetX = static_cast<float>(pw) / 2.0f;
    view.offsetY = static_cast<float>(ph) / 2.0f;
    offscreen.setView(view);
    paint(offscreen);
    SDL_RenderPresent(soft);
    SDL_DestroyRenderer(soft);
  }
  unpremultiply(surface);
  const SDL_Rect core = opaqueCore(surface);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(painter.renderer(), surface);
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (entries_.size() >= kMaxEntries) {
    // Sizes come and go with the window; drop the picture used longest ago.
    auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    SDL_DestroyTexture(oldest->second.texture);
    entries_.erase(oldest);
  }
  return &entries_.emplace(key, Entry{texture, pw, ph, core, 0}).first->second;
}

PictureCache::Key PictureCache::keyFor(const Painter& painter, Picture picture, float w, float h) {
  const float scale = painter.view().scale;
  const int pw = std::max(1, static_cast<int>(std::lround(w * scale)));
  const int ph = std::max(1, static_cast<int>(std::lround(h * scale)));
  // The scale is part of the key: the same pixel size at another scale draws other strokes.
  return Key{picture, std::string(), pw, ph, static_cast<int>(std::lround(scale * 1000)), 0};
}

Vec2 PictureCache::topLeft(const Painter& painter, const Entry& e, Vec2 centre) {
  const Vec2 at = painter.view().toPixels(centre);
  return painter.view().toCanvas({at.x - static_cast<float>(e.w) / 2.0f, at.y - static_cast<float>(e.h) / 2.0f});
}

auto PictureCache::pictureWay(const Painter& painter, Picture picture, float w, float h, double time) const
    -> std::optional<Way> {
  if (!artist_->knows(picture)) return std::nullopt;
  Key key = keyFor(painter, picture, w, h);
  double shown = 0;  // the time the kept frame is drawn at
  if (artist_->animated(picture)) {
    const double period = artist_->period(picture);
    if (!(period > 0) || !std::isfinite(time)) return std::nullopt;
    // The nearest of the cycle's frames: at 30 frames a second on the cycle's own beat, the
    // frame a 30-a-second clock asks for.
    const int frames = std::max(1, static_cast<int>(std::lround(period * kFramesPerSecond)));
    const double into = std::fmod(time, period);
    const int frame = static_cast<int>(std::lround((into < 0 ? into + period : into) / period * frames)) % frames;
    std::get<5>(key) = frame + 1;
    shown = period * frame / frames;
  }
  // Room around the box for shadows and badges that reach past it.
  const int margin = static_cast<int>(std::ceil(artist_->overhang(picture, w, h) * painter.view().scale)) + 3;
  const PictureArtist* artist = artist_;
  return Way{key, margin, [artist, picture, w, h, shown](Painter& p) { artist->draw(p, picture, {0, 0}, w, h, shown); }};
}

bool PictureCache::draw(Painter& painter, Picture picture, Vec2 centre, float w, float h, double time) {
  const std::optional<Way> way = pictureWay(painter, picture, w, h, time);
  return way && drawEntry(painter, *way, centre);
}

bool PictureCache::prepare(Painter& painter, Picture picture, float w, float h, double time) {
  return prepareEntry(painter, pictureWay(painter, picture, w, h, time));
}

void paintShape(Painter& painter, const Look& look, Vec2 c, float k) {
  const float w = look.w * k, h = look.h * k, stroke = look.stroke * k;
  const float x = c.x - w / 2, y = c.y - h / 2;
  switch (look.shape) {
    case Look::Shape::None:
      break;
    case Look::Shape::Rect:
      painter.fillRect(x, y, w, h, look.fill);
      if (stroke > 0) painter.strokePath(painter.roundRectOutline(x, y, w, h, 0), stroke, look.strokeColor);
      break;
    case Look::Shape::RoundRect:
      painter.fillRoundRect(x, y, w, h, look.corner * k, look.fill);
      if (stroke > 0) painter.strokeRoundRect(x, y, w, h, look.corner * k, stroke, look.strokeColor);
      break;
    case Look::Shape::Circle:
      painter.fillCircle(c, std::min(w, h) / 2, look.fill);
      if (stroke > 0) painter.ring(c, std::min(w, h) / 2, stroke, look.strokeColor);
      break;
    case Look::Shape::Ring: {
      // A ring is only its line, kept inside the object's box.
      const float width = stroke > 0 ? stroke : 2.0f * k;
      painter.ring(c, std::min(w, h) / 2 - width / 2, width, look.strokeColor);
      break;
    }
  }
}

auto PictureCache::shapeWay(const Painter& painter, const Look& look, float k) const -> std::optional<Way> {
  if (look.shape == Look::Shape::None || (look.shape == Look::Shape::Rect && look.stroke <= 0) || k != 1.0f)
    return std::nullopt;
  const float scale = painter.view().scale;
  const float w = look.w * k, h = look.h * k;
  Key key = keyFor(painter, {}, w, h);
  if (static_cast<long long>(std::get<2>(key)) * std::get<3>(key) > kMaxShapePixels) return std::nullopt;
  // Everything that changes its pixels, written out.
  auto bits = [](Color c) { return std::to_string((c.r << 24 | c.g << 16 | c.b << 8 | c.a) & 0xffffffffu); };
  std::get<1>(key) = "shape " + std::to_string(static_cast<int>(look.shape)) + " " +
                     std::to_string(std::lround(look.corner * k * scale * 16)) + " " +
                     std::to_string(std::lround(look.stroke * k * scale * 16)) + " " + bits(look.fill) + " " +
                     bits(look.strokeColor);
  // An outline is drawn on the shape's edge, half of it outside.
  const int margin = static_cast<int>(std::ceil(look.stroke * k * scale)) + 3;
  return Way{key, margin, [look, k](Painter& p) { paintShape(p, look, {0, 0}, k); }};
}

bool PictureCache::drawShape(Painter& painter, const Look& look, Vec2 centre, float k) {
  const std::optional<Way> way = shapeWay(painter, look, k);
  return way && drawEntry(painter, *way, centre);
}

bool PictureCache::prepareShape(Painter& painter, const Look& look, float k) {
  return prepareEntry(painter, shapeWay(painter, look, k));
}

bool PictureCache::drawEntry(Painter& painter, const Way& way, Vec2 centre) {
  Entry* e = nullptr;
  if (auto it = entries_.find(way.key); it != entries_.end())
    e = &it->second;
  else if (!deferred_)
    e = make(painter, way.key, way.margin, way.paint);
  if (!e) return false;
  e->lastUse = ++uses_;
  painter.drawTexturePixels(e->texture, e->w, e->h, topLeft(painter, *e, centre), 1.0f, e->opaque);
  return true;
}

bool PictureCache::prepareEntry(Painter& painter, const std::optional<Way>& way) {
  if (!way || entries_.contains(way->key)) return false;
  Entry* e = make(painter, way->key, way->margin, way->paint);
  if (e) e->lastUse = ++uses_;
  return e != nullptr;
}

SDL_Rect PictureCache::opaqueArea(const Painter& painter, Picture picture, Vec2 centre, float w,
                                  float h) const {
  if (artist_->animated(picture)) return {};
  const auto it = entries_.find(keyFor(painter, picture, w, h));
  if (it == entries_.end() || it->second.opaque.w <= 0 || it->second.opaque.h <= 0) return {};
  const Entry& e = it->second;
  // Placed as Painter::drawTexturePixels places it, less a pixel all round.
  const Vec2 p = painter.view().toPixels(topLeft(painter, e, centre));
  const int x0 = static_cast<int>(std::lround(p.x)), y0 = static_cast<int>(std::lround(p.y));
  return SDL_Rect{x0 + e.opaque.x + 1, y0 + e.opaque.y + 1, e.opaque.w - 2, e.opaque.h - 2};
}

}  // namespace rt::sdl
