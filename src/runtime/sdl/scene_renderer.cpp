// The walk over the scene tree that turns objects into shapes, pictures and text.
#include "runtime/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/platform.h"
#include "runtime/runtime.h"
#include "runtime/sdl/text_cache.h"

namespace rt::sdl {
// A missing width or height replaces both with the picture's natural size, so a half-specified
// look does not keep its one given side. Without an image the raw product comes back, which may be
// zero.
Vec2 SceneRenderer::pictureBox(const SceneObject& o, float scale) const {
  Vec2 box{o.look.w * scale, o.look.h * scale};
  if ((box.x <= 0 || box.y <= 0) && o.image()) {
    const Vec2 natural = artist_->naturalSize(o.image()->picture());
    box = {natural.x * scale, natural.y * scale};
  }
  return box;
}

// Finds shown tokens that stand on the same spot and gives each a shift and a smaller scale, so
// they can be told apart. The shared spot is kept as the anchor, which displayList() also uses to
// move a token's children with it.
std::unordered_map<const SceneObject*, SceneRenderer::Spread> SceneRenderer::spreadStacks(const Scene& scene) const {
  std::vector<const SceneObject*> tokens;
  scene.forEach([&](SceneObject& o) {
    if (o.look.spreadWhenStacked && o.activeInHierarchy()) tokens.push_back(&o);
  });
  std::unordered_map<const SceneObject*, Spread> out;
  std::vector<bool> grouped(tokens.size(), false);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (grouped[i]) continue;
    const Vec3 p = tokens[i]->position();
    std::vector<const SceneObject*> group{tokens[i]};
    for (std::size_t j = i + 1; j < tokens.size(); ++j) {
      if (grouped[j]) continue;
      const Vec3 q = tokens[j]->position();
      // Each candidate is compared with the group's first token only, so closeness does not chain:
      // tokens at x 0, 0.4 and 0.8 give a group of the first two, and the third is left to start
      // its own.
      if (std::abs(p.x - q.x) < 0.5f && std::abs(p.y - q.y) < 0.5f) {
        group.push_back(tokens[j]);
        grouped[j] = true;
      }
    }
    const std::size_t n = group.size();
    // A token standing alone gets no entry in the map, which displayList() reads as drawn in place
    // at full size.
    if (n < 2) continue;
    // The shifts below are fractions of a token's size; the group's first token supplies that size
    // for the whole group, from its look or else from its picture's natural width.
    const float own = std::max(group.front()->look.w, group.front()->look.h);
    const float s = own > 0 ? own : pictureBox(*group.front(), 1).x;
    std::vector<Vec2> shifts;
    float scale = 0.72f;
    if (n == 2) {
      shifts = {{-0.3f, 0}, {0.3f, 0}};
    } else if (n == 3) {
      scale = 0.64f;
      shifts = {{0, -0.27f}, {-0.3f, 0.22f}, {0.3f, 0.22f}};
    } else {
      // Four or more go in a near-square grid centred on the spot. Five tokens give 3 columns and
      // 2 rows, scale min(0.58, 1.2 / 3) = 0.4 and pitch 0.368, so columns sit at -0.368, 0 and
      // 0.368 and rows at -0.184 and 0.184. The last row fills from the left.
      const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
      const int rows = static_cast<int>((n + static_cast<std::size_t>(cols) - 1) / static_cast<std::size_t>(cols));
      scale = std::min(0.58f, 1.2f / static_cast<float>(cols));
      const float pitch = scale * 0.92f;
      for (std::size_t k = 0; k < n; ++k) {
        const int col = static_cast<int>(k) % cols, row = static_cast<int>(k) / cols;
        shifts.push_back({(static_cast<float>(col) - static_cast<float>(cols - 1) / 2.0f) * pitch,
                          (static_cast<float>(row) - static_cast<float>(rows - 1) / 2.0f) * pitch});
      }
    }
    // Slots follow the order of the scene walk, so an unchanged group keeps its arrangement from
    // frame to frame.
    for (std::size_t k = 0; k < n; ++k) out[group[k]] = Spread{{p.x, p.y}, {shifts[k].x * s, shifts[k].y * s}, scale};
  }
  return out;
}

namespace {
// How far along its transit an object is drawn at `time`: none when it has none or is past it.
std::optional<float> transitAt(const Look& look, double time) {
  // A duration of zero or less means no transit and also keeps the division below from dividing by
  // zero. Before its start time a transit reads as 0, so the object waits at its starting state
  // instead of appearing at its destination.
  if (look.transit.seconds <= 0) return std::nullopt;
  const double t = (time - look.transit.start) / look.transit.seconds;
  if (t >= 1.0) return std::nullopt;
  return static_cast<float>(std::max(t, 0.0));
}
}  // namespace

// Answers from the last update() while the scene and its change count are the same, which saves a
// walk on idle frames. A transit that has ended since then still reads as animating, so one more
// update() can draw the object at rest and clear the flag.
bool SceneRenderer::animating(const Scene& scene) const {
  if (&scene == lastScene_ && scene.changes() == lastChanges_) return lastAnimated_;
  bool found = false;
  const double now = scene.runtime().time();
  scene.forEach([&](SceneObject& o) {
    if (found || !o.activeInHierarchy() || o.effectiveAlpha() <= 0.0f) return;
    if ((o.image() && artist_->animated(o.image()->picture())) || transitAt(o.look, now)) found = true;
  });
  return found;
}

namespace {

// The scene's own backdrop: its first shown object, when that is an opaque rectangle with
// nothing else on it covering the whole canvas. It is painted as the canvas itself, without
// blending, which costs far less than drawing it over a cleared target.
const SceneObject* backdrop(const Scene& scene) {
  const SceneObject* first = nullptr;
  scene.forEach([&](SceneObject& o) {
    // The walk order is the paint order, so only the first object that could draw qualifies. A
    // later full-canvas rectangle is not considered, since it would hide what was painted before
    // it.
    if (!first && o.activeInHierarchy() && (o.look.shape != Look::Shape::None || o.image() || o.text())) first = &o;
  });
  if (!first || first->look.shape != Look::Shape::Rect || first->image() || first->text()) return nullptr;
  if (first->look.fill.a != 255 || first->look.stroke > 0 || first->effectiveAlpha() < 1.0f) return nullptr;
  const Vec3 p = first->position();
  const float hw = first->look.w / 2, hh = first->look.h / 2;
  // Positions are centres. On the 720 x 1280 canvas, a rectangle of that size at (360, 640) spans
  // exactly 0 to 720 and 0 to 1280 and passes; moved right by one unit it would leave a strip bare
  // and fail.
  const bool covers = p.x - hw <= 0 && p.y - hh <= 0 && p.x + hw >= kCanvasWidth && p.y + hh >= kCanvasHeight;
  return covers ? first : nullptr;
}

// Folds values byte by byte into a 64-bit number that depends on their order. It serves to compare
// an item with itself a frame earlier, so a difference in any byte, even between 0.0 and -0.0, at
// worst causes an extra repaint.
class Hash {
 public:
  void add(const void* data, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
  }
  void add(float v) { add(&v, sizeof v); }
  void add(int v) { add(&v, sizeof v); }
  void add(Color c) { add(&c, sizeof c); }
  void add(Picture p) {
    add(static_cast<int>(p.kind));
    add(static_cast<int>(p.a) | p.b << 8 | p.c << 16);
  }
  void add(const std::string& s) {
    // The length goes in ahead of the characters, so where the text ends and the next field begins
    // is part of the hash too.
    add(static_cast<int>(s.size()));
    add(s.data(), s.size());
  }
  [[nodiscard]] std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 1469598103934665603ull;
};

// Multiplying before each addition makes the order count: versions 1, 2 give 1000005 and versions
// 2, 1 give 2000007. Adding, removing or swapping overlays is thus noticed as well as a change
// inside one, and update() answers with a full repaint.
std::uint64_t overlaysVersion(const std::vector<Overlay*>& overlays) {
  std::uint64_t v = 0;
  for (const Overlay* o : overlays) v = v * 1000003u + o->version();
  return v;
}

// Right and bottom edges are exclusive, so rectangles that merely touch do not overlap: one at x 0
// of width 10 and one at x 10 share no pixel.
bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r;
  SDL_UnionRect(&a, &b, &r);
  return r;
}

// Widened before multiplying, so the product is not computed in int.
long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

// Whether `a` lies wholly within `b` (never within an empty one).
bool inside(const SDL_Rect& a, const SDL_Rect& b) {
  return b.w > 0 && b.h > 0 && a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

// Few rectangles that cover the given ones: near or overlapping ones are joined, since each
// rectangle costs a pass over the scene.
std::vector<SDL_Rect> merged(std::vector<SDL_Rect> rects) {
  constexpr std::size_t kMost = 6;
  // Each join restarts the search, because the larger rectangle may now reach ones already passed
  // over. A join removes one rectangle, so the loop ends, and then no two of those left overlap.
  for (bool joined = true; joined && rects.size() > 1;) {
    joined = false;
    for (std::size_t i = 0; i < rects.size() && !joined; ++i)
      for (std::size_t j = i + 1; j < rects.size() && !joined; ++j) {
        const SDL_Rect grown{rects[i].x - 8, rects[i].y - 8, rects[i].w + 16, rects[i].h + 16};
        const SDL_Rect u = unite(rects[i], rects[j]);
        // Joins rectangles less than 8 pixels apart, or whose union is at most a quarter larger
        // than their summed areas. Two 100 x 100 squares 20 apart have a union of 22000 against
        // 20000 and are joined; 60 apart it is 26000, over the limit of 25000, and they stay
        // separate.
        if (overlap(grown, rects[j]) || area(u) * 4 <= (area(rects[i]) + area(rects[j])) * 5) {
          rects[i] = u;
          rects.erase(rects.begin() + static_cast<long>(j));
          joined = true;
        }
      }
  }
  if (rects.size() > kMost) {
    SDL_Rect all = rects.front();
    for (const SDL_Rect& r : rects) all = unite(all, r);
    rects = {all};
  }
  return rects;
}

}  // namespace

// Resolves the scene into items in paint order, each with its final centre, scale and opacity, the
// pixel bounds it may touch and a signature of its appearance. update() decides from bounds and
// signatures what to repaint, and drawItem() paints from the resolved values.
std::vector<SceneRenderer::Item> SceneRenderer::displayList(Painter& painter, const Scene& scene,
                                                            const SceneObject* skip, double time) {
  const auto spread = spreadStacks(scene);
  std::vector<Item> list;
  // Objects are visited parents first; a hidden one hides everything under it.
  scene.forEach([&](SceneObject& o) {
    if (&o == skip) return;
    const bool draws = o.look.shape != Look::Shape::None || (o.image() && !o.image()->picture().empty()) ||
                       (o.text() && !o.text()->text().empty());
    if (!draws || !o.activeInHierarchy()) return;
    float alpha = o.effectiveAlpha();
    const std::optional<float> transit = transitAt(o.look, time);
    float ease = 1;
    if (transit) {
      // Quick at first and slowing into place, yet seen the whole way.
      ease = 1.0f - std::pow(1.0f - *transit, 3.0f);
      // Halfway through, the object has covered 1 - 0.5³ = 0.875 of its way but a fading one still
      // has 1 - 0.25 = 0.75 of its opacity, so most of the movement is seen before it vanishes.
      if (o.look.transit.fades) alpha *= 1.0f - *transit * *transit;
    } else if (o.look.transit.seconds > 0 && o.look.transit.fades && time >= o.look.transit.start) {
      // A finished fade no longer has a transit value to dim it; without this return the object
      // would reappear at full opacity.
      return;
    }
    if (alpha <= 0.002f) return;

    Item item;
    item.object = &o;
    item.alpha = alpha;
    Vec3 world = o.position();
    if (transit && o.look.transit.moves) world = lerp(o.look.transit.from, world, ease);
    item.centre = {world.x, world.y};
    // The object itself or its nearest spread ancestor decides, so a token's children shrink and
    // move with it. With an anchor at x 100, a shift of -15 and scale 0.72, a child at 110 lands
    // at 100 - 15 + 10 * 0.72 = 92.2.
    for (const SceneObject* up = &o; up; up = up->parent())
      if (auto it = spread.find(up); it != spread.end()) {
        const Spread& s = it->second;
        item.centre = {s.anchor.x + s.shift.x + (item.centre.x - s.anchor.x) * s.scale,
                       s.anchor.y + s.shift.y + (item.centre.y - s.anchor.y) * s.scale};
        item.scale = s.scale;
        break;
      }
    if (transit) {
      // The scale runs from `grow` times the resting size to the resting size. With a grow of 1.5
      // and an ease of 0.875 the factor is 1.5 - 0.5 * 0.875 = 1.0625.
      item.scale *= o.look.transit.grow + (1.0f - o.look.transit.grow) * ease;
      item.animated = true;
    }

    const Look& look = o.look;
    const float k = item.scale;
    // The signature must take in whatever changes a still item's pixels: a field that affects
    // drawing but is left out here would leave old pixels on screen. Changes that come from time
    // alone are covered by `animated` instead.
    Hash hash;
    hash.add(item.centre.x);
    hash.add(item.centre.y);
    hash.add(k);
    hash.add(alpha);
    hash.add(static_cast<int>(look.shape));
    hash.add(look.w);
    hash.add(look.h);
    hash.add(look.fill);
    hash.add(look.corner);
    hash.add(look.stroke);
    hash.add(look.strokeColor);
    float hw = look.w * k / 2 + look.stroke * k / 2, hh = look.h * k / 2 + look.stroke * k / 2;
    if (const Image* image = o.image(); image && !image->picture().empty()) {
      hash.add(image->picture());
      const Vec2 box = pictureBox(o, k);
      // Shadows and badges outside the box must count in the bounds, or they would be cut off by
      // the clip and leave traces when the object moves.
      const float reach = artist_->overhang(image->picture(), box.x, box.y);
      hw = std::max(hw, box.x / 2 + reach);
      hh = std::max(hh, box.y / 2 + reach);
      item.animated = item.animated || artist_->animated(image->picture());
    }
    float left = item.centre.x - hw, right = item.centre.x + hw, top = item.centre.y - hh, bottom = item.centre.y + hh;
    if (const Text* text = o.text(); text && !text->text().empty()) {
      hash.add(text->text());
      hash.add(text->size);
      hash.add(text->color);
      hash.add(static_cast<int>(text->align));
      hash.add(text->bold ? 1 : 0);
      const Vec2 extent = text_->extent(painter, text->text(), text->size * k, text->bold);
      // The anchor has to match the one drawItem() uses, or the bounds would miss the text. With
      // centre 100 and width 80, left-aligned text starts at 60 and right-aligned text ends at
      // 140; without a width the text hangs on the centre itself.
      float ax = item.centre.x;
      if (look.w > 0 && text->align == Text::Align::Left) ax = item.centre.x - look.w * k / 2;
      if (look.w > 0 && text->align == Text::Align::Right) ax = item.centre.x + look.w * k / 2;
      const float tl = text->align == Text::Align::Left    ? ax
                       : text->align == Text::Align::Right ? ax - extent.x
                                                           : ax - extent.x / 2;
      left = std::min(left, tl);
      right = std::max(right, tl + extent.x);
      top = std::min(top, item.centre.y - extent.y / 2);
      bottom = std::max(bottom, item.centre.y + extent.y / 2);
    }
    item.signature = hash.value();
    const Vec2 a = painter.view().toPixels({left, top}), b = painter.view().toPixels({right, bottom});
    // Rounded outward with two spare pixels a side for soft edges: a span from 10.3 to 20.4
    // becomes x 8 and width 15. Bounds that are too large only cost time, while too small ones
    // leave stale pixels.
    const int x0 = static_cast<int>(std::floor(a.x)) - 2, y0 = static_cast<int>(std::floor(a.y)) - 2;
    item.bounds = {x0, y0, static_cast<int>(std::ceil(b.x)) + 2 - x0, static_cast<int>(std::ceil(b.y)) + 2 - y0};
    list.push_back(item);
  });
  return list;
}

// Gives one rectangle of target pixels that the item covers opaque, or an empty one. It leans
// towards too small: that only means more repainting, whereas too large a result would make
// update() leave out items that still show.
SDL_Rect SceneRenderer::opaqueArea(const Painter& painter, const Item& item) const {
  const SceneObject& o = *item.object;
  // Drawn at an opacity that rounds to whole: every opaque colour lands as it is.
  if (o.effectiveAlpha() < 0.999f) return {};
  const Look& look = o.look;
  const float k = item.scale;
  const Vec2 c = item.centre;
  const float w = look.w * k, h = look.h * k;
  // A rectangle of canvas units inside the shape's filled body, then a pixel and a half less all
  // round for its soft edge and rounding.
  float inset = -1;
  if (look.fill.a == 255) switch (look.shape) {
      case Look::Shape::Rect:
        inset = 0;
        break;
      // With a radius of 20 the inset is 7, so the rectangle's corner lies 13 * √2 ≈ 18.4 from the
      // arc's centre, inside the polygon's nearest edge at about 19.3.
      case Look::Shape::RoundRect:
        // The corners' arcs are polygons of at least three sides a quarter, which stay outside
        // a corner cut 0.35 of the radius in.
        inset = 0.35f * std::clamp(look.corner * k, 0.0f, std::min(w, h) / 2);
        break;
      // For a radius of 50 the square reaches 34.5 from the centre each way and its corners about
      // 48.8, inside the 24-sided polygon's nearest edge at about 49.6.
      case Look::Shape::Circle:
        // The square inside a polygon of at least 24 sides round the circle.
        inset = std::min(w, h) / 2 * (1 - 0.69f);
        break;
      case Look::Shape::None:
      case Look::Shape::Ring:
        break;
    }
  SDL_Rect best{};
  if (inset >= 0) {
    const float side = look.shape == Look::Shape::Circle ? std::min(w, h) : 0;
    const float bw = side > 0 ? side : w, bh = side > 0 ? side : h;
    const Vec2 a = painter.view().toPixels({c.x - bw / 2 + inset, c.y - bh / 2 + inset});
    const Vec2 b = painter.view().toPixels({c.x + bw / 2 - inset, c.y + bh / 2 - inset});
    // Rounded inward, the opposite of the item's bounds, so partly covered edge pixels are not
    // counted as opaque.
    const int x0 = static_cast<int>(std::ceil(a.x + 1.5f)), y0 = static_cast<int>(std::ceil(a.y + 1.5f));
    const int x1 = static_cast<int>(std::floor(b.x - 1.5f)), y1 = static_cast<int>(std::floor(b.y - 1.5f));
    if (x1 > x0 && y1 > y0) best = {x0, y0, x1 - x0, y1 - y0};
  }
  if (const Image* image = o.image(); image && !image->picture().empty() && artist_->knows(image->picture())) {
    const Vec2 box = pictureBox(o, k);
    // The cache knows an opaque core only for still pictures that already have a texture, so a
    // picture drawn live adds nothing here.
    const SDL_Rect core = pictures_.opaqueArea(painter, image->picture(), c, box.x, box.y);
    // The larger of the two is taken rather than their union, which could include pixels neither
    // of them covers.
    if (core.w > 0 && core.h > 0 && area(core) > area(best)) best = core;
  }
  return best;
}

// Lays the scene out as update() would, measuring its texts on the way, and discards the list.
// Nothing is painted and the record of the last frame stays untouched.
void SceneRenderer::warm(Painter& painter, const Scene& scene, double time) {
  (void)displayList(painter, scene, backdrop(scene), time);
}

void SceneRenderer::draw(Painter& painter, const Scene* scene, double time, const std::vector<Overlay*>& overlays) {
  update(painter, scene, time, overlays, true);
}

// Repaints what differs from the last call and returns the rectangles painted. Unless `everything`
// is set, the target must still hold what the last call left there, since pixels outside those
// rectangles are not touched.
std::vector<SDL_Rect> SceneRenderer::update(Painter& painter, const Scene* scene, double time,
                                            const std::vector<Overlay*>& overlays, bool everything) {
  SDL_Renderer* r = painter.renderer();
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(r, &ow, &oh);
  const SDL_Rect whole{0, 0, ow, oh};
  const SceneObject* back = scene ? backdrop(*scene) : nullptr;
  const Color canvas = back ? back->look.fill : kCanvas;
  std::vector<Item> list = scene ? displayList(painter, *scene, back, time) : std::vector<Item>{};
  const std::uint64_t overlaysNow = overlaysVersion(overlays);

  // On a GPU the textures are made one a frame, none in a scene's first: until it has its own,
  // a drawing is drawn live (see PictureCache::setDeferred).
  pictures_.setDeferred(!painter.software());
  const Item* made = nullptr;
  if (pictures_.deferred() && scene == lastScene_ && !lastList_.empty())
    for (const Item& item : list)
      if (prepare(painter, item, time)) {
        made = &item;
        break;
      }

  std::vector<SDL_Rect> dirty;
  // In these cases the last list says nothing useful about the pixels on the target: another
  // scene, a changed overlay, whose extent is not known here, or a step between an empty list and
  // a filled one.
  bool full = everything || scene != lastScene_ || overlaysNow != lastOverlays_ || lastList_.empty() != list.empty();
  if (!full) {
    // Drawn whole from its new texture, never partly live and partly copied.
    if (made) dirty.push_back(made->bounds);
    std::unordered_map<const SceneObject*, const Item*> before;
    before.reserve(lastList_.size());
    for (const Item& item : lastList_) before[item.object] = &item;
    for (const Item& item : list) {
      auto it = before.find(item.object);
      if (it == before.end()) {
        dirty.push_back(item.bounds);
        continue;
      }
      // Both places are repainted: the old one to uncover what was beneath, the new one to show
      // the item. An animated item counts as changed even when its signature is equal.
      if (it->second->signature != item.signature || item.animated) {
        dirty.push_back(it->second->bounds);
        dirty.push_back(item.bounds);
      }
      before.erase(it);
    }
    // What remains was drawn last time and is gone now. The object pointer serves only as a key
    // and is not followed, so the object may already have been destroyed.
    for (const auto& [object, item] : before) dirty.push_back(item->bounds);
    // One owed band is paid per call, along with the call's own changes, which spreads a full
    // repaint over several frames.
    if (!owed_.empty()) {
      dirty.push_back(owed_.back());
      owed_.pop_back();
    }
    for (SDL_Rect& d : dirty) SDL_IntersectRect(&d, &whole, &d);
    std::erase_if(dirty, [](const SDL_Rect& d) { return d.w <= 0 || d.h <= 0; });
    dirty = merged(std::move(dirty));
    long long total = 0;
    for (const SDL_Rect& d : dirty) total += area(d);
    // Past about half the screen one pass over everything is cheaper than several clipped ones.
    if (total * 2 > area(whole)) full = true;
  }
  if (full) {
    owed_.clear();
    dirty = {whole};
  }
  if (full && bandsAsked_ > 1) {
    // Bands are pushed from the bottom up, so the top one is taken first. Neighbours share their
    // computed edge, leaving no gap: a height of 1001 in 4 bands splits at 250, 500 and 750.
    // Clearing `full` makes the loop below clip to the band.
    for (int b = bandsAsked_; b-- > 0;) {
      const int top = oh * b / bandsAsked_, bottom = oh * (b + 1) / bandsAsked_;
      owed_.push_back(SDL_Rect{0, top, ow, bottom - top});
    }
    dirty = {owed_.back()};
    owed_.pop_back();
    full = false;
    bandsAsked_ = 1;
  }

  for (const SDL_Rect& d : dirty) {
    SDL_RenderSetClipRect(r, full ? nullptr : &d);
    painter.setOpacity(1.0f);
    // An area inside what one item covers opaque is that item and what lies above it: the
    // canvas and the items beneath would all be drawn over.
    // (Found for the items over the area only: few of them.)
    auto opaque = [&](Item& item) -> const SDL_Rect& {
      // Worked out at most once per item and kept in it, since several dirty rectangles may ask
      // about the same item.
      if (!item.opaque) item.opaque = opaqueArea(painter, item);
      return *item.opaque;
    };
    std::size_t first = 0;
    if (!full)
      for (std::size_t i = list.size(); i-- > 0;)
        if (overlap(list[i].bounds, d) && inside(d, opaque(list[i]))) {
          first = i;
          break;
        }
    // If the search found nothing, `first` is still 0 and this test fails, so the area is cleared
    // before the items are drawn. An empty list takes the same path through the empty rectangle.
    if (full || !inside(d, list.empty() ? SDL_Rect{} : opaque(list[first])))
      painter.clearCanvas(kLetterbox, canvas, full ? nullptr : &d);
    for (std::size_t i = first; i < list.size(); ++i)
      if (full || overlap(list[i].bounds, d)) drawItem(painter, list[i], time);
    for (Overlay* o : overlays) {
      // Reset for each overlay, because the items or the overlay before it may have left another
      // opacity on the painter.
      painter.setOpacity(1.0f);
      o->draw(painter, *text_, time);
    }
  }
  SDL_RenderSetClipRect(r, nullptr);
  painter.setOpacity(1.0f);

  // Read before the list is moved away on the next line. These members are what the next update()
  // compares with and what animating() answers from.
  lastAnimated_ = std::any_of(list.begin(), list.end(), [](const Item& item) { return item.animated; });
  lastList_ = std::move(list);
  lastScene_ = scene;
  lastChanges_ = scene ? scene->changes() : 0;
  lastOverlays_ = overlaysNow;
  return dirty;
}

// To be called while the renderer still exists, because destroying an SDL renderer frees its
// textures too. Clearing the refusal lets drawKept() try again to create its texture.
void SceneRenderer::dropTextures() {
  pictures_.clear();
  if (kept_) SDL_DestroyTexture(kept_);
  kept_ = nullptr;
  keptOwner_ = nullptr;
  keptValid_ = false;
  keptRefused_ = false;
}

// Keeps the frame in a texture of its own, because SDL does not promise that the window's back
// buffer survives a present. update() can then repaint only the changed parts. Where no such
// texture can be had, whole frames are drawn straight to the target.
std::vector<SDL_Rect> SceneRenderer::drawKept(Painter& painter, const Scene* scene, double time,
                                              const std::vector<Overlay*>& overlays, bool everything) {
  SDL_Renderer* r = painter.renderer();
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(r, &ow, &oh);
  if (keptOwner_ != r) {
    // Another renderer: its textures went with the one before (see dropTextures()).
    kept_ = nullptr;
    keptOwner_ = r;
    keptRefused_ = false;
  }
  if (kept_ && (keptW_ != ow || keptH_ != oh)) {
    SDL_DestroyTexture(kept_);
    kept_ = nullptr;
  }
  if (!kept_ && !keptRefused_ && ow > 0 && oh > 0 && SDL_RenderTargetSupported(r)) {
    // Of the renderer's own first format: drawn into, it blends as the target itself would (the
    // software renderer's blending differs in the last bit between formats).
    SDL_RendererInfo info{};
    const Uint32 format = SDL_GetRendererInfo(r, &info) == 0 && info.num_texture_formats > 0
                              ? info.texture_formats[0]
                              : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    kept_ = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, ow, oh);
    // A new texture's contents are undefined, so the next update() must paint it in full.
    keptValid_ = false;
    if (kept_) {
      SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
      keptW_ = ow;
      keptH_ = oh;
    } else {
      // Remembered so that a failing renderer is not asked, and the log not written to, on each
      // frame.
      keptRefused_ = true;
      log_->write(std::string("No texture to keep frames in (") + SDL_GetError() + "): every frame is drawn whole.");
    }
  }
  if (kept_ && SDL_SetRenderTarget(r, kept_) != 0) {
    log_->write(std::string("Frames cannot be kept in a texture (") + SDL_GetError() +
                "): every frame is drawn whole.");
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(kept_);
    kept_ = nullptr;
    keptRefused_ = true;
  }
  if (!kept_) {
    draw(painter, scene, time, overlays);
    return {SDL_Rect{0, 0, ow, oh}};
  }
  std::vector<SDL_Rect> rects = update(painter, scene, time, overlays, everything || !keptValid_);
  keptValid_ = true;
  // The target must be switched back first: a texture cannot be copied while it is itself being
  // drawn into. The whole texture is then copied even for a small change, and not at all when
  // nothing changed.
  SDL_SetRenderTarget(r, nullptr);
  // Copied without blending, pixel for pixel: what lands is exactly the frame drawn.
  if (!rects.empty()) SDL_RenderCopy(r, kept_, nullptr, nullptr);
  return rects;
}

// Makes at most one texture per call, the shape's before the picture's. An object needing both
// gets the second on a later call, as prepareShape() returns false once its texture exists.
bool SceneRenderer::prepare(Painter& painter, const Item& item, double time) {
  const SceneObject& o = *item.object;
  if (pictures_.prepareShape(painter, o.look, item.scale)) return true;
  const Image* image = o.image();
  if (!image || image->picture().empty() || !artist_->knows(image->picture())) return false;
  const Vec2 box = pictureBox(o, item.scale);
  return pictures_.prepare(painter, image->picture(), box.x, box.y, time);
}

void SceneRenderer::drawItem(Painter& painter, const Item& item, double time) {
  const SceneObject& o = *item.object;
  const float alpha = item.alpha;
  const Vec2 c = item.centre;
  const float k = item.scale;
  painter.setOpacity(alpha);

  // A shape resized by a stack or a transit has a scale other than 1, which the cache declines, so
  // it is painted live here.
  if (!pictures_.drawShape(painter, o.look, c, k)) paintShape(painter, o.look, c, k);

  if (const Image* image = o.image(); image && !image->picture().empty()) {
    const Vec2 box = pictureBox(o, k);
    const Picture picture = image->picture();
    if (!artist_->knows(picture)) {
      // insert() reports success only the first time, so an unknown picture is logged once rather
      // than on each repaint.
      if (reported_.insert(picture).second)
        log_->write("No drawing for the " + picture.describe() + "; it is left out.");
    } else if (!pictures_.draw(painter, picture, c, box.x, box.y, time)) {
      artist_->draw(painter, picture, c, box.x, box.y, time);
    }
  }

  if (const Text* text = o.text(); text && !text->text().empty()) {
    Vec2 anchor = c;
    const float w = o.look.w * k, x = c.x - w / 2;
    if (w > 0 && text->align == Text::Align::Left) anchor.x = x;
    if (w > 0 && text->align == Text::Align::Right) anchor.x = x + w;
    text_->draw(painter, text->text(), anchor, text->size * k, text->bold, text->align, text->color);
  }
}

}  // namespace rt::sdl
