// Draws the house advertisements above the scene: the loaded banner in its slot at the top, and
// the interstitial as a full-screen card whose close button is the only thing that can be
// pressed while it shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/house_ads.h"
#include "runtime/sdl/overlay.h"

namespace rt::sdl {

// The colours of the advertised game's artwork: four tokens on a header, and the badges.
struct HouseAdArtwork {
  std::array<Color, 4> tokens{{{200, 60, 60, 255}, {60, 160, 80, 255}, {50, 120, 210, 255}, {240, 180, 30, 255}}};
  Color header{30, 110, 200, 255};
  Color badge{240, 180, 20, 255};
};

class HouseAdOverlay final : public Overlay {
 public:
  struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    [[nodiscard]] bool holds(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
  };

  // The close button's centre and the radius a press counts within, in canvas units.
  static constexpr Vec2 kClose{618, 282};
  static constexpr float kCloseReach = 44;

  using Artwork = HouseAdArtwork;

  explicit HouseAdOverlay(HouseAds& ads, Artwork artwork = {}) : ads_(&ads), artwork_(artwork) {}

  void draw(Painter& painter, TextCache& text, double time) override;
  bool press(Vec2 canvas) override;
  [[nodiscard]] std::uint64_t version() const override;

  // The banner's rectangle on the canvas: the service's size, centred at the top or bottom.
  [[nodiscard]] static Box bannerBox(const HouseAds::BannerView& banner);

 private:
  HouseAds* ads_;
  Artwork artwork_;
  std::uint64_t closes_ = 0;
};

// Breaks `text` into lines no wider than `maxWidth` at `size`, at spaces.
[[nodiscard]] std::vector<std::string> wrapText(TextCache& text, const Painter& painter, const std::string& line,
                                                float size, bool bold, float maxWidth);

}  // namespace rt::sdl
