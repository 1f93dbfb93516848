// What draws the pictures that images name: the game supplies one, the drawing runtime asks it
// for each identifier, and the headless runtime needs none (it only keeps the identifiers).
#pragma once

#include <string_view>

#include "runtime/canvas.h"

namespace rt {

class PictureArtist {
 public:
  virtual ~PictureArtist() = default;

  // Whether `picture` is one this artist draws; the runtime reports the others once.
  [[nodiscard]] virtual bool knows(std::string_view picture) const = 0;
  // Draws `picture` filling the box of `w` x `h` around `centre`; `time` drives animations.
  virtual void draw(Canvas& canvas, std::string_view picture, Vec2 centre, float w, float h, double time) const = 0;
  // Pictures that change with time and need a redraw every frame while they are shown.
  [[nodiscard]] virtual bool animated(std::string_view picture) const = 0;
  // Seconds after which an animated picture repeats itself exactly, so that a runtime may keep
  // its frames; 0 when it never repeats (drawn afresh every frame).
  [[nodiscard]] virtual double period(std::string_view) const { return 0; }
  // How far, in canvas units, the drawing in a `w` x `h` box may reach past it (shadows, badges).
  [[nodiscard]] virtual float overhang(std::string_view picture, float w, float h) const = 0;
  // The box used when an image's object gives no size.
  [[nodiscard]] virtual Vec2 naturalSize(std::string_view picture) const = 0;
};

// Knows no picture: what a runtime draws with when the game supplies no artist.
class NoPictures final : public PictureArtist {
 public:
  [[nodiscard]] bool knows(std::string_view) const override { return false; }
  void draw(Canvas&, std::string_view, Vec2, float, float, double) const override {}
  [[nodiscard]] bool animated(std::string_view) const override { return false; }
  [[nodiscard]] float overhang(std::string_view, float, float) const override { return 0; }
  [[nodiscard]] Vec2 naturalSize(std::string_view) const override { return {72, 72}; }
};

}  // namespace rt
