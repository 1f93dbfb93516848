// Text through SDL2_ttf: fonts opened per pixel size, each label rendered once in white and
// tinted when drawn. Without a font file the game runs on with no text (logged once). Scripts
// the main font lacks are drawn in fonts of their own, shaped by HarfBuzz in their script and
// direction, and a line that reads right to left is laid out from its right end.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "runtime/scene.h"
#include "runtime/sdl/painter.h"
#include "runtime/sdl/text_runs.h"

namespace rt {
class Log;
}

namespace rt::sdl {

class TextCache {
 public:
  // `regular` may be empty: the default DejaVu Sans of the system. A bold face is looked for
  // beside the regular one and the regular face serves when there is none.
  TextCache(SDL_Renderer* renderer, std::filesystem::path regular, Log& log);
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;
  ~TextCache();

  [[nodiscard]] bool available() const { return !regular_.empty(); }

  // The regular face for a script the main font lacks (a bold one is looked for beside it). A
  // file that cannot be opened is said once; that script's letters are then not drawn.
  void setScriptFont(Script script, std::filesystem::path regular);

  // Draws `text` at `anchor` (canvas units): centred vertically on it, and left-aligned,
  // centred or right-aligned on it horizontally. `size` is the glyph height in canvas units.
  void draw(Painter& painter, const std::string& text, Vec2 anchor, float size, bool bold, Text::Align align,
            Color color);
  // Width of the text in canvas units at the painter's scale; 0 without a font.
  [[nodiscard]] float width(const Painter& painter, const std::string& text, float size, bool bold);
  // Width and height of the drawn text in canvas units; zero without a font.
  [[nodiscard]] Vec2 extent(const Painter& painter, const std::string& text, float size, bool bold);
  // The part of that box the letters cover, in canvas units from its top-left corner: the line
  // box of a tall script is far larger than its letters. All zero without a font.
  struct Ink {
    float left = 0, top = 0, right = 0, bottom = 0;
  };
  [[nodiscard]] Ink ink(const Painter& painter, const std::string& text, float size, bool bold);

  // Textures belong to a renderer; a new renderer needs new ones.
  void clear();
  void setRenderer(SDL_Renderer* renderer) {
    clear();
    renderer_ = renderer;
  }

 private:
  struct Label {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::uint64_t lastUse = 0;
    int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
  };
  using LabelKey = std::tuple<std::string, bool, int>;

  struct Face {
    std::filesystem::path regular, bold;
    // One font per weight, set to each size as it is needed: opening a face is the slow part.
    TTF_Font* fonts[2] = {nullptr, nullptr};
    int size[2] = {0, 0};
    bool tried[2] = {false, false};
  };
  TTF_Font* font(Face& face, bool bold, int pixelSize);
  TTF_Font* font(bool bold, int pixelSize) { return font(faces_[0], bold, pixelSize); }
  Label* label(const std::string& text, bool bold, int pixelSize);
  SDL_Surface* renderRuns(const std::string& text, bool bold, int pixelSize);
  void evict();

  SDL_Renderer* renderer_;
  std::filesystem::path regular_;
  bool ttfReady_ = false;
  Log* log_;
  // The main font first, then one per script.
  std::array<Face, kScriptCount> faces_;
  std::map<LabelKey, Label> labels_;
  std::uint64_t uses_ = 0;
};

// The face a script's letters are drawn in until setScriptFont names another: Debian's Noto
// (fonts-noto-core); empty for Latin, which the main font draws.
[[nodiscard]] std::filesystem::path defaultScriptFont(Script script);

// The font the game uses: `requested` if given (an unreadable one is reported), else
// DejaVu Sans from fonts-dejavu-core. Empty when none can be read.
[[nodiscard]] std::filesystem::path findFont(const std::filesystem::path& requested, Log& log);

}  // namespace rt::sdl
