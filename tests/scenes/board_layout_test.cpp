// Checks the board geometry that captures and the safe-house sound depend on: names, paths and
// which contact areas a moving token can touch.
#include "scenes/board_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace ludo {
namespace {

// These short accessors give the tests one way in: square() takes an index into board().squares,
// which is also what the paths, ring, gates and yardSpots hold. The lookup uses at(), so a bad
// index, even a negative one turned huge by the cast, throws instead of reading past the squares.
const BoardLayout& board() { return boardLayout(); }
const BoardSquare& square(int index) { return board().squares.at(static_cast<std::size_t>(index)); }
Point centreOf(int index) { return square(index).area.centre; }

// Compares each axis within float rounding, so centres reached by different arithmetic still
// match. A failure is recorded without stopping the test.
void expectAt(Point actual, Point expected, const std::string& what) {
  EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
  EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
}

float distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Projects p onto the line through a and b, then clamps the fraction t so that a point beyond an
// end is measured to that end. With a = (0,0), b = (40,0), p = (43,4), t is 1.075, clamped to 1,
// and the distance is 5. A zero-length segment takes t = 0, which avoids dividing by zero when a
// resting token is tested as a move from a point to itself.
float distanceToSegment(Point p, Point a, Point b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float lengthSquared = dx * dx + dy * dy;
  float t = lengthSquared == 0.0f ? 0.0f : ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared;
  t = std::clamp(t, 0.0f, 1.0f);
  return distance(p, Point{a.x + t * dx, a.y + t * dy});
}

// Measures how far p overshoots the half width and half height. An overshoot below zero counts as
// 0, so any point inside is at distance 0. For a 40 by 10 area centred on (0,0), p = (23,9)
// overshoots by 3 and 4, giving 5.
float distanceToRect(Point p, const SquareArea& r) {
  const float dx = std::max(std::abs(p.x - r.centre.x) - r.w / 2.0f, 0.0f);
  const float dy = std::max(std::abs(p.y - r.centre.y) - r.h / 2.0f, 0.0f);
  return std::hypot(dx, dy);
}

// Liang-Barsky clipping: does any part of the segment lie inside the rectangle?
bool segmentCrossesRect(Point a, Point b, const SquareArea& r) {
  const float left = r.centre.x - r.w / 2.0f, right = r.centre.x + r.w / 2.0f;
  const float top = r.centre.y - r.h / 2.0f, bottom = r.centre.y + r.h / 2.0f;
  const float dx = b.x - a.x, dy = b.y - a.y;
  // One entry per edge: left, right, top, bottom. A negative p means the segment heads inward
  // across that edge, a positive one outward; a negative q means a lies outside it. For a 40 by 40
  // area centred on (0,0) and a move from (-40,0) to (40,0), the left edge gives enter = -20 / -80
  // = 0.25 and the right gives leave = 60 / 80 = 0.75, so they cross.
  const std::array<float, 4> p{-dx, dx, -dy, dy};
  const std::array<float, 4> q{a.x - left, right - a.x, a.y - top, bottom - a.y};
  float enter = 0.0f, leave = 1.0f;
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge, the segment stays on one side of it: outside means no crossing,
    // inside sets no limit. A zero-length segment takes this branch for all four edges, so the
    // result is whether the point is in the rectangle.
    if (p[i] == 0.0f) {
      if (q[i] < 0.0f) return false;
      continue;
    }
    const float t = q[i] / p[i];
    if (p[i] < 0.0f)
      enter = std::max(enter, t);
    else
      leave = std::min(leave, t);
  }
  return enter <= leave;
}

// Whether a token carried in a straight line from a to b overlaps the area on the way.
bool sweepTouches(Point a, Point b, const SquareArea& area) {
  // The moving token is treated as a disc swept along the segment, so it overlaps an area when the
  // segment comes closer than its radius. The comparisons are strict: edges that only just meet do
  // not count.
  const float reach = BoardLayout::tokenRadius;
  if (area.shape == AreaShape::Circle) return distanceToSegment(area.centre, a, b) < reach + area.radius;
  // This must come before the distances below, which hold only when the two are apart. A segment
  // straight through the middle of a wide area can have its ends and all the corners out of reach,
  // and would be missed.
  if (segmentCrossesRect(a, b, area)) return true;
  // Apart, a segment and a rectangle come closest at an end of one or a corner of the other.
  float nearest = std::min(distanceToRect(a, area), distanceToRect(b, area));
  for (float sx : {-0.5f, 0.5f}) {
    for (float sy : {-0.5f, 0.5f}) {
      const Point corner{area.centre.x + sx * area.w, area.centre.y + sy * area.h};
      nearest = std::min(nearest, distanceToSegment(corner, a, b));
    }
  }
  return nearest < reach;
}

// The exceptions are squares the token is meant to overlap, such as the two ends of a step. Gates
// are among the squares, so they are reported like any other.
std::set<int> touchedBy(Point a, Point b, std::initializer_list<int> except) {
  std::set<int> touched;
  for (int i = 0; i < static_cast<int>(board().squares.size()); ++i) {
    if (std::find(except.begin(), except.end(), i) != except.end()) continue;
    if (sweepTouches(a, b, square(i).area)) touched.insert(i);
  }
  return touched;
}

std::string namesOf(const std::set<int>& indices) {
  std::string out;
  for (int i : indices) out += "[" + square(i).name + "] ";
  return out;
}

TEST(BoardLayout, EachColourStartsHomesAndYardsInItsOwnCorner) {
  // Starts and home squares are given as grid cells and go through cellCentre(); the house and the
  // yard are in the same units as the centres. The four houses each lie 40 units from (360, 640),
  // one on each side.
  struct Case {
    Colour colour;
    Cell start, firstHome, lastHome;
    Point house;
    Rect yard;
  };
  const Case cases[] = {
      {Colour::Red, {1, 6}, {1, 7}, {5, 7}, {320, 640}, {60, 700, 240, 240}},
      {Colour::Green, {13, 8}, {13, 7}, {9, 7}, {400, 640}, {420, 340, 240, 240}},
      {Colour::Blue, {8, 1}, {7, 1}, {7, 5}, {360, 600}, {60, 340, 240, 240}},
      {Colour::Yellow, {6, 13}, {7, 13}, {7, 9}, {360, 680}, {420, 700, 240, 240}},
  };
  for (const Case& c : cases) {
    const std::string word(colourFacts(c.colour).word);
    const auto& path = board().paths[c.colour];
    // Path positions used here and in the tests below: 0 is the start, 51 to 55 are the home
    // squares and 56 is the house.
    expectAt(centreOf(path[0]), cellCentre(c.start), word + " start");
    EXPECT_EQ(square(path[0]).name, "Star") << word;
    EXPECT_EQ(square(path[0]).ringIndex, startRingIndex(c.colour)) << word;
    expectAt(centreOf(path[51]), cellCentre(c.firstHome), word + " first home square");
    expectAt(centreOf(path[55]), cellCentre(c.lastHome), word + " last home square");
    expectAt(centreOf(path[56]), c.house, word + " house");
    EXPECT_EQ(board().yards[c.colour], c.yard) << word;
  }
}

TEST(BoardLayout, EveryPathRunsTheSharedRingThenTurnsIntoItsOwnHome) {
  for (Colour colour : kColours) {
    const std::string word(colourFacts(colour).word);
    const auto& path = board().paths[colour];
    for (int i = 0; i < 51; ++i) {
      // The modulo lets a colour that starts part way round run past the ring's last index and
      // carry on from 0.
      const int ringIndex = (startRingIndex(colour) + i) % BoardLayout::ringLength;
      EXPECT_EQ(path[i], board().ring[ringIndex]) << word << " step " << i;
      EXPECT_EQ(square(path[i]).kind, SquareKind::Ring) << word << " step " << i;
    }
    for (int i = 51; i < 56; ++i) {
      EXPECT_EQ(square(path[i]).kind, SquareKind::Home) << word << " step " << i;
      EXPECT_EQ(square(path[i]).colour, colour) << word << " step " << i;
      // Home squares are numbered from 1 along the path: step 51 is Home 1 and step 55 is Home 5.
      EXPECT_EQ(square(path[i]).name, word + " Home " + std::to_string(i - 50));
    }
    EXPECT_EQ(square(path[56]).kind, SquareKind::House) << word;
    EXPECT_EQ(square(path[56]).colour, colour) << word;
    EXPECT_EQ(square(path[56]).name, word + " House");
  }
}

TEST(BoardLayout, ConsecutiveSquaresAreOneCellApartWithADiagonalAtEachCutCorner) {
  const float diagonal = BoardLayout::cellSize * std::sqrt(2.0f);
  const auto& ring = board().ring;
  for (int i = 0; i < BoardLayout::ringLength; ++i) {
    // The modulo also checks the closing step, from the last ring square back to the first.
    const float d = distance(centreOf(ring[i]), centreOf(ring[(i + 1) % BoardLayout::ringLength]));
    EXPECT_TRUE(std::abs(d - BoardLayout::cellSize) < 1e-3f || std::abs(d - diagonal) < 1e-3f)
        << "ring " << i << " to next: " << d;
  }
  for (Colour colour : kColours) {
    const auto& path = board().paths[colour];
    int diagonals = 0;
    for (int i = 0; i + 1 < BoardLayout::pathLength; ++i) {
      const float d = distance(centreOf(path[i]), centreOf(path[i + 1]));
      if (std::abs(d - diagonal) < 1e-3f) {
        ++diagonals;
      } else {
        EXPECT_NEAR(d, BoardLayout::cellSize, 1e-3f) << colourFacts(colour).word << " step " << i;
      }
    }
    // The ring loop accepts either length at every step, so this count is what pins down how many
    // corners a path cuts.
    EXPECT_EQ(diagonals, 4) << colourFacts(colour).word;
  }
}

TEST(BoardLayout, NoTwoRestingSquaresShareANameExceptTheStars) {
  std::map<std::string, int> count;
  std::set<int> starRingIndices;
  int gates = 0;
  for (const BoardSquare& s : board().squares) {
    EXPECT_EQ(s.tag, "blocks") << s.name;
    // Gates share one name on purpose, so they are counted apart and skipped before the names are
    // tallied.
    if (s.kind == SquareKind::Gate) {
      EXPECT_EQ(s.name, "Safe House");
      ++gates;
      continue;
    }
    EXPECT_NE(s.name, "Safe House");
    ++count[s.name];
    if (s.name == "Star") {
      starRingIndices.insert(s.ringIndex);
    } else if (s.kind == SquareKind::Ring) {
      // Numbers follow the ring index plus one, and a star uses up its number: index 8 is a star,
      // so no square is called "Square 9".
      EXPECT_EQ(s.name, "Square " + std::to_string(s.ringIndex + 1));
    }
  }
  EXPECT_EQ(gates, 4);
  EXPECT_EQ(count["Star"], 8);
  // The set drops repeats, so together with the count of 8 it shows that the stars have eight
  // different ring indices.
  EXPECT_EQ(starRingIndices, (std::set<int>{0, 8, 13, 21, 26, 34, 39, 47}));
  for (const auto& [name, n] : count) {
    if (name != "Star") {
      EXPECT_EQ(n, 1) << name;
    }
  }
  EXPECT_EQ(square(board().yardSpots[Colour::Red][0]).name, "Red Yard I");
  EXPECT_EQ(square(board().yardSpots[Colour::Yellow][3]).name, "Yellow Yard IV");
  EXPECT_EQ(square(board().yardSpots[Colour::Blue][1]).colour, Colour::Blue);
}

TEST(BoardLayout, GateIsOnNoPathAndSpansTheMouthOfItsHomeColumn) {
  for (Colour colour : kColours) {
    const std::string word(colourFacts(colour).word);
    const int gate = board().gates[colour];
    for (const auto& path : board().paths) {
      EXPECT_EQ(std::count(path.begin(), path.end(), gate), 0) << word;
    }
    const BoardSquare& g = square(gate);
    EXPECT_EQ(g.kind, SquareKind::Gate);
    EXPECT_EQ(g.area.shape, AreaShape::Rect);
    // Steps 50 and 51 are the last shared square and the first home square; the gate must sit
    // midway between them.
    const Point last = centreOf(board().paths[colour][50]);
    const Point first = centreOf(board().paths[colour][51]);
    expectAt(g.area.centre, Point{(last.x + first.x) / 2, (last.y + first.y) / 2}, word + " gate");
    // Thin along the way in, a full cell across it.
    const bool entersSideways = last.y == first.y;
    EXPECT_FLOAT_EQ(entersSideways ? g.area.w : g.area.h, BoardLayout::gateThickness) << word;
    EXPECT_FLOAT_EQ(entersSideways ? g.area.h : g.area.w, BoardLayout::cellSize) << word;
  }
}

TEST(BoardLayout, TokenMovingAlongAPathTouchesOnlyTheNextSquareAndItsOwnGate) {
  for (Colour colour : kColours) {
    const auto& path = board().paths[colour];
    for (int i = 0; i + 1 < BoardLayout::pathLength; ++i) {
      // Both ends of the step are left out, since the token overlaps them by design. Any other
      // contact fails, including another colour's gate or a yard spot.
      const std::set<int> touched = touchedBy(centreOf(path[i]), centreOf(path[i + 1]), {path[i], path[i + 1]});
      // Step 50 is the turn from the ring into the home column, the one move that should meet a
      // gate.
      const std::set<int> expected = i == 50 ? std::set<int>{board().gates[colour]} : std::set<int>{};
      EXPECT_EQ(touched, expected) << colourFacts(colour).word << " step " << i << " touches " << namesOf(touched);
    }
  }
}

TEST(BoardLayout, TokenRestingOnASquareTouchesNoOtherSquare) {
  for (int i = 0; i < static_cast<int>(board().squares.size()); ++i) {
    if (square(i).kind == SquareKind::Gate) continue;
    // A move from a point to itself stands for a token at rest. Gates are skipped as resting
    // places, but touching one from a neighbouring square still fails.
    const std::set<int> touched = touchedBy(centreOf(i), centreOf(i), {i});
    EXPECT_TRUE(touched.empty()) << square(i).name << " touches " << namesOf(touched);
  }
}

TEST(BoardLayout, YardExitCrossesNoGate) {
  for (Colour colour : kColours) {
    const Point start = centreOf(board().paths[colour][0]);
    for (int token = 0; token < kTokensPerColour; ++token) {
      const Point spot = centreOf(board().yardSpots[colour][token]);
      // All four gates are tried, not just the token's own. Other squares are not checked, so the
      // straight line out of the yard may pass over them.
      for (int gate : board().gates) {
        EXPECT_FALSE(sweepTouches(spot, start, square(gate).area))
            << colourFacts(colour).word << " token " << token + 1;
      }
    }
  }
}

TEST(BoardLayout, YardSpotsLieInTheirYardAndDiceBesideItOffTheBoard) {
  const float boardLeft = BoardLayout::origin.x;
  const float boardTop = BoardLayout::origin.y;
  const float boardSize = BoardLayout::cellSize * BoardLayout::gridSize;
  for (Colour colour : kColours) {
    const Rect yard = board().yards[colour];
    for (int spot : board().yardSpots[colour]) {
      const Point p = centreOf(spot);
      // Only the centre of the spot is tested, strictly inside the yard; the token's radius is not
      // allowed for.
      EXPECT_TRUE(p.x > yard.x && p.x < yard.x + yard.w && p.y > yard.y && p.y < yard.y + yard.h) << square(spot).name;
    }
    const Point dice = board().dicePositions[colour];
    const bool onBoard =
        dice.x > boardLeft && dice.x < boardLeft + boardSize && dice.y > boardTop && dice.y < boardTop + boardSize;
    EXPECT_FALSE(onBoard) << colourFacts(colour).word;
    EXPECT_TRUE(dice.x > yard.x && dice.x < yard.x + yard.w) << colourFacts(colour).word;
    // The dice shares its yard's horizontal span, and this bound keeps it less than half a board
    // from the yard's middle vertically.
    EXPECT_LT(std::abs(dice.y - (yard.y + yard.h / 2)), boardSize / 2) << colourFacts(colour).word;
    EXPECT_TRUE(dice.y > 0 && dice.y < BoardLayout::canvasHeight) << colourFacts(colour).word;
  }
}

}  // namespace
}  // namespace ludo
