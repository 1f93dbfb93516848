// Anti-aliased flat shapes over SDL_RenderGeometry, in canvas units: the painter maps the
// 720 x 1280 canvas onto the render target's pixels itself, so edges and text stay sharp at any
// window size and pixel density.
#pragma once

#include <SDL.h>

#include <vector>

#include "runtime/canvas.h"
#include "runtime/scene.h"

namespace rt::sdl {

// Where the canvas lands in the target: scaled to fit, centred, the rest letterboxed.
struct CanvasView {
  static constexpr float kWidth = kCanvasWidth;
  static constexpr float kHeight = kCanvasHeight;
  float scale = 1.0f;
  float offsetX = 0.0f;
  float offsetY = 0.0f;

  [[nodiscard]] static CanvasView fit(int pixelWidth, int pixelHeight);
  [[nodiscard]] Vec2 toPixels(Vec2 canvas) const { return {offsetX + canvas.x * scale, offsetY + canvas.y * scale}; }
  [[nodiscard]] Vec2 toCanvas(Vec2 pixels) const {
    return {(pixels.x - offsetX) / scale, (pixels.y - offsetY) / scale};
  }
  [[nodiscard]] static bool onCanvas(Vec2 canvas) {
    return canvas.x >= 0 && canvas.y >= 0 && canvas.x < kWidth && canvas.y < kHeight;
  }
};

class Painter final : public Canvas {
 public:
  explicit Painter(SDL_Renderer* renderer);

  void setView(const CanvasView& view) { view_ = view; }
  [[nodiscard]] const CanvasView& view() const { return view_; }
  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  void setRenderer(SDL_Renderer* renderer);

  // Every shape below is multiplied by this opacity (a transparent group and what it holds).
  void setOpacity(float opacity) { opacity_ = opacity; }
  [[nodiscard]] float opacity() const { return opacity_; }

  [[nodiscard]] float pixelScale() const override { return view_.scale; }
  void fillPath(const std::vector<Vec2>& outline, Color color) override;
  void strokePath(const std::vector<Vec2>& outline, float width, Color color) override;
  void fillRect(float x, float y, float w, float h, Color color) override;
  void fillRoundRect(float x, float y, float w, float h, float radius, Color color) override;
  void strokeRoundRect(float x, float y, float w, float h, float radius, float width, Color color) override;
  void fillCircle(Vec2 centre, float radius, Color color) override;
  void ring(Vec2 centre, float radius, float width, Color color) override;
  void fillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) override;
  void fillStar(Vec2 centre, float outer, float inner, Color color, float turn = 0.0f) override;
  void line(Vec2 a, Vec2 b, float width, Color color) override;

  // Clears the target, or only the pixels `within`: the canvas in `canvas`, the bars beside it
  // in `letterbox`.
  void clearCanvas(Color letterbox, Color canvas, const SDL_Rect* within = nullptr);

  // A texture whose pixels map 1:1 onto the target, its top-left corner at a canvas point.
  void drawTexturePixels(SDL_Texture* texture, int w, int h, Vec2 topLeftCanvas, float opacity);
  // The same, with the part of the texture inside `opaque` (texture pixels, fully opaque)
  // copied without blending, which is cheaper in software (a GPU copies it all blended, in one
  // draw call, to the same pixels).
  void drawTexturePixels(SDL_Texture* texture, int w, int h, Vec2 topLeftCanvas, float opacity, const SDL_Rect& opaque);

  // Outlines in canvas units, for callers that rotate or combine them.
  [[nodiscard]] std::vector<Vec2> circleOutline(Vec2 centre, float radius) const;
  [[nodiscard]] std::vector<Vec2> roundRectOutline(float x, float y, float w, float h, float radius) const override;
  [[nodiscard]] static std::vector<Vec2> starOutline(Vec2 centre, float outer, float inner, float turn);

 private:
  [[nodiscard]] int segmentsFor(float radiusCanvas) const;
  [[nodiscard]] std::vector<Vec2> toPixelPath(const std::vector<Vec2>& outline) const;
  [[nodiscard]] SDL_Color toSdl(Color c, float alpha) const;
  void flush();
  void flushKeepingVertices();

 public:
  // Whether it draws with the processor (SDL's software renderer) rather than a GPU.
  [[nodiscard]] bool software() const { return splitsOpaque_; }

 private:

  SDL_Renderer* renderer_;
  CanvasView view_;
  float opacity_ = 1.0f;
  // Opaque parts are drawn unblended, apart from their blended edges: on the software renderer.
  bool splitsOpaque_ = true;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace rt::sdl
