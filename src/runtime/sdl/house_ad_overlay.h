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

// The colours of the advertised game's artwork: four tokens on a header, and the badges. The
// game gives its own; these plain ones only keep the card readable without.
struct HouseAdArtwork {
  std::array<Color, 4> tokens{{{90, 90, 90, 255}, {130, 130, 130, 255}, {170, 170, 170, 255}, {210, 210, 210, 255}}};
  Color header{60, 70, 90, 255};
  Color badge{200, 150, 40, 255};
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

  // The texts are shown in `language` when one is given (it outlives the overlay).
  explicit HouseAdOverlay(HouseAds& ads, Artwork artwork = {}, const Language* language = nullptr)
      : ads_(&ads), artwork_(artwork), language_(language) {}

  void draw(Painter& painter, TextCache& text, double time) override;
  bool press(Vec2 canvas) override;
  [[nodiscard]] std::uint64_t version() const override;

  // The banner's rectangle on the canvas: the service's size, centred at the top or bottom.
  [[nodiscard]] static Box bannerBox(const HouseAds::BannerView& banner);

 private:
  [[nodiscard]] std::string words(std::string_view message) const {
    return std::string(language_ ? language_->catalogue.find(message) : message);
  }

  HouseAds* ads_;
  Artwork artwork_;
  const Language* language_;
  std::uint64_t closes_ = 0;
};

// Breaks `text` into lines no wider than `maxWidth` at `size`, at spaces.
[[nodiscard]] std::vector<std::string> wrapText(TextCache& text, const Painter& painter, const std::string& line,
                                                float size, bool bold, float maxWidth);

}  // namespace rt::sdl
