// The software renderer behind --screenshot; it needs no display and no video driver.
#include "runtime/sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "runtime/platform.h"
#include "runtime/sdl/painter.h"
#include "runtime/sdl/scene_renderer.h"
#include "runtime/sdl/text_cache.h"

namespace rt::sdl {

bool saveScreenshot(const Scene* scene, double time, const ScreenshotRequest& request, Log& log) {
  constexpr int kW = static_cast<int>(CanvasView::kWidth), kH = static_cast<int>(CanvasView::kHeight);
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
  if (!surface) {
    log.write(std::string("The screenshot could not be made (") + SDL_GetError() + ").");
    return false;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  if (!renderer) {
    log.write(std::string("The screenshot could not be drawn (") + SDL_GetError() + ").");
    return false;
  }
  {
    Painter painter(renderer);
    painter.setView(CanvasView::fit(kW, kH));
    TextCache text(renderer, findFont(request.font, log), log);
    const NoPictures none;
    SceneRenderer sceneRenderer(text, log, request.artist ? *request.artist : none);
    sceneRenderer.draw(painter, scene, time, request.overlays);
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyRenderer(renderer);

  const std::string file = request.file.string();
  if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
    log.write("The screenshot could not be written to " + file + " (" + IMG_GetError() + ").");
    return false;
  }
  return true;
}

}  // namespace rt::sdl
