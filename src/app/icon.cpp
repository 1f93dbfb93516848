// The icon: a corner of the board on the game's dark background, a red token in its yard and
// a die beside it, cut to a rounded square. It is drawn in software, so no display is needed.
#include "app/icon.h"

#include <SDL.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>

#include "match/colours.h"
#include "runtime/picture_artist.h"
#include "runtime/platform.h"
#include "runtime/sdl/painter.h"
#include "runtime/sdl/screenshot.h"
#include "scenes/game_scenes.h"
#include "scenes/pictures.h"
#include "scenes/scene_assets.h"

namespace ludo {
namespace {

// The icon is laid out on a square of kUnits, scaled to the pixels asked for.
constexpr float kUnits = 100.0f;
// Freedesktop icons keep a little air around the tile; its corners are rounded by kCorner.
constexpr float kMargin = 4.0f;
constexpr float kCorner = 18.0f;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The one way in to the game's pictures: `picture` filling a `size` square around `centre`.
void drawPicture(rt::sdl::Painter& painter, rt::Log& log, rt::Picture picture, rt::Vec2 centre, float size) {
  const rt::PictureArtist& artist = gameArtist();
  if (!artist.knows(picture)) {
    log.write("no drawing for the " + picture.describe());
    return;
  }
  artist.draw(painter, picture, centre, size, size, 0.0);
}

void drawIcon(rt::sdl::Painter& painter, rt::Log& log) {
  painter.fillRect(0, 0, kUnits, kUnits, assets::palette::kBackground);
  // The board with its red yard in the lower left, its centre towards the top right and the
  // rest cut away past the tile's edges.
  constexpr float boardSize = 120.0f;
  const rt::Vec2 boardCentre{72.0f, 28.0f};
  drawPicture(painter, log, pictures::kBoard, boardCentre, boardSize);
  // The red yard is the board's lower-left 6 x 6 of its 15 x 15 cells. A token waits in it,
  // and a die has just been rolled beside it.
  const float yardOffset = boardSize * 4.5f / 15.0f;
  const rt::Vec2 yard{boardCentre.x - yardOffset, boardCentre.y + yardOffset};
  drawPicture(painter, log, pictures::token(Colour::Red, 0), yard, 32.0f);
  drawPicture(painter, log, pictures::diceFace(6), {77.0f, 77.0f}, 38.0f);
}

// How much of pixel (x, y), in units, lies inside the rounded tile: 1 inside, 0 outside, a
// ramp one pixel wide along the edge.
float tileCoverage(float x, float y, float pixel) {
  const float lo = kMargin + kCorner, hi = kUnits - kMargin - kCorner;
  const float dx = std::max({lo - x, x - hi, 0.0f}), dy = std::max({lo - y, y - hi, 0.0f});
  const float outside = std::hypot(dx, dy) - kCorner;
  return std::clamp(0.5f - outside / pixel, 0.0f, 1.0f);
}

void cutToTile(SDL_Surface& surface) {
  const float pixel = kUnits / static_cast<float>(surface.w);
  for (int y = 0; y < surface.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      const float cover =
          tileCoverage((static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel, pixel);
      const Uint32 alpha = static_cast<Uint32>(std::lround(static_cast<float>(row[x] >> 24) * cover));
      row[x] = (row[x] & 0x00FFFFFFu) | (alpha << 24);
    }
  }
}

}  // namespace

bool writeIcon(int size, const std::filesystem::path& file, std::string& error) {
  const std::string name = file.string();
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr;
  if (!renderer) {
    error = "the icon for " + name + " could not be drawn (" + SDL_GetError() + ")";
    return false;
  }
  rt::Log log;
  {
    rt::sdl::Painter painter(renderer);
    rt::sdl::CanvasView view;
    view.scale = static_cast<float>(size) / kUnits;
    painter.setView(view);
    drawIcon(painter, log);
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyRenderer(renderer);
  if (!log.lines().empty()) {
    error = "the icon for " + name + " lacks a picture (" + log.lines().front() + ")";
    return false;
  }
  cutToTile(*surface);
  if (!rt::sdl::savePng(surface.get(), file, error)) {
    error = "the icon was not written: " + error;
    return false;
  }
  return true;
}

int iconMain(int argc, char** argv, std::ostream& out, std::ostream& err) {
  int size = 0;
  std::string file;
  CLI::App app{"Draws the game's icon, SIZE pixels square, into FILE.png; no display is needed.", "ludo icon"};
  app.add_option("SIZE", size, "the icon's width and height in pixels")
      ->required()
      ->check(CLI::Range(kSmallestIcon, kLargestIcon));
  app.add_option("FILE.png", file, "the PNG file to write")->required();
  try {
    // argv[0] is the program and argv[1] "icon": CLI11 reads what follows.
    app.parse(argc - 1, argv + 1);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    err << "ludo icon: " << e.what() << "\nusage: ludo icon SIZE FILE.png\n";
    return 2;
  }
  std::string error;
  if (!writeIcon(size, file, error)) {
    err << "ludo icon: " << error << ".\n";
    return 1;
  }
  return 0;
}

}  // namespace ludo
