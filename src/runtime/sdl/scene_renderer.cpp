// The walk over the scene tree that turns objects into shapes, pictures and text.
#include "runtime/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/sdl/text_cache.h"

namespace rt::sdl {
namespace {

bool isToken(const SceneObject& o) {
  return o.image() && o.image()->picture().starts_with("token-") && o.activeInHierarchy();
}

float tokenSize(const SceneObject& o) {
  const float s = std::max(o.look.w, o.look.h);
  return s > 0 ? s : PictureArtist::naturalSize(o.image()->picture()).x;
}

}  // namespace

std::unordered_map<const SceneObject*, SceneRenderer::Spread> SceneRenderer::spreadTokens(const Scene& scene) {
  std::vector<const SceneObject*> tokens;
  scene.forEach([&](SceneObject& o) {
    if (isToken(o)) tokens.push_back(&o);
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
      if (std::abs(p.x - q.x) < 0.5f && std::abs(p.y - q.y) < 0.5f) {
        group.push_back(tokens[j]);
        grouped[j] = true;
      }
    }
    const std::size_t n = group.size();
    if (n < 2) continue;
    const float s = tokenSize(*group.front());
    std::vector<Vec2> shifts;
    float scale = 0.72f;
    if (n == 2) {
      shifts = {{-0.3f, 0}, {0.3f, 0}};
    } else if (n == 3) {
      scale = 0.64f;
      shifts = {{0, -0.27f}, {-0.3f, 0.22f}, {0.3f, 0.22f}};
    } else {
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
    for (std::size_t k = 0; k < n; ++k)
      out[group[k]] = Spread{{p.x, p.y}, {shifts[k].x * s, shifts[k].y * s}, scale};
  }
  return out;
}

bool SceneRenderer::animating(const Scene& scene) {
  bool found = false;
  scene.forEach([&](SceneObject& o) {
    if (!found && o.image() && PictureArtist::animated(o.image()->picture()) && o.activeInHierarchy() &&
        o.effectiveAlpha() > 0.0f)
      found = true;
  });
  return found;
}

void SceneRenderer::draw(Painter& painter, const Scene* scene, double time) {
  SDL_Renderer* r = painter.renderer();
  SDL_SetRenderDrawColor(r, kLetterbox.r, kLetterbox.g, kLetterbox.b, 255);
  SDL_RenderClear(r);
  painter.setOpacity(1.0f);
  painter.fillRect(0, 0, CanvasView::kWidth, CanvasView::kHeight, kCanvas);
  if (!scene) return;

  const auto spread = spreadTokens(*scene);
  // Objects are visited parents first; a hidden one hides everything under it.
  scene->forEach([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    const Spread* s = nullptr;
    for (const SceneObject* up = &o; up && !s; up = up->parent())
      if (auto it = spread.find(up); it != spread.end()) s = &it->second;
    drawObject(painter, o, s, time);
  });
  painter.setOpacity(1.0f);
}

void SceneRenderer::drawObject(Painter& painter, const SceneObject& o, const Spread* spread, double time) {
  const float alpha = o.effectiveAlpha();
  if (alpha <= 0.002f) return;
  const Vec3 world = o.position();
  Vec2 c{world.x, world.y};
  float k = 1.0f;
  if (spread) {
    c = {spread->anchor.x + spread->shift.x + (c.x - spread->anchor.x) * spread->scale,
         spread->anchor.y + spread->shift.y + (c.y - spread->anchor.y) * spread->scale};
    k = spread->scale;
  }
  painter.setOpacity(alpha);

  const Look& look = o.look;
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

  if (const Image* image = o.image(); image && !image->picture().empty()) {
    Vec2 box{w, h};
    if (box.x <= 0 || box.y <= 0) {
      const Vec2 natural = PictureArtist::naturalSize(image->picture());
      box = {natural.x * k, natural.y * k};
    }
    artist_.draw(painter, image->picture(), c, box.x, box.y, time);
  }

  if (const Text* text = o.text(); text && !text->text().empty()) {
    Vec2 anchor = c;
    if (w > 0 && text->align == Text::Align::Left) anchor.x = x;
    if (w > 0 && text->align == Text::Align::Right) anchor.x = x + w;
    text_->draw(painter, text->text(), anchor, text->size * k, text->bold, text->align, text->color);
  }
}

}  // namespace rt::sdl
