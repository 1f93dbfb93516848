// The look of the house advertisements.
#include "runtime/sdl/house_ad_overlay.h"

#include <algorithm>

#include "runtime/sdl/text_cache.h"

namespace rt::sdl {
namespace {

// Paints the banner and the full-screen card from what ads_ reports at that moment, with their
// text shrunk or wrapped to its room, and decides which presses they swallow. draw, press and
// version each ask ads_ anew, so no creative is kept here between calls. draw paints the banner
// first and the card over it, while press tests the card first, so the one on top answers. A close
// raises closes_, which version folds into its number.
constexpr Color kCard{255, 255, 255, 255};
constexpr Color kInk{33, 37, 41, 255};
constexpr Color kMuted{108, 117, 125, 255};
constexpr Color kShade{8, 12, 24, 255};
// A size at which `line` fits `maxWidth`, never above `size`.
float fitting(TextCache& text, const Painter& painter, const std::string& line, float size, bool bold, float maxWidth) {
  // Width is taken to grow in step with size, so one measurement is enough: 300 wide at size 17
  // with 200 to fill gives 17 * 200 / 300, about 11.3. The w > 0 test keeps a zero width from
  // becoming the divisor when the room is negative.
  const float w = text.width(painter, line, size, bold);
  return w > maxWidth && w > 0 ? size * maxWidth / w : size;
}

// TRANSLATORS: the badge on the game's own advertisements (two or three letters).
constexpr std::string_view kAdBadge = marked("Ad");

// Returns its width.
float adBadge(Painter& painter, TextCache& text, Vec2 at, float h, Color badge, const std::string& label) {
  // As wide as its word needs, in any language, and never narrower than two letters' room.
  const float w = std::max(h * 1.5f, text.width(painter, label, h * 0.66f, true) + h * 0.5f);
  // At a height of 14 the badge is at least 21 wide, and a longer word keeps 3.5 free on either
  // side.
  painter.fillRoundRect(at.x, at.y, w, h, h * 0.25f, badge);
  text.draw(painter, label, {at.x + w / 2, at.y + h / 2}, h * 0.66f, true, Text::Align::Centre, kCard);
  return w;
}

}  // namespace

// draw and press both take the rectangle from here, so the area that swallows presses is the one
// filled with the card colour.
HouseAdOverlay::Box HouseAdOverlay::bannerBox(const HouseAds::BannerView& banner) {
  const float w = static_cast<float>(banner.width), h = static_cast<float>(banner.height);
  const float y = banner.position == AdPosition::Top ? 0.0f : CanvasView::kHeight - h;
  return Box{(CanvasView::kWidth - w) / 2, y, w, h};
}

std::vector<std::string> wrapText(TextCache& text, const Painter& painter, const std::string& line, float size,
                                  bool bold, float maxWidth) {
  std::vector<std::string> lines;
  std::string current;
  std::size_t start = 0;
  // The end of the last word puts start one past the size, which ends the loop. An empty line
  // passes once with an empty word and gives no lines at all.
  while (start <= line.size()) {
    std::size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    const std::string word = line.substr(start, end - start);
    const std::string candidate = current.empty() ? word : current + " " + word;
    // Only a line that already holds something is broken, so a single word wider than maxWidth
    // stays uncut. If "one two" fits and "one two three" does not, "one two" is stored and "three"
    // starts the next line.
    if (!current.empty() && text.width(painter, candidate, size, bold) > maxWidth) {
      lines.push_back(current);
      current = word;
    } else {
      current = candidate;
    }
    start = end + 1;
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

void HouseAdOverlay::draw(Painter& painter, TextCache& text, double) {
  if (auto banner = ads_->banner()) {
    const Box b = bannerBox(*banner);
    painter.fillRect(b.x, b.y + 2, b.w, b.h, withAlpha(kShade, 0.3f));
    painter.fillRect(b.x, b.y, b.w, b.h, kCard);
    const float badgeW = adBadge(painter, text, {b.x + 6, b.y + 6}, 14, artwork_.badge, words(kAdBadge));
    // Two by two: i = 3 lands at 31 across and 40 down. The division is done on integers before
    // the cast, which is what makes it a row number.
    for (std::size_t i = 0; i < artwork_.tokens.size(); ++i)
      painter.fillCircle({b.x + 20 + 11 * static_cast<float>(i % 2), b.y + 30 + 10 * static_cast<float>(i / 2)}, 5,
                         artwork_.tokens[i]);
    const std::string title = words(banner->creative.title), line = words(banner->creative.line);
    // The tokens end 36 from the banner's left edge, so text starts at 44 or, past a wide badge, 6
    // beyond it: a badge 40 wide gives 52. The room then stops 8 short of the right edge.
    const float left = std::max(b.x + 44, b.x + badgeW + 12), room = b.w - 8 - (left - b.x);
    text.draw(painter, title, {left, b.y + 16}, fitting(text, painter, title, 17, true, room), true, Text::Align::Left,
              kInk);
    text.draw(painter, line, {left, b.y + 36}, fitting(text, painter, line, 12, false, room), false, Text::Align::Left,
              kMuted);
  }

  auto card = ads_->interstitial();
  if (!card) return;
  painter.fillRect(0, 0, CanvasView::kWidth, CanvasView::kHeight, withAlpha(kShade, 0.82f));
  const Box c{60, 240, 600, 800};
  painter.fillRoundRect(c.x, c.y + 10, c.w, c.h, 40, withAlpha(kShade, 0.5f));
  painter.fillRoundRect(c.x, c.y, c.w, c.h, 40, kCard);
  // The artwork: the four tokens on a coloured header.
  painter.fillRoundRect(c.x, c.y, c.w, 380, 40, artwork_.header);
  // Squares off the header's lower corners, which the rounded fill above has cut away, so that it
  // meets the white body in a straight edge.
  painter.fillRect(c.x, c.y + 300, c.w, 80, artwork_.header);
  for (std::size_t i = 0; i < artwork_.tokens.size(); ++i) {
    // The centres fall at 210, 310, 410 and 510, evenly about the card's middle at 360.
    const Vec2 t{c.x + 150 + 100 * static_cast<float>(i), c.y + 200};
    painter.fillCircle({t.x, t.y + 6}, 40, withAlpha(kShade, 0.3f));
    painter.fillCircle(t, 40, artwork_.tokens[i]);
    painter.fillCircle(t, 20, kCard);
  }
  adBadge(painter, text, {c.x + 30, c.y + 30}, 30, artwork_.badge, words(kAdBadge));

  const std::string title = words(card->title), line = words(card->line);
  text.draw(painter, title, {360, c.y + 460}, fitting(text, painter, title, 46, true, c.w - 80), true,
            Text::Align::Centre, kInk);
  float y = c.y + 540;
  // Lines step down from 780 by 40, so three of them end at 860, above the button's top edge at
  // 900.
  for (const std::string& l : wrapText(text, painter, line, 28, false, c.w - 100)) {
    text.draw(painter, l, {360, y}, 28, false, Text::Align::Centre, kMuted);
    y += 40;
  }
  painter.fillRoundRect(160, c.y + c.h - 140, 400, 90, 45, artwork_.badge);
  // TRANSLATORS: the button of a full-screen advertisement, which opens the store (short).
  text.draw(painter, words(marked("GET IT")), {360, c.y + c.h - 95}, 36, true, Text::Align::Centre, kCard);

  // The close button: a white cross on a dark disc, drawn without the font.
  painter.fillCircle(kClose, 30, Color{52, 58, 64, 255});
  painter.ring(kClose, 30, 3, kCard);
  painter.line({kClose.x - 11, kClose.y - 11}, {kClose.x + 11, kClose.y + 11}, 5, kCard);
  painter.line({kClose.x + 11, kClose.y - 11}, {kClose.x - 11, kClose.y + 11}, 5, kCard);
}

bool HouseAdOverlay::press(Vec2 canvas) {
  if (ads_->interstitialShowing()) {
    const float dx = canvas.x - kClose.x, dy = canvas.y - kClose.y;
    // Squared lengths save a root: 30 across and 30 down is 1800, within 44 * 44 = 1936, while 32
    // and 32 is 2048 and misses. The reach is wider than the drawn disc of radius 30.
    if (dx * dx + dy * dy <= kCloseReach * kCloseReach) {
      ads_->close();
      ++closes_;
    }
    // The card covers the whole screen: nothing beneath it is pressed.
    return true;
  }
  // A press on the banner is taken and does nothing more; it only keeps the scene beneath from
  // getting it.
  if (auto banner = ads_->banner()) return bannerBox(*banner).holds(canvas);
  return false;
}

std::uint64_t HouseAdOverlay::version() const {
  // The other terms add multiples of 4 as well, so the two lowest bits tell what shows: 0 nothing,
  // 1 the banner, 2 the card, 3 both. Three closes with nothing showing give 12.
  std::uint64_t v = closes_ * 4;
  if (auto banner = ads_->banner()) v += 1 + 16 * reinterpret_cast<std::uintptr_t>(banner->creative.title.data());
  if (auto card = ads_->interstitial()) v += 2 + 64 * reinterpret_cast<std::uintptr_t>(card->title.data());
  return v;
}

}  // namespace rt::sdl
