// Draws what the screen shows into a PNG without a window: the scene of a headless runtime,
// rendered in software onto a canvas-sized surface at one pixel per canvas unit.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/picture_artist.h"
#include "runtime/scene.h"
#include "runtime/sdl/overlay.h"

struct SDL_Surface;

namespace rt {
class Log;
}

namespace rt::sdl {

struct ScreenshotRequest {
  std::filesystem::path file;
  std::filesystem::path font;  // empty: DejaVu Sans
  std::vector<Overlay*> overlays;
  const PictureArtist* artist = nullptr;  // null: pictures are left out
};

// Draws `scene` at `time` (the pulse of animated pictures) and saves it; false with a line in
// `log` when the picture cannot be made or written.
bool saveScreenshot(const Scene* scene, double time, const ScreenshotRequest& request, Log& log);

// Encodes `surface` as PNG and writes it to `file` with every write checked; false with a line
// naming the file and the reason in `error`, and no half-written file left.
bool savePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

}  // namespace rt::sdl
