// Shapes as triangle meshes: a solid body plus a half-pixel feather on every edge that fades
// to transparent, which is all the anti-aliasing a flat-coloured game needs.
#include "runtime/sdl/painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt::sdl {
namespace {

// Turns shapes given in canvas units into pixel triangles for SDL, and copies ready-made textures
// at whole pixels. The shape calls build an outline and hand it to fillPath or strokePath, which
// convert it with view_, offset its points along vertexNormals and draw the mesh. vertices_ and
// indices_ are scratch space shared by both, filled after the early returns and emptied by flush
// at the end. Blending is the resting state of the renderer: code that turns it off for opaque
// pixels turns it on again before returning.
constexpr float kFeather = 0.5f;  // pixels either side of an edge
// The furthest a corner may be pushed out, as a multiple of the edge offset, so that a very sharp
// tip does not grow a long spike.
constexpr float kMaxMiter = 4.0f;

Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 normalized(Vec2 v) {
  const float len = std::sqrt(dot(v, v));
  // Too short a vector has no direction and comes back as zero, which vertexNormals and line both
  // rely on instead of dividing by almost nothing.
  return len > 1e-6f ? v * (1.0f / len) : Vec2{0, 0};
}

// Outward offset directions of each vertex, scaled so that offset edges stay parallel.
std::vector<Vec2> vertexNormals(const std::vector<Vec2>& p) {
  const std::size_t n = p.size();
  // The shoelace sum, twice the signed area. Its sign tells which way the outline runs, so the
  // normals point outward for either winding and callers need not care about the order of their
  // points.
  float area = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  const float side = area >= 0 ? 1.0f : -1.0f;
  std::vector<Vec2> edgeNormal(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 d = normalized(p[(i + 1) % n] - p[i]);
    // With y pointing down, the top edge of a clockwise rectangle runs along (1, 0) and gets (0,
    // -1), which is up and out.
    edgeNormal[i] = Vec2{d.y, -d.x} * side;
  }
  std::vector<Vec2> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Adding n before taking 1 away keeps the unsigned index from wrapping below zero at the first
    // vertex.
    const Vec2 before = edgeNormal[(i + n - 1) % n], after = edgeNormal[i];
    Vec2 m = normalized(before + after);
    // Opposite normals cancel where the path doubles back on itself, as both ends of a two-point
    // path do; one edge's normal then serves.
    if (dot(m, m) == 0) m = after;
    const float c = dot(m, after);
    // c is the cosine between the corner's direction and the edge's normal. At a right angle it is
    // 0.707, so the corner moves 1.414 and both edges move exactly 1. From 0.25 down the cap
    // holds.
    const float miter = c > 1.0f / kMaxMiter ? 1.0f / c : kMaxMiter;
    out[i] = m * miter;
  }
  return out;
}

}  // namespace

CanvasView CanvasView::fit(int pixelWidth, int pixelHeight) {
  CanvasView v;
  if (pixelWidth <= 0 || pixelHeight <= 0) return v;
  // The smaller ratio lets the whole canvas fit, and the space left over is halved between both
  // sides. A window twice the canvas's width and three times its height gets scale 2, with half a
  // canvas height above and below.
  v.scale = std::min(static_cast<float>(pixelWidth) / kWidth, static_cast<float>(pixelHeight) / kHeight);
  v.offsetX = (static_cast<float>(pixelWidth) - kWidth * v.scale) / 2.0f;
  v.offsetY = (static_cast<float>(pixelHeight) - kHeight * v.scale) / 2.0f;
  return v;
}

Painter::Painter(SDL_Renderer* renderer) { setRenderer(renderer); }

void Painter::setRenderer(SDL_Renderer* renderer) {
  renderer_ = renderer;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Only the software renderer fills unblended pixels faster; a GPU blends an opaque pixel to
  // the very same value at no cost, and each change of blending is one more draw call.
  SDL_RendererInfo info{};
  // A renderer that is null or cannot be queried is treated like the software one.
  splitsOpaque_ = !renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Color Painter::toSdl(Color c, float alpha) const {
  // Clamped before the cast so that a byte cannot wrap. An alpha of 255 at half opacity gives
  // 127.5, rounded to 128.
  const float a = std::clamp(static_cast<float>(c.a) * alpha * opacity_, 0.0f, 255.0f);
  return SDL_Color{c.r, c.g, c.b, static_cast<Uint8>(std::lround(a))};
}

int Painter::segmentsFor(float radiusCanvas) const {
  const float pixels = radiusCanvas * view_.scale;
  // One segment for about 2.5 pixels of circumference: a radius of 40 pixels gives 101. Below
  // about 9 pixels the floor of 24 holds, and above about 80 the ceiling of 200.
  const int n = static_cast<int>(std::ceil(2.0f * std::numbers::pi_v<float> * pixels / 2.5f));
  return std::clamp(n, 24, 200);
}

std::vector<Vec2> Painter::toPixelPath(const std::vector<Vec2>& outline) const {
  // Points that coincide (where a pill's arcs meet) would give an edge without a direction,
  // and overlapping slivers that show through translucent fills.
  std::vector<Vec2> p;
  p.reserve(outline.size());
  for (const Vec2& v : outline) {
    const Vec2 q = view_.toPixels(v);
    // Measured from the last point kept, not the last one seen, so a run of tiny steps still
    // yields a point once it has gone far enough.
    if (p.empty() || std::abs(q.x - p.back().x) + std::abs(q.y - p.back().y) > 0.01f) p.push_back(q);
  }
  while (p.size() > 1 && std::abs(p.front().x - p.back().x) + std::abs(p.front().y - p.back().y) <= 0.01f) p.pop_back();
  // May hold fewer points than the outline, even a single one, so callers count again before they
  // build a mesh.
  return p;
}

// For fillPath, which draws the body and then the rim from the same vertices: clearing them here
// would leave the rim's indices pointing at nothing.
void Painter::flushKeepingVertices() {
  if (!indices_.empty())
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  indices_.clear();
}

void Painter::flush() {
  if (!indices_.empty())
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
}

void Painter::fillPath(const std::vector<Vec2>& outline, Color color) {
  std::size_t n = outline.size();
  if (n < 3 || color.a == 0 || opacity_ <= 0) return;
  const std::vector<Vec2> p = toPixelPath(outline);
  if (p.size() < 3) return;
  // The body is a fan around the average of the points, so each outline must be wholly visible
  // from there. Convex shapes and stars are; a crescent would be filled outside its edge.
  Vec2 centre{0, 0};
  for (const Vec2& v : p) centre = centre + v;
  centre = centre * (1.0f / static_cast<float>(p.size()));
  const std::vector<Vec2> normal = vertexNormals(p);
  // Both ends of the feather share one colour and differ only in alpha, so the rim fades without a
  // dark or light fringe.
  const SDL_Color solid = toSdl(color, 1.0f), clear = toSdl(color, 0.0f);

  // Vertex 0 is the centre, and point i then has its inner copy at 1 + 2i and its outer one at 2 +
  // 2i. The index sums below depend on this order.
  vertices_.push_back(SDL_Vertex{{centre.x, centre.y}, solid, {0, 0}});
  n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 in = p[i] - normal[i] * kFeather, out = p[i] + normal[i] * kFeather;
    vertices_.push_back(SDL_Vertex{{in.x, in.y}, solid, {0, 0}});
    vertices_.push_back(SDL_Vertex{{out.x, out.y}, clear, {0, 0}});
  }
  // An opaque body needs no blending, which is most of a shape's pixels and far cheaper to
  // fill in software; only the feathered rim is blended.
  const bool opaque = solid.a == 255 && splitsOpaque_;
  if (opaque) {
    for (std::size_t i = 0; i < n; ++i) {
      const int in0 = 1 + static_cast<int>(2 * i);
      const int in1 = 1 + static_cast<int>(2 * ((i + 1) % n));
      indices_.insert(indices_.end(), {0, in0, in1});
    }
    // The blend mode holds for a whole draw call, so the body has to be sent on its own before
    // blending returns for the rim.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    flushKeepingVertices();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const int in0 = 1 + static_cast<int>(2 * i), out0 = in0 + 1;
    const int in1 = 1 + static_cast<int>(2 * ((i + 1) % n)), out1 = in1 + 1;
    // A translucent body goes out together with the rim in one call. For a triangle, i = 2 joins 5
    // and 6 to 1 and 2, which closes the shape.
    if (!opaque) indices_.insert(indices_.end(), {0, in0, in1});
    indices_.insert(indices_.end(), {in0, out0, in1, in1, out0, out1});
  }
  flush();
}

// The path is always closed: the last point is joined to the first.
void Painter::strokePath(const std::vector<Vec2>& outline, float width, Color color) {
  if (outline.size() < 2 || color.a == 0 || opacity_ <= 0 || width <= 0) return;
  float w = width * view_.scale;
  float alpha = 1.0f;
  // A line thinner than a pixel is drawn one pixel wide and fainter, so it neither vanishes
  // nor flickers.
  if (w < 1.0f) {
    alpha = w;
    w = 1.0f;
  }
  const std::vector<Vec2> p = toPixelPath(outline);
  if (p.size() < 2) return;
  const std::vector<Vec2> normal = vertexNormals(p);
  const SDL_Color solid = toSdl(color, alpha), clear = toSdl(color, 0.0f);
  // Measured from the centre line: a width of 3 is solid to 1 and gone at 2. At the least width of
  // 1 the body is 0 and only the two feathers remain; anything thinner would make it negative and
  // cross the sides over.
  const float body = w / 2.0f - kFeather, edge = w / 2.0f + kFeather;
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 o1 = p[i] + normal[i] * edge, o0 = p[i] + normal[i] * body;
    const Vec2 i0 = p[i] - normal[i] * body, i1 = p[i] - normal[i] * edge;
    vertices_.push_back(SDL_Vertex{{o1.x, o1.y}, clear, {0, 0}});
    vertices_.push_back(SDL_Vertex{{o0.x, o0.y}, solid, {0, 0}});
    vertices_.push_back(SDL_Vertex{{i0.x, i0.y}, solid, {0, 0}});
    vertices_.push_back(SDL_Vertex{{i1.x, i1.y}, clear, {0, 0}});
  }
  for (std::size_t i = 0; i < n; ++i) {
    const int a = static_cast<int>(4 * i), b = static_cast<int>(4 * ((i + 1) % n));
    // Each point has four vertices from outside to inside, so k walks the three bands between
    // them: outer feather, body, inner feather. Two triangles fill each band up to the next point.
    for (int k = 0; k < 3; ++k) indices_.insert(indices_.end(), {a + k, a + k + 1, b + k, a + k + 1, b + k + 1, b + k});
  }
  flush();
}

std::vector<Vec2> Painter::circleOutline(Vec2 centre, float radius) const {
  const int n = segmentsFor(radius);
  std::vector<Vec2> out(static_cast<std::size_t>(n));
  // Stops one step short of the full turn, since the paths close themselves.
  for (int i = 0; i < n; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    out[static_cast<std::size_t>(i)] = Vec2{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
  }
  return out;
}

std::vector<Vec2> Painter::roundRectOutline(float x, float y, float w, float h, float radius) const {
  // No more than half the shorter side, or the corners would overlap: 60 by 20 with a radius of 50
  // becomes a pill with 10.
  radius = std::clamp(radius, 0.0f, std::min(w, h) / 2.0f);
  if (radius <= 0.01f) return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  const int steps = std::max(3, segmentsFor(radius) / 4);
  // Top right, bottom right, bottom left, top left: the order must match the angles below, which
  // start at the top and move on a quarter for each corner. The straight sides are simply the gaps
  // between one arc's end and the next one's start.
  const Vec2 corners[4] = {{x + w - radius, y + radius},
                           {x + w - radius, y + h - radius},
                           {x + radius, y + h - radius},
                           {x + radius, y + radius}};
  std::vector<Vec2> out;
  out.reserve(static_cast<std::size_t>(4 * (steps + 1)));
  const float quarter = std::numbers::pi_v<float> / 2.0f;
  for (int c = 0; c < 4; ++c) {
    // Corner c spans the quarter from -90 + 90c degrees, going clockwise on screen.
    const float from = -quarter + quarter * static_cast<float>(c);
    for (int s = 0; s <= steps; ++s) {
      const float a = from + quarter * static_cast<float>(s) / static_cast<float>(steps);
      out.push_back(Vec2{corners[c].x + radius * std::cos(a), corners[c].y + radius * std::sin(a)});
    }
  }
  return out;
}

std::vector<Vec2> Painter::starOutline(Vec2 centre, float outer, float inner, float turn) {
  std::vector<Vec2> out(10);
  for (int i = 0; i < 10; ++i) {
    // The first tip points straight up, and turn counts whole turns clockwise, so 0.25 lays it to
    // the right. Points follow 36 degrees apart.
    const float a =
        -std::numbers::pi_v<float> / 2.0f + 2.0f * std::numbers::pi_v<float> * (turn + static_cast<float>(i) / 10.0f);
    const float r = i % 2 == 0 ? outer : inner;
    out[static_cast<std::size_t>(i)] = Vec2{centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
  }
  return out;
}

void Painter::fillRect(float x, float y, float w, float h, Color color) {
  fillPath({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, color);
}

void Painter::fillRoundRect(float x, float y, float w, float h, float radius, Color color) {
  fillPath(roundRectOutline(x, y, w, h, radius), color);
}

void Painter::strokeRoundRect(float x, float y, float w, float h, float radius, float width, Color color) {
  strokePath(roundRectOutline(x, y, w, h, radius), width, color);
}

void Painter::fillCircle(Vec2 centre, float radius, Color color) { fillPath(circleOutline(centre, radius), color); }

// The width straddles the radius: a radius of 30 with a width of 3 covers 28.5 to 31.5.
void Painter::ring(Vec2 centre, float radius, float width, Color color) {
  strokePath(circleOutline(centre, radius), width, color);
}

void Painter::fillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) { fillPath({a, b, c}, color); }

void Painter::fillStar(Vec2 centre, float outer, float inner, Color color, float turn) {
  fillPath(starOutline(centre, outer, inner, turn), color);
}

void Painter::line(Vec2 a, Vec2 b, float width, Color color) {
  const Vec2 d = normalized(b - a);
  // Half the width to either side, with square ends exactly at a and b. When a equals b the four
  // corners coincide, and fillPath drops the shape.
  const Vec2 n = Vec2{-d.y, d.x} * (width / 2.0f);
  fillPath({a + n, b + n, b - n, a - n}, color);
}

void Painter::clearCanvas(Color letterbox, Color canvas, const SDL_Rect* within) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const SDL_Rect area{static_cast<int>(std::lround(view_.offsetX)), static_cast<int>(std::lround(view_.offsetY)),
                      static_cast<int>(std::lround(CanvasView::kWidth * view_.scale)),
                      static_cast<int>(std::lround(CanvasView::kHeight * view_.scale))};
  const bool bars = area.x > 0 || area.y > 0 || area.w < w || area.h < h;
  // Clearing ignores the clip rectangle, so a part is cleared by filling it.
  if (!within) {
    // With bars the whole output takes the letterbox colour and the canvas is filled over it
    // below; without them this one clear does everything.
    const Color first = bars ? letterbox : canvas;
    SDL_SetRenderDrawColor(renderer_, first.r, first.g, first.b, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (within && bars) {
    SDL_SetRenderDrawColor(renderer_, letterbox.r, letterbox.g, letterbox.b, 255);
    SDL_RenderFillRect(renderer_, within);
  }
  if (within || bars) {
    SDL_Rect part = area;
    // A part that lies wholly on a bar shares nothing with the canvas and is left without a width
    // or height, which the test below catches.
    if (within) SDL_IntersectRect(within, &area, &part);
    SDL_SetRenderDrawColor(renderer_, canvas.r, canvas.g, canvas.b, 255);
    if (part.w > 0 && part.h > 0) SDL_RenderFillRect(renderer_, &part);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::drawTexturePixels(SDL_Texture* texture, int w, int h, Vec2 topLeftCanvas, float opacity,
                                const SDL_Rect& opaque) {
  const float a = std::clamp(opacity * opacity_, 0.0f, 1.0f);
  // The split holds only at full opacity: a fading texture needs blending in its core too. The
  // plain overload also deals with a null texture.
  if (!texture || a < 1.0f || opaque.w <= 0 || opaque.h <= 0 || !splitsOpaque_)
    return drawTexturePixels(texture, w, h, topLeftCanvas, opacity);
  const Vec2 p = view_.toPixels(topLeftCanvas);
  // Rounded once for all five pieces, so they meet without a gap or an overlap.
  const int x0 = static_cast<int>(std::lround(p.x)), y0 = static_cast<int>(std::lround(p.y));
  SDL_SetTextureAlphaMod(texture, 255);
  // The blended frame around the opaque core: above, below, left and right of it.
  const SDL_Rect parts[4] = {{0, 0, w, opaque.y},
                             {0, opaque.y + opaque.h, w, h - opaque.y - opaque.h},
                             {0, opaque.y, opaque.x, opaque.h},
                             {opaque.x + opaque.w, opaque.y, w - opaque.x - opaque.w, opaque.h}};
  // For a 100 by 40 texture with a core of 80 by 30 at (10, 5), these are two strips of 100 by 5
  // and two of 10 by 30. A core that touches an edge leaves an empty strip there, which is
  // skipped. Source and target sizes are equal, so w and h must be the texture's own.
  for (const SDL_Rect& s : parts) {
    if (s.w <= 0 || s.h <= 0) continue;
    const SDL_Rect d{x0 + s.x, y0 + s.y, s.w, s.h};
    SDL_RenderCopy(renderer_, texture, &s, &d);
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  const SDL_Rect d{x0 + opaque.x, y0 + opaque.y, opaque.w, opaque.h};
  SDL_RenderCopy(renderer_, texture, &opaque, &d);
  // The mode stays with the texture, so its next draw would lose its soft edges if this were left
  // out.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void Painter::drawTexturePixels(SDL_Texture* texture, int w, int h, Vec2 topLeftCanvas, float opacity) {
  if (!texture) return;
  const Vec2 p = view_.toPixels(topLeftCanvas);
  const float a = std::clamp(opacity * opacity_, 0.0f, 1.0f);
  // The alpha stays with the texture too, so it is set for each draw and never carried over from
  // the last.
  SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::lround(a * 255.0f)));
  // Whole pixels keep glyphs crisp.
  const SDL_Rect dst{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), w, h};
  SDL_RenderCopy(renderer_, texture, nullptr, &dst);
}

}  // namespace rt::sdl
