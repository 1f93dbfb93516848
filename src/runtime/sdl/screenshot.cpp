// The software renderer behind --screenshot; it needs no display and no video driver.
#include "runtime/sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>

#include "runtime/output_file.h"
#include "runtime/platform.h"
#include "runtime/sdl/painter.h"
#include "runtime/sdl/scene_renderer.h"
#include "runtime/sdl/text_cache.h"

namespace rt::sdl {

namespace {

// An SDL stream that appends what is written to `bytes`.
SDL_RWops* pngSink(std::string& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    const auto size = static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    // Only asking where the end is makes sense for a stream that only grows.
    return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? size : SDL_SetError("cannot seek");
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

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

  std::string error;
  if (!savePng(surface.get(), request.file, error)) {
    log.write("The screenshot was not saved: " + error + ".");
    return false;
  }
  return true;
}

bool savePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
  // The picture is encoded in memory and then written with every write checked: the PNG
  // writer does not report a full disk.
  std::string png;
  SDL_RWops* memory = pngSink(png);
  if (!memory || IMG_SavePNG_RW(surface, memory, 1) != 0) {
    error = "cannot encode " + file.string() + " as PNG: " + IMG_GetError();
    return false;
  }
  OutputFile out(file);
  if (!out.open() || !out.write(png) || !out.close()) {
    error = out.error();
    return false;
  }
  return true;
}

}  // namespace rt::sdl
