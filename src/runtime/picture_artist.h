// What draws the pictures that images show: the game supplies one, the drawing runtime asks it
// for each picture, and the headless runtime needs none (it only keeps the identifiers).
#pragma once

#include "runtime/canvas.h"
#include "runtime/picture.h"

namespace rt {

class PictureArtist {
 public:
  virtual ~PictureArtist() = default;

  // Whether `picture` is one this artist draws; the runtime reports the others once.
  [[nodiscard]] virtual bool knows(Picture picture) const = 0;
  // Draws `picture` filling the box of `w` x `h` around `centre`; `time` drives animations.
  virtual void draw(Canvas& canvas, Picture picture, Vec2 centre, float w, float h, double time) const = 0;
  // Pictures that change with time and need a redraw every frame while they are shown.
  [[nodiscard]] virtual bool animated(Picture picture) const = 0;
  // Seconds after which an animated picture repeats itself exactly, so that a runtime may keep
  // its frames; 0 when it never repeats (drawn afresh every frame).
  [[nodiscard]] virtual double period(Picture) const { return 0; }
  // How far, in canvas units, the drawing in a `w` x `h` box may reach past it (shadows, badges).
  [[nodiscard]] virtual float overhang(Picture picture, float w, float h) const = 0;
  // The box used when an image's object gives no size.
  [[nodiscard]] virtual Vec2 naturalSize(Picture picture) const = 0;
};

// Knows no picture: what a runtime draws with when the game supplies no artist.
class NoPictures final : public PictureArtist {
 public:
  [[nodiscard]] bool knows(Picture) const override { return false; }
  void draw(Canvas&, Picture, Vec2, float, float, double) const override {}
  [[nodiscard]] bool animated(Picture) const override { return false; }
  [[nodiscard]] float overhang(Picture, float, float) const override { return 0; }
  [[nodiscard]] Vec2 naturalSize(Picture) const override { return {72, 72}; }
};

}  // namespace rt
