// The game's pictures, drawn procedurally from the board geometry and the colour table.
#include "scenes/game_artist.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "scenes/board_layout.h"
#include "scenes/pictures.h"

namespace ludo {

using rt::Color;
using rt::Vec2;
using Painter = rt::Canvas;

namespace {

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kShadow{10, 16, 34, 255};
constexpr Color kGridLine{208, 214, 226, 255};
constexpr Color kSafeStar{176, 184, 200, 255};
constexpr Color kInk{38, 50, 78, 255};
constexpr Color kGold{255, 193, 7, 255};
constexpr Color kGoldDark{230, 140, 0, 255};
constexpr Color kChosen{20, 120, 60, 255};
constexpr Color kUnchosen{44, 58, 86, 255};
// The line around tokens and the offer ring: dark against every colour and the white squares.
constexpr Color kOutline{16, 20, 32, 255};

constexpr double kHighlightBeat = 0.8;  // seconds
constexpr double kPromptBreath = 1.2;

float pulse(double time, double period) {
  return static_cast<float>(0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * time / period));
}

Vec2 rotated(Vec2 p, Vec2 about, float turn) {
  const float a = 2.0f * std::numbers::pi_v<float> * turn;
  const float c = std::cos(a), s = std::sin(a);
  const float dx = p.x - about.x, dy = p.y - about.y;
  return {about.x + dx * c - dy * s, about.y + dx * s + dy * c};
}

// A picture taken apart: what to draw and its parameters; None for one this artist does not
// draw (a colour, face or frame out of range).
struct Parsed {
  using Kind = pictures::Kind;
  Kind kind = Kind::None;
  int number = 0;  // face 1..6, tumbling frame 0..7
  const ColourFacts* colours = nullptr;
  std::string_view numeral;  // a token's
  // A level button's place in the level table (1 for the first) and the table's size.
  int strength = 0, levels = 0;
  bool chosen = false;
};

Parsed parse(rt::Picture picture) {
  using Kind = pictures::Kind;
  Parsed p;
  p.kind = pictures::kindOf(picture);
  // A picture carries its colour's row in the colour table.
  auto colour = [](std::size_t row) { return row < kColourTable.size() ? &kColourTable[row] : nullptr; };
  bool known = true;
  switch (p.kind) {
    case Kind::Board:
    case Kind::Highlight:
    case Kind::Star:
    case Kind::Burst:
    case Kind::Title:
    case Kind::RollPromptHuman:
    case Kind::RollPromptComputer:
      break;
    case Kind::Mark:
      p.colours = colour(picture.a);
      known = p.colours != nullptr;
      break;
    case Kind::DiceFace:
      p.number = picture.a;
      known = p.number >= 1 && p.number <= 6;
      break;
    case Kind::DiceTumble:
      p.number = picture.a;
      known = p.number <= 7;
      break;
    case Kind::Token:
      p.colours = colour(picture.a);
      known = p.colours && picture.b < kTokensPerColour;
      if (known) p.numeral = kNumerals[picture.b];
      break;
    case Kind::Level:
      p.strength = picture.a + 1;
      p.levels = picture.b;
      p.chosen = picture.c != 0;
      known = p.strength <= p.levels;
      break;
    default:
      known = false;
  }
  if (!known) p.kind = Kind::None;
  return p;
}

}  // namespace

// The offer ring, and the prompt that waits for a person's roll; the computer's prompt is still.
bool GameArtist::animated(rt::Picture picture) const {
  return picture == pictures::kHighlight || picture == pictures::kRollPromptHuman;
}

// The ring's beat and the prompt's breath and swing (see highlight() and rollPrompt()).
double GameArtist::period(rt::Picture picture) const {
  if (picture == pictures::kHighlight) return kHighlightBeat;
  if (picture == pictures::kRollPromptHuman) return kPromptBreath;
  return 0;
}

Vec2 GameArtist::naturalSize(rt::Picture picture) const {
  switch (pictures::kindOf(picture)) {
    case pictures::Kind::Board:
      return {600, 600};
    case pictures::Kind::Token:
      return {34, 34};
    case pictures::Kind::Highlight:
      return {48, 48};
    case pictures::Kind::Level:
      return {200, 100};
    case pictures::Kind::Title:
      return {640, 300};
    default:
      return {72, 72};
  }
}

float GameArtist::overhang(rt::Picture picture, float w, float h) const {
  switch (parse(picture).kind) {
    case pictures::Kind::Board:
      return 24.0f * std::min(w, h) / 600.0f;  // the tray and its shadow
    case pictures::Kind::Level:
      return 0.16f * std::min(w, h);  // the check badge
    case pictures::Kind::Highlight:
      return 1.0f * std::min(w, h);  // the marker bouncing above
    case pictures::Kind::Title:
      return 0.06f * std::min(w, h);
    default:
      return 0.14f * std::min(w, h);
  }
}

bool GameArtist::knows(rt::Picture picture) const { return parse(picture).kind != pictures::Kind::None; }

void GameArtist::draw(Painter& painter, rt::Picture picture, Vec2 centre, float w, float h, double time) const {
  using Kind = pictures::Kind;
  const float size = std::min(w, h);
  const Parsed p = parse(picture);
  switch (p.kind) {
    case Kind::Board:
      return board(painter, centre, w, h);
    case Kind::Highlight:
      return highlight(painter, centre, size, time);
    case Kind::Star:
      return star(painter, centre, size);
    case Kind::Burst:
      return burst(painter, centre, size);
    case Kind::RollPromptHuman:
      return rollPrompt(painter, false, centre, size, time);
    case Kind::RollPromptComputer:
      return rollPrompt(painter, true, centre, size, 0.0);
    case Kind::DiceFace:
      return dice(painter, p.number, centre, size, 0.0f, kInk);
    case Kind::DiceTumble: {
      // Eight frames of a die spinning a quarter turn while its face flickers.
      const int k = p.number;
      const float turn = static_cast<float>(k) / 32.0f;
      // It swells as it spins and never shrinks below the face at rest.
      const float squash = 1.0f + 0.05f * std::abs(std::sin(static_cast<float>(k) * std::numbers::pi_v<float> / 4.0f));
      return dice(painter, (k * 4 + 2) % 6 + 1, centre, size * squash, turn, kInk);
    }
    case Kind::Token:
      return token(painter, *p.colours, p.numeral, centre, size);
    case Kind::Level:
      return levelButton(painter, p.strength, p.levels, p.chosen, centre, w, h);
    case Kind::Mark:
      return outlinedMark(painter, p.colours->mark, centre, size * 0.72f, p.colours->base);
    case Kind::Title:
      return title(painter, centre, w, h);
    default:
      break;
  }
}

void GameArtist::board(Painter& painter, Vec2 centre, float w, float h) {
  const BoardLayout& layout = boardLayout();
  const float k = std::min(w, h) / 600.0f;
  const Vec2 topLeft{centre.x - 300.0f * k, centre.y - 300.0f * k};
  auto at = [&](Point p) {
    return Vec2{topLeft.x + (p.x - BoardLayout::origin.x) * k, topLeft.y + (p.y - BoardLayout::origin.y) * k};
  };
  const float cell = BoardLayout::cellSize * k;

  // The board rests on a white tray with a soft shadow.
  const float pad = 12.0f * k;
  painter.fillRoundRect(topLeft.x - pad, topLeft.y - pad + 8 * k, 600 * k + 2 * pad, 600 * k + 2 * pad, 22 * k,
                        withAlpha(kShadow, 0.18f));
  painter.fillRoundRect(topLeft.x - pad - 2 * k, topLeft.y - pad + 3 * k, 600 * k + 2 * pad + 4 * k, 600 * k + 2 * pad,
                        24 * k, withAlpha(kShadow, 0.12f));
  painter.fillRoundRect(topLeft.x - pad, topLeft.y - pad, 600 * k + 2 * pad, 600 * k + 2 * pad, 20 * k, kWhite);
  // The grid lines are what shows between cells drawn slightly smaller than their pitch.
  painter.fillRect(topLeft.x, topLeft.y, 600 * k, 600 * k, kGridLine);

  for (Colour c : kColours) {
    const ColourFacts& p = colourFacts(c);
    const Rect yard = layout.yards[c];
    const Vec2 y0 = at({yard.x, yard.y});
    painter.fillRect(y0.x, y0.y, yard.w * k, yard.h * k, p.base);
    const float inset = 30.0f * k;
    painter.fillRoundRect(y0.x + inset, y0.y + inset, yard.w * k - 2 * inset, yard.h * k - 2 * inset, 22 * k, kWhite);
    for (int t = 0; t < kTokensPerColour; ++t) {
      const auto& spot = layout.squares[static_cast<std::size_t>(layout.yardSpots[c][static_cast<std::size_t>(t)])];
      const Vec2 s = at(spot.area.centre);
      // The spots take the colour's mark.
      mark(painter, p.mark, s, 58 * k, p.base);
      mark(painter, p.mark, s, 48 * k, p.light);
    }
  }

  const float gap = std::max(0.75f * k, 0.6f / painter.pixelScale());
  auto cellAt = [&](Vec2 c, Color color) {
    painter.fillRect(c.x - cell / 2 + gap, c.y - cell / 2 + gap, cell - 2 * gap, cell - 2 * gap, color);
  };

  for (const auto& square : layout.squares) {
    const Vec2 c = at(square.area.centre);
    if (square.kind == SquareKind::Ring) {
      const int quarterOffset = square.ringIndex % 13;
      std::optional<Colour> owner;
      for (Colour colour : kColours)
        if (startRingIndex(colour) == square.ringIndex) owner = colour;
      cellAt(c, owner ? colourFacts(*owner).base : kWhite);
      if (owner)
        painter.fillStar(c, 14 * k, 6 * k, kWhite);
      else if (quarterOffset == 8)
        painter.fillStar(c, 14 * k, 6 * k, kSafeStar);
    } else if (square.kind == SquareKind::Home) {
      cellAt(c, colourFacts(*square.colour).base);
    }
  }

  // An arrow on the square before each home column shows where that colour turns in.
  for (Colour colour : kColours) {
    const auto& path = layout.paths[colour];
    const auto& gate = layout.squares[static_cast<std::size_t>(layout.gates[colour])];
    const auto& home1 = layout.squares[static_cast<std::size_t>(path[BoardLayout::ringLength - 1])];
    const Vec2 g = at(gate.area.centre), h1 = at(home1.area.centre);
    const Vec2 mouth{2 * g.x - h1.x, 2 * g.y - h1.y};
    const float len = std::hypot(h1.x - g.x, h1.y - g.y);
    if (len <= 0) continue;
    const Vec2 d{(h1.x - g.x) / len, (h1.y - g.y) / len}, n{-d.y, d.x};
    const float s = 9 * k;
    const Vec2 tip{mouth.x + d.x * s, mouth.y + d.y * s};
    const Vec2 back{mouth.x - d.x * s * 0.6f, mouth.y - d.y * s * 0.6f};
    painter.fillTriangle(tip, {back.x + n.x * s, back.y + n.y * s}, {back.x - n.x * s, back.y - n.y * s},
                         colourFacts(colour).base);
  }

  // The centre: one triangle per colour, each pointing at the middle from its home column.
  const Vec2 c0 = at({300, 580});
  painter.fillRect(c0.x, c0.y, 3 * cell, 3 * cell, kWhite);
  for (Colour colour : kColours) {
    const int turns = colourFacts(colour).quarterTurns;
    const Vec2 a = at(rotatePoint({300, 580}, turns)), b = at(rotatePoint({300, 700}, turns));
    const Vec2 m = at(BoardLayout::centre);
    painter.fillTriangle(a, b, m, colourFacts(colour).base);
  }
  painter.fillStar(at(BoardLayout::centre), 11 * k, 4.6f * k, withAlpha(kWhite, 0.9f));
}

void GameArtist::mark(Painter& painter, Mark shape, Vec2 c, float size, Color fill) {
  const float r = size / 2.0f;
  switch (shape) {
    case Mark::Circle:
      return painter.fillCircle(c, r * 0.92f, fill);
    case Mark::Square:
      return painter.fillRoundRect(c.x - r * 0.8f, c.y - r * 0.8f, r * 1.6f, r * 1.6f, r * 0.18f, fill);
    case Mark::Triangle:
      // Its centre sits a little low, so it looks centred in its box.
      return painter.fillTriangle({c.x, c.y - r}, {c.x + r * 0.98f, c.y + r * 0.76f},
                                  {c.x - r * 0.98f, c.y + r * 0.76f}, fill);
    case Mark::Diamond: {
      const float w = r * 0.86f;
      return painter.fillPath({{c.x, c.y - r},
                               {c.x + w / 2, c.y - r / 2},
                               {c.x + w, c.y},
                               {c.x + w / 2, c.y + r / 2},
                               {c.x, c.y + r},
                               {c.x - w / 2, c.y + r / 2},
                               {c.x - w, c.y},
                               {c.x - w / 2, c.y - r / 2}},
                              fill);
    }
  }
}

void GameArtist::outlinedMark(Painter& painter, Mark shape, Vec2 c, float size, Color fill) {
  // Grown outlines under the shape: a dark one, then a white one, then the shape itself.
  mark(painter, shape, c, size * 1.34f, kOutline);
  mark(painter, shape, c, size * 1.18f, kWhite);
  mark(painter, shape, c, size, fill);
}

void GameArtist::numeral(Painter& painter, std::string_view numeral, Vec2 c, float height, float stroke, Color ink) {
  // Strokes, readable without colour and without a font.
  const float hy = height / 2, ux = height * 0.3f;
  auto bar = [&](float x) { painter.line({c.x + x * ux, c.y - hy}, {c.x + x * ux, c.y + hy}, stroke, ink); };
  if (numeral == "I") {
    bar(0);
  } else if (numeral == "II") {
    bar(-0.5f);
    bar(0.5f);
  } else if (numeral == "III") {
    bar(-0.95f);
    bar(0.0f);
    bar(0.95f);
  } else if (numeral == "IV") {
    bar(-1.0f);
    const Vec2 bottom{c.x + 0.42f * ux, c.y + hy};
    painter.line({c.x - 0.22f * ux, c.y - hy}, bottom, stroke, ink);
    painter.line({c.x + 1.06f * ux, c.y - hy}, bottom, stroke, ink);
  }
}

void GameArtist::token(Painter& painter, const ColourFacts& colours, std::string_view word, Vec2 c, float size) {
  const float r = size / 2.0f;
  // The outline is the colour's mark round a disc, so each colour has a shape of its own; a
  // white rim and a dark line keep a token apart from a square of its own colour.
  auto silhouette = [&](float grow, Color fill) {
    mark(painter, colours.mark, c, size * grow, fill);
    painter.fillCircle(c, r * 0.74f * grow, fill);
  };
  painter.fillCircle({c.x, c.y + r * 0.14f}, r * 0.9f, withAlpha(kShadow, 0.35f));
  silhouette(1.0f, kWhite);
  silhouette(0.86f, kOutline);
  silhouette(0.72f, colours.base);
  // The numeral, white edged in black, large on the disc.
  const float tall = r * 0.84f, stroke = std::max(r * 0.17f, 1.2f);
  numeral(painter, word, c, tall + r * 0.14f, stroke + r * 0.16f, kOutline);
  numeral(painter, word, c, tall, stroke, kWhite);
}

void GameArtist::highlight(Painter& painter, Vec2 c, float size, double time) {
  // "This one can move": a thick white ring edged in black, which shows on every colour and in
  // greyscale, and a marker above that bounces while the choice is offered.
  const float r = size / 2.0f;
  const float beat = pulse(time, kHighlightBeat);
  const float ring = r * (0.88f + 0.05f * beat);
  painter.ring(c, ring, r * 0.36f, kOutline);
  painter.ring(c, ring, r * 0.2f, kWhite);
  const float lift = r * (0.6f + 0.45f * beat);
  const float tip = c.y - r - lift, s = r * 0.6f;
  painter.fillTriangle({c.x, tip + s * 0.35f}, {c.x + s * 1.25f, tip - s * 1.3f}, {c.x - s * 1.25f, tip - s * 1.3f},
                       kOutline);
  painter.fillTriangle({c.x, tip - s * 0.12f}, {c.x + s * 0.85f, tip - s * 1.06f}, {c.x - s * 0.85f, tip - s * 1.06f},
                       kWhite);
}

void GameArtist::dice(Painter& painter, int face, Vec2 c, float size, float turn, Color pips) {
  const float side = size * 0.92f;
  auto body = painter.roundRectOutline(c.x - side / 2, c.y - side / 2, side, side, side * 0.2f);
  auto turned = [&](std::vector<Vec2> pts, Vec2 shift) {
    for (auto& p : pts) p = rotated({p.x + shift.x, p.y + shift.y}, {c.x + shift.x, c.y + shift.y}, turn);
    return pts;
  };
  painter.fillPath(turned(body, {0, size * 0.04f}), withAlpha(kShadow, 0.4f));
  const auto shape = turned(body, {0, 0});
  painter.fillPath(shape, kWhite);
  painter.strokePath(shape, std::max(size * 0.02f, 0.8f), kOutline);

  static constexpr std::array<std::array<int, 12>, 6> kPips{{
      {0, 0},
      {-1, -1, 1, 1},
      {-1, -1, 0, 0, 1, 1},
      {-1, -1, 1, -1, -1, 1, 1, 1},
      {-1, -1, 1, -1, 0, 0, -1, 1, 1, 1},
      {-1, -1, -1, 0, -1, 1, 1, -1, 1, 0, 1, 1},
  }};
  const float d = side * 0.27f;
  const float pr = side * 0.1f;
  const auto& table = kPips[static_cast<std::size_t>(face - 1)];
  // Face n has n pips.
  for (int i = 0; i < face; ++i) {
    const Vec2 p{c.x + static_cast<float>(table[static_cast<std::size_t>(2 * i)]) * d,
                 c.y + static_cast<float>(table[static_cast<std::size_t>(2 * i + 1)]) * d};
    painter.fillCircle(rotated(p, c, turn), pr, pips);
  }
}

void GameArtist::rollPrompt(Painter& painter, bool computer, Vec2 c, float size, double time) {
  // A button, not a die: no pips that could be read as a number. A disc with a turning arrow
  // says "roll"; for a person it breathes and its arrow swings, for the computer it stays grey
  // and still. A badge in its corner says who rolls.
  const Color disc = computer ? Color{120, 132, 150, 255} : kGold;
  const float beat = computer ? 0.0f : pulse(time, kPromptBreath);
  const float r = size * 0.4f * (0.94f + 0.06f * beat);
  const Vec2 o{c.x - size * 0.04f, c.y - size * 0.04f};
  painter.fillCircle({o.x, o.y + r * 0.08f}, r * 1.04f, withAlpha(kShadow, 0.35f));
  painter.fillCircle(o, r, kOutline);
  painter.fillCircle(o, r * 0.92f, kWhite);
  painter.fillCircle(o, r * 0.8f, disc);

  // Three quarters of a circle and the arrow's head where it ends, turning clockwise.
  const float swing = computer ? 0.0f : 0.05f * static_cast<float>(std::sin(2.0 * std::numbers::pi * time / kPromptBreath));
  const float ar = r * 0.46f, width = std::max(r * 0.17f, 1.5f);
  const float a0 = 2.0f * std::numbers::pi_v<float> * (0.62f + swing), sweep = 1.5f * std::numbers::pi_v<float>;
  auto onArc = [&](float a, float radius) { return Vec2{o.x + radius * std::cos(a), o.y + radius * std::sin(a)}; };
  // The band between two arcs, in pieces each convex, as the painter fills them.
  auto band = [&](float mid, float w, float from, float to, Color ink) {
    const int n = 24;
    for (int i = 0; i < n; ++i) {
      const float a = from + (to - from) * static_cast<float>(i) / n;
      // Each piece reaches a little into the next, so no seam shows between them.
      const float b = from + (to - from) * (static_cast<float>(i + 1) + 0.15f) / n;
      painter.fillPath({onArc(a, mid + w / 2), onArc(std::min(b, to), mid + w / 2), onArc(std::min(b, to), mid - w / 2),
                        onArc(a, mid - w / 2)},
                       ink);
    }
  };
  const float edge = std::max(r * 0.05f, 1.0f), end = a0 + sweep;
  for (int pass = 0; pass < 2; ++pass) {
    const Color ink = pass == 0 ? kOutline : kWhite;
    const float grow = pass == 0 ? edge : 0.0f;
    band(ar, width + 2 * grow, a0 - grow / ar, end, ink);
    const float head = r * 0.3f + grow * 1.6f;
    const Vec2 tip = onArc(end + (0.55f * r * 0.3f + grow * 1.8f) / ar, ar);
    painter.fillTriangle(tip, onArc(end - grow / ar, ar + head * 0.75f), onArc(end - grow / ar, ar - head * 0.75f),
                         ink);
  }

  const float br = size * 0.17f;
  const Vec2 b{c.x + size * 0.32f, c.y + size * 0.32f};
  painter.fillCircle({b.x, b.y + br * 0.1f}, br * 1.12f, withAlpha(kShadow, 0.3f));
  painter.fillCircle(b, br * 1.08f, kOutline);
  painter.fillCircle(b, br, computer ? Color{69, 90, 100, 255} : kInk);
  if (computer) {
    const float s = br * 1.0f;
    painter.line({b.x, b.y - s * 0.62f}, {b.x, b.y - s * 0.38f}, s * 0.12f, kWhite);
    painter.fillCircle({b.x, b.y - s * 0.66f}, s * 0.1f, kWhite);
    painter.fillRoundRect(b.x - s * 0.5f, b.y - s * 0.38f, s, s * 0.76f, s * 0.18f, kWhite);
    painter.fillCircle({b.x - s * 0.2f, b.y}, s * 0.11f, Color{69, 90, 100, 255});
    painter.fillCircle({b.x + s * 0.2f, b.y}, s * 0.11f, Color{69, 90, 100, 255});
  } else {
    painter.fillCircle({b.x, b.y - br * 0.28f}, br * 0.26f, kWhite);
    std::vector<Vec2> shoulders;
    for (int i = 0; i <= 16; ++i) {
      const float a = std::numbers::pi_v<float> * static_cast<float>(i) / 16.0f;
      shoulders.push_back({b.x - br * 0.48f * std::cos(a), b.y + br * 0.5f - br * 0.44f * std::sin(a)});
    }
    painter.fillPath(shoulders, kWhite);
  }
}

void GameArtist::burst(Painter& painter, Vec2 c, float size) {
  // Where a token was sent home: rays edged in black round a white flash, seen in greyscale too.
  const float r = size / 2.0f;
  painter.fillStar(c, r, r * 0.45f, kOutline);
  painter.fillStar(c, r * 0.86f, r * 0.38f, kGold, 1.0f / 16.0f);
  painter.fillStar(c, r * 0.62f, r * 0.3f, kWhite);
}

std::optional<Color> GameArtist::face(rt::Picture picture) {
  const Parsed p = parse(picture);
  if (p.kind != pictures::Kind::Level) return std::nullopt;
  return p.chosen ? kChosen : kUnchosen;
}

void GameArtist::levelButton(Painter& painter, int strength, int levels, bool chosen, Vec2 c, float w, float h) {
  // The button's own label is drawn over the picture, so the picture is its face: a dark one
  // with a thin line, or for the chosen level a green one in a thick white frame with a check
  // badge; below the label, one dot per place in the level table tells the strength.
  const float x = c.x - w / 2, y = c.y - h / 2, r = std::min(w, h) * 0.3f;
  painter.fillRoundRect(x, y + h * 0.05f, w, h, r, withAlpha(kShadow, 0.3f));
  painter.fillRoundRect(x, y, w, h, r, chosen ? kChosen : kUnchosen);
  if (chosen) {
    const float line = std::max(h * 0.07f, 1.5f);
    painter.strokeRoundRect(x + line / 2, y + line / 2, w - line, h - line, r - line / 2, line, kWhite);
    const Vec2 b{x + w - h * 0.1f, y + h * 0.1f};
    const float br = h * 0.2f;
    painter.fillCircle(b, br * 1.12f, kOutline);
    painter.fillCircle(b, br, kGold);
    const float s = br * 0.5f, t = std::max(br * 0.24f, 1.2f);
    painter.line({b.x - s, b.y}, {b.x - s * 0.25f, b.y + s * 0.7f}, t, kOutline);
    painter.line({b.x - s * 0.25f, b.y + s * 0.7f}, {b.x + s, b.y - s * 0.6f}, t, kOutline);
  } else {
    painter.strokeRoundRect(x + 1, y + 1, w - 2, h - 2, r - 1, std::max(h * 0.025f, 1.0f), Color{130, 146, 180, 255});
  }
  const float dot = h * 0.05f, pitch = h * 0.17f;
  const float middle = static_cast<float>(levels - 1) / 2;
  for (int i = 0; i < levels; ++i)
    painter.fillCircle({c.x + (static_cast<float>(i) - middle) * pitch, c.y + h * 0.32f}, dot,
                       i < strength ? kWhite : withAlpha(kWhite, 0.35f));
}

void GameArtist::title(Painter& painter, Vec2 c, float w, float h) {
  // A corner of the board: a yard of each colour round a white cross of track, the tokens
  // waiting in their yards, and two dice rolling beside it.
  const float k = std::min(w / 640.0f, h / 300.0f);
  const float side = 270 * k, yard = side * 0.4f, gap = side - 2 * yard;
  const Vec2 o{c.x - 300 * k, c.y - side / 2};
  painter.fillRoundRect(o.x - 10 * k, o.y - 10 * k + 6 * k, side + 20 * k, side + 20 * k, 18 * k,
                        withAlpha(kShadow, 0.35f));
  painter.fillRoundRect(o.x - 10 * k, o.y - 10 * k, side + 20 * k, side + 20 * k, 18 * k, kWhite);
  painter.fillRect(o.x, o.y, side, side, kGridLine);
  // Yards clockwise from the bottom left, as on the board: red, blue, green, yellow.
  constexpr std::array<Colour, 4> kCorners{Colour::Blue, Colour::Green, Colour::Red, Colour::Yellow};
  for (int i = 0; i < 4; ++i) {
    const ColourFacts& colour = colourFacts(kCorners[static_cast<std::size_t>(i)]);
    const float yx = o.x + static_cast<float>(i % 2) * (yard + gap),
                yy = o.y + static_cast<float>(i / 2) * (yard + gap);
    painter.fillRect(yx, yy, yard, yard, colour.base);
    painter.fillRoundRect(yx + yard * 0.14f, yy + yard * 0.14f, yard * 0.72f, yard * 0.72f, yard * 0.1f, kWhite);
    token(painter, colour, "I", {yx + yard * 0.5f, yy + yard * 0.5f}, yard * 0.44f);
  }
  const float cell = gap / 3;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const bool arm = i == 1 || j == 1;
      const float cx = o.x + yard + cell * static_cast<float>(i), cy = o.y + yard + cell * static_cast<float>(j);
      painter.fillRect(cx + 0.6f * k, cy + 0.6f * k, cell - 1.2f * k, cell - 1.2f * k, arm ? kWhite : kGridLine);
    }
  for (int i = 0; i < 2; ++i) {
    painter.fillRect(o.x + yard + cell * static_cast<float>(i * 2) + 0.6f * k, o.y + 0.6f * k, cell - 1.2f * k,
                     yard - 1.2f * k, kWhite);
    painter.fillRect(o.x + 0.6f * k, o.y + yard + cell * static_cast<float>(i * 2) + 0.6f * k, yard - 1.2f * k,
                     cell - 1.2f * k, kWhite);
  }
  painter.fillStar({o.x + side / 2, o.y + side / 2}, cell * 0.42f, cell * 0.18f, kGold);
  dice(painter, 6, {c.x + 110 * k, c.y - 30 * k}, 140 * k, 0.06f, kInk);
  dice(painter, 3, {c.x + 240 * k, c.y + 50 * k}, 112 * k, -0.05f, kInk);
  token(painter, colourFacts(Colour::Red), "II", {c.x + 60 * k, c.y + 100 * k}, 60 * k);
  token(painter, colourFacts(Colour::Yellow), "III", {c.x + 140 * k, c.y + 115 * k}, 60 * k);
}

void GameArtist::star(Painter& painter, Vec2 c, float size) {
  const float r = size / 2.0f;
  painter.fillStar({c.x, c.y + r * 0.06f}, r * 0.98f, r * 0.42f, withAlpha(kShadow, 0.25f));
  painter.fillStar(c, r * 0.96f, r * 0.41f, kGoldDark);
  painter.fillStar({c.x, c.y - r * 0.03f}, r * 0.8f, r * 0.33f, kGold);
}

}  // namespace ludo
