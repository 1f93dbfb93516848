// Draws the game's pictures from their identifiers: the board, tokens, the pulsing highlight,
// dice faces and tumbling frames, roll prompts, level buttons and the star. Everything is
// drawn with flat shapes, so the game ships no image files.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "runtime/scene.h"
#include "runtime/sdl/painter.h"

namespace rt {
class Log;
}

namespace rt::sdl {

// The colours of the four sides and of the board, shared by everything the SDL runtime draws.
struct Palette {
  Color base, dark, light;
  [[nodiscard]] static const Palette* forColour(std::string_view lowerName);
};

class PictureArtist {
 public:
  explicit PictureArtist(Log& log) : log_(&log) {}

  // Draws `picture` filling the box of `w` x `h` around `centre`; `time` drives the pulse of
  // the highlight. An identifier it does not know is reported once and left out.
  void draw(Painter& painter, std::string_view picture, Vec2 centre, float w, float h, double time);

  // Pictures that change with time and need a redraw every frame while they are shown.
  [[nodiscard]] static bool animated(std::string_view picture);
  // Whether `picture` is one this artist draws.
  [[nodiscard]] static bool knows(std::string_view picture);

  // How far, in canvas units, the drawing of `picture` in a `w` x `h` box may reach past the
  // box (shadows, badges).
  [[nodiscard]] static float overhang(std::string_view picture, float w, float h);

  // Box used when an image's object gives no size.
  [[nodiscard]] static Vec2 naturalSize(std::string_view picture);

 private:
  void board(Painter& painter, Vec2 centre, float w, float h);
  void token(Painter& painter, const Palette& colours, std::string_view numeral, Vec2 centre, float size);
  void highlight(Painter& painter, Vec2 centre, float size, double time);
  void dice(Painter& painter, int face, Vec2 centre, float size, float turn, Color pips);
  void rollPrompt(Painter& painter, bool computer, Vec2 centre, float size);
  void levelButton(Painter& painter, std::string_view level, bool chosen, Vec2 centre, float w, float h);
  void star(Painter& painter, Vec2 centre, float size);

  Log* log_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace rt::sdl
