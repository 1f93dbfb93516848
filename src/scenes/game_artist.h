// Draws the game's pictures: the board, tokens, the pulsing highlight,
// dice faces and tumbling frames, roll prompts, level buttons and the star. Everything is
// drawn with flat shapes, so the game ships no image files.
#pragma once

#include <optional>
#include <string_view>

#include "match/colours.h"
#include "runtime/picture_artist.h"

namespace ludo {

class GameArtist final : public rt::PictureArtist {
 public:
  [[nodiscard]] bool knows(rt::Picture picture) const override;
  void draw(rt::Canvas& canvas, rt::Picture picture, rt::Vec2 centre, float w, float h, double time) const override;
  [[nodiscard]] bool animated(rt::Picture picture) const override;
  [[nodiscard]] double period(rt::Picture picture) const override;
  [[nodiscard]] float overhang(rt::Picture picture, float w, float h) const override;
  [[nodiscard]] rt::Vec2 naturalSize(rt::Picture picture) const override;

  // The flat colour under the middle of pictures that carry a label (the level buttons), for
  // whoever needs to know what the label is read against; nothing for the others.
  [[nodiscard]] static std::optional<rt::Color> face(rt::Picture picture);

 private:
  static void board(rt::Canvas& canvas, rt::Vec2 centre, float w, float h);
  static void token(rt::Canvas& canvas, const ColourFacts& colours, std::string_view numeral, rt::Vec2 centre,
                    float size);
  static void mark(rt::Canvas& canvas, Mark shape, rt::Vec2 centre, float size, rt::Color fill);
  static void outlinedMark(rt::Canvas& canvas, Mark shape, rt::Vec2 centre, float size, rt::Color fill);
  static void numeral(rt::Canvas& canvas, std::string_view numeral, rt::Vec2 centre, float height, float stroke,
                      rt::Color ink);
  static void highlight(rt::Canvas& canvas, rt::Vec2 centre, float size, double time);
  static void dice(rt::Canvas& canvas, int face, rt::Vec2 centre, float size, float turn, rt::Color pips);
  static void rollPrompt(rt::Canvas& canvas, bool computer, rt::Vec2 centre, float size, double time);
  static void burst(rt::Canvas& canvas, rt::Vec2 centre, float size);
  // One dot per level of the table, `strength` of them lit.
  static void levelButton(rt::Canvas& canvas, int strength, int levels, bool chosen, rt::Vec2 centre, float w, float h);
  static void title(rt::Canvas& canvas, rt::Vec2 centre, float w, float h);
  static void star(rt::Canvas& canvas, rt::Vec2 centre, float size);
};

}  // namespace ludo
