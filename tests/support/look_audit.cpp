// Colours are composited as the renderer blends them, in 8-bit sRGB, object by object in
// drawing order, each at its own opacity times that of everything above it.
#include "support/look_audit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace ludo::look_test {
namespace {

// Channels run from 0 to 255 but stay fractional, so a stack of translucent layers does not round
// at each step.
struct Rgb {
  double r, g, b;
};

Rgb rgb(rt::Color c) { return {double(c.r), double(c.g), double(c.b)}; }

// The layer's own alpha multiplies the object's opacity: white with alpha 255 at opacity 0.5 over
// black gives 127.5 in each channel.
Rgb over(Rgb below, rt::Color c, double opacity) {
  const double a = opacity * c.a / 255.0;
  return {below.r + (c.r - below.r) * a, below.g + (c.g - below.g) * a, below.b + (c.b - below.b) * a};
}

double channel(double v) {
  v /= 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(Rgb c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }

// The order of the arguments does not matter, as the lighter colour always goes on top: black and
// white give 1.05 / 0.05 = 21, two equal colours give 1.
double ratio(Rgb a, Rgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool inRoundRect(float dx, float dy, float w, float h, float corner) {
  dx = std::abs(dx);
  dy = std::abs(dy);
  if (dx > w / 2 || dy > h / 2) return false;
  // The radius is capped at half the shorter side. A box of 100 x 60 with corner 50 gets r = 30,
  // so cx = 20 and cy = 0; the point (45, 25) is then hypot(25, 25) = 35.4 from the corner's
  // centre and lies outside.
  const float r = std::min({corner, w / 2, h / 2});
  const float cx = w / 2 - r, cy = h / 2 - r;
  if (dx <= cx || dy <= cy) return true;
  return std::hypot(dx - cx, dy - cy) <= r;
}

// What an object's look lays down at a point, fill first then its line; nothing when neither
// touches the point.
std::vector<rt::Color> lookAt(const rt::Look& look, float dx, float dy) {
  using Shape = rt::Look::Shape;
  std::vector<rt::Color> out;
  const float w = look.w, h = look.h, s = look.stroke;
  switch (look.shape) {
    case Shape::None:
      break;
    case Shape::Rect:
    case Shape::RoundRect: {
      const float corner = look.shape == Shape::Rect ? 0 : look.corner;
      if (inRoundRect(dx, dy, w, h, corner)) out.push_back(look.fill);
      // The line is centred on the edge, half outside and half over the fill: with w = 100 and s =
      // 4 it covers 48 to 52 from the centre. A line wider than the box makes the inner box
      // negative, which holds no point, so the line covers everything.
      if (s > 0 && inRoundRect(dx, dy, w + s, h + s, corner + s / 2) &&
          !inRoundRect(dx, dy, w - s, h - s, std::max(0.0f, corner - s / 2)))
        out.push_back(look.strokeColor);
      break;
    }
    case Shape::Circle: {
      const float d = std::hypot(dx, dy), r = std::min(w, h) / 2;
      if (d <= r) out.push_back(look.fill);
      if (s > 0 && std::abs(d - r) <= s / 2) out.push_back(look.strokeColor);
      break;
    }
    case Shape::Ring: {
      // A ring without a stroke width gets 2 units. Its line lies wholly inside the box: for 40 x
      // 40 that gives r = 19 and a band from 18 to 20. It has no fill.
      const float width = s > 0 ? s : 2.0f;
      const float d = std::hypot(dx, dy), r = std::min(w, h) / 2 - width / 2;
      if (std::abs(d - r) <= width / 2) out.push_back(look.strokeColor);
      break;
    }
  }
  return out;
}

// About how wide the game's font sets a text, in canvas units: wide enough that the samples
// reach the ends of the words.
float textWidth(const rt::Text& t) {
  // Widths add up in units of the text size: bold "Go 1" gives 0.72 + 0.58 + 0.32 + 0.72 = 2.34,
  // so 70.2 units at size 30.
  float em = 0;
  // Read as unsigned, so that bytes of 0x80 and above fall through to the last branch instead of
  // comparing as negative.
  for (unsigned char ch : t.text()) {
    if (ch == ' ')
      em += 0.32f;
    else if (ch >= 'a' && ch <= 'z')
      em += 0.58f;
    else if (ch < 0x80)
      em += t.bold ? 0.72f : 0.66f;
    else
      em += 0.25f;  // a byte of a longer character
  }
  return em * t.size;
}

bool drawn(const rt::SceneObject& o) { return o.activeInHierarchy() && o.effectiveAlpha() > 0.002f; }

std::string describe(const rt::SceneObject& o) {
  std::ostringstream out;
  out << '"' << o.name() << '"';
  if (o.text()) out << " (\"" << o.text()->text() << "\")";
  return out.str();
}

}  // namespace

double contrast(rt::Color a, rt::Color b) { return ratio(rgb(a), rgb(b)); }

double luma(rt::Color c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

std::vector<std::string> contrastProblems(const rt::Scene& scene, const PictureGround& ground, const Limits& limits) {
  // Position in this list stands for drawing order: later objects are composited over earlier
  // ones.
  std::vector<const rt::SceneObject*> order;
  scene.forEach([&](rt::SceneObject& o) { order.push_back(&o); });

  std::vector<std::string> problems;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const rt::SceneObject& label = *order[i];
    const rt::Text* text = label.text();
    if (!text || text->text().empty() || !drawn(label) || scene.coveredByScreen(label)) continue;
    const rt::Vec3 at = label.position();
    const float width = textWidth(*text);
    // Text is centred on the object unless it is aligned to a side and the look has a width to
    // align within. Left-aligned at x = 100 in a box 200 wide, it starts at 0.
    float left = at.x - width / 2;
    if (label.look.w > 0 && text->align == rt::Text::Align::Left) left = at.x - label.look.w / 2;
    if (label.look.w > 0 && text->align == rt::Text::Align::Right) left = at.x + label.look.w / 2 - width;
    const double limit = text->bold && text->size >= limits.largeSize ? limits.largeText : limits.text;

    // Above the largest possible ratio of 21, so a label with no measured point cannot fall below
    // its limit.
    double worst = 100;
    rt::Picture unknown;
    // Seven columns from 4% to 96% of the width, at three heights each, make 21 sample points. The
    // worst of them decides.
    for (int k = 0; k <= 6; ++k) {
      const float x = left + width * (0.04f + 0.92f * static_cast<float>(k) / 6.0f);
      for (float y : {at.y - text->size * 0.22f, at.y, at.y + text->size * 0.22f}) {
        // Two colours are built up at each point: `back` without the text and `ink` with it. Their
        // ratio at the end is the contrast there.
        Rgb back{0, 0, 0};
        Rgb ink{0, 0, 0};
        bool inked = false;
        // A picture of unknown colour that shows through at this point.
        rt::Picture beneath;
        // Every layer goes on both stacks, so a translucent veil drawn over the label pulls the
        // two together and lowers the contrast. A fully opaque layer hides an unknown picture
        // beneath it, which then no longer matters.
        auto lay = [&](rt::Color colour, double opacity) {
          back = over(back, colour, opacity);
          ink = over(ink, colour, opacity);
          if (opacity >= 1.0 && colour.a == 255) beneath = {};
        };
        // The loop runs past the label itself, because objects drawn later can cover it.
        for (std::size_t j = 0; j < order.size(); ++j) {
          const rt::SceneObject& o = *order[j];
          if (!drawn(o)) continue;
          const double opacity = o.effectiveAlpha();
          const rt::Vec3 c = o.position();
          const float dx = x - c.x, dy = y - c.y;
          for (const rt::Color colour : lookAt(o.look, dx, dy)) lay(colour, opacity);
          if (o.image() && !o.image()->picture().empty() && std::abs(dx) <= o.look.w / 2 &&
              std::abs(dy) <= o.look.h / 2) {
            if (const std::optional<rt::Color> g = ground ? ground(o.image()->picture(), dx, dy) : std::nullopt)
              lay(*g, opacity);
            else
              beneath = o.image()->picture();
          }
          // The label's own look and image are already laid down here, so they count as
          // background. Over an unknown picture no ratio can be worked out and the point is given
          // up.
          if (j == i) {
            if (!beneath.empty()) break;
            // Ink restarts from the background at this depth, with the text blended in at the
            // label's opacity.
            ink = over(back, text->color, opacity);
            inked = true;
          }
        }
        if (!beneath.empty() && unknown.empty()) unknown = beneath;
        if (inked && beneath.empty()) worst = std::min(worst, ratio(ink, back));
      }
    }
    std::ostringstream line;
    // An unknown picture at any sample point is reported ahead of a low ratio, so a label yields
    // at most one line.
    if (!unknown.empty())
      line << describe(label) << " lies over the " << unknown.describe() << ", whose colour is not known";
    else if (worst < limit)
      line << describe(label) << " reads at " << std::round(worst * 100) / 100 << ":1, below " << limit << ":1";
    else
      continue;
    problems.push_back(line.str());
  }
  return problems;
}

std::vector<std::string> buttonProblems(const rt::Scene& scene, const Limits& limits) {
  std::vector<const rt::SceneObject*> buttons;
  scene.forEach([&](rt::SceneObject& o) {
    // Tokens are board pieces chosen through their highlight, not buttons.
    if (o.button() && !o.button()->pressThrough() && o.button()->interactable() && o.button()->componentOn() &&
        drawn(o) && !scene.coveredByScreen(o))
      buttons.push_back(&o);
  });
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const rt::SceneObject& a = *buttons[i];
    if (a.look.w < limits.button || a.look.h < limits.button) {
      std::ostringstream line;
      line << describe(a) << " is " << a.look.w << " x " << a.look.h << ", less than " << limits.button;
      problems.push_back(line.str());
    }
    // Starting at i + 1 compares each pair once and no button with itself.
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      const rt::SceneObject& b = *buttons[j];
      const rt::Vec3 p = a.position(), q = b.position();
      // An axis on which the two overlap adds nothing. Two buttons 100 wide in one row with
      // centres 130 apart have gx = 30 and gy = 0, so a gap of 30; a diagonal pair with 15 and 20
      // has a gap of 25.
      const float gx = std::max(0.0f, std::abs(p.x - q.x) - (a.look.w + b.look.w) / 2);
      const float gy = std::max(0.0f, std::abs(p.y - q.y) - (a.look.h + b.look.h) / 2);
      if (const float gap = std::hypot(gx, gy); gap < limits.gap) {
        std::ostringstream line;
        line << describe(a) << " and " << describe(b) << " are " << gap << " apart, less than " << limits.gap;
        problems.push_back(line.str());
      }
    }
  }
  return problems;
}

}  // namespace ludo::look_test
