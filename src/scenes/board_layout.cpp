// Builds the board from red's quarter: every other colour's squares are red's turned about the
// board's centre, so the four colours cannot drift apart when the layout is edited.
#include "scenes/board_layout.h"

#include <utility>

namespace ludo {
namespace {

constexpr int kQuarterLength = BoardLayout::ringLength / 4;

// Red's quarter of the ring, ring indices 0..12; the other quarters are its rotations.
constexpr std::array<Cell, kQuarterLength> kRedQuarter{{
    {1, 6},
    {2, 6},
    {3, 6},
    {4, 6},
    {5, 6},
    {6, 5},
    {6, 4},
    {6, 3},
    {6, 2},
    {6, 1},
    {6, 0},
    {7, 0},
    {8, 0},
}};

// The safe squares of each quarter: its start and the square 8 steps on.
constexpr int kStartOffset = 0;
constexpr int kStarOffset = 8;

// Red's centre triangle has the corners (300, 580), (300, 700), (360, 640).
constexpr Point kRedHouse{(300.0f + 300.0f + 360.0f) / 3.0f, (580.0f + 700.0f + 640.0f) / 3.0f};
constexpr std::array<Point, kTokensPerColour> kRedYardSpots{{
    {140.0f, 780.0f},
    {220.0f, 780.0f},
    {140.0f, 860.0f},
    {220.0f, 860.0f},
}};
// Halfway between red's last ring square (0, 7) and its first home square (1, 7).
constexpr Point kRedGate{100.0f, 640.0f};
constexpr Rect kRedYard{60.0f, 700.0f, 240.0f, 240.0f};

// Outside the board beside each yard; the board fills the canvas's width, so above or below it.
constexpr PerColour<Point> kDicePositions{{{
    {110.0f, 1050.0f},  // red
    {610.0f, 230.0f},   // green
    {110.0f, 230.0f},   // blue
    {610.0f, 1050.0f},  // yellow
}}};

SquareArea circleAt(Point centre) {
  return SquareArea{AreaShape::Circle, centre, BoardLayout::squareRadius, 0.0f, 0.0f};
}

Rect rotateRect(Rect rect, int turns) {
  const Point a = rotatePoint({rect.x, rect.y}, turns);
  const Point b = rotatePoint({rect.x + rect.w, rect.y + rect.h}, turns);
  const float left = a.x < b.x ? a.x : b.x;
  const float top = a.y < b.y ? a.y : b.y;
  const float w = turns % 2 == 0 ? rect.w : rect.h;
  const float h = turns % 2 == 0 ? rect.h : rect.w;
  return Rect{left, top, w, h};
}

std::string ringName(int ringIndex) {
  const int offset = ringIndex % kQuarterLength;
  if (offset == kStartOffset || offset == kStarOffset) return std::string(BoardLayout::starName);
  return "Square " + std::to_string(ringIndex + 1);
}

int addSquare(BoardLayout& board, std::string name, SquareKind kind, std::optional<Colour> colour, int ringIndex,
              SquareArea area) {
  board.squares.push_back(
      BoardSquare{std::move(name), std::string(BoardLayout::squareTag), kind, colour, ringIndex, area});
  return static_cast<int>(board.squares.size()) - 1;
}

BoardLayout buildBoardLayout() {
  BoardLayout board;

  for (int ringIndex = 0; ringIndex < BoardLayout::ringLength; ++ringIndex) {
    const Cell cell = rotateCell(kRedQuarter[ringIndex % kQuarterLength], ringIndex / kQuarterLength);
    board.ring[ringIndex] =
        addSquare(board, ringName(ringIndex), SquareKind::Ring, std::nullopt, ringIndex, circleAt(cellCentre(cell)));
  }

  for (Colour colour : kColours) {
    const int turns = colourFacts(colour).quarterTurns;
    const std::string word(colourFacts(colour).word);
    auto& path = board.paths[colour];

    // The ring square just before the start is the mouth of the home column, so the path
    // covers every ring square but that one and then turns in.
    for (int i = 0; i < BoardLayout::ringLength - 1; ++i) {
      path[i] = board.ring[(startRingIndex(colour) + i) % BoardLayout::ringLength];
    }
    for (int step = 1; step <= BoardLayout::homeLength; ++step) {
      const Cell cell = rotateCell({step, 7}, turns);
      path[BoardLayout::ringLength - 2 + step] = addSquare(board, word + " Home " + std::to_string(step),
                                                           SquareKind::Home, colour, -1, circleAt(cellCentre(cell)));
    }
    path[BoardLayout::pathLength - 1] =
        addSquare(board, word + " House", SquareKind::House, colour, -1, circleAt(rotatePoint(kRedHouse, turns)));

    for (int token = 0; token < kTokensPerColour; ++token) {
      board.yardSpots[colour][token] =
          addSquare(board, word + " Yard " + std::string(kNumerals[token]), SquareKind::Yard, colour, -1,
                    circleAt(rotatePoint(kRedYardSpots[token], turns)));
    }

    // Thin across the direction of travel, as wide as a cell along it, so a token entering
    // the home column crosses it and a token passing the mouth on the ring never does.
    const bool upright = turns % 2 == 0;
    const SquareArea gate{AreaShape::Rect, rotatePoint(kRedGate, turns), 0.0f,
                          upright ? BoardLayout::gateThickness : BoardLayout::cellSize,
                          upright ? BoardLayout::cellSize : BoardLayout::gateThickness};
    board.gates[colour] = addSquare(board, std::string(BoardLayout::gateName), SquareKind::Gate, colour, -1, gate);

    board.yards[colour] = rotateRect(kRedYard, turns);
    board.dicePositions[colour] = kDicePositions[colour];
  }
  return board;
}

}  // namespace

const BoardLayout& boardLayout() {
  static const BoardLayout board = buildBoardLayout();
  return board;
}

int startRingIndex(Colour colour) noexcept { return colourFacts(colour).quarterTurns * kQuarterLength; }

Point cellCentre(Cell cell) noexcept {
  const float half = BoardLayout::cellSize / 2.0f;
  return Point{BoardLayout::origin.x + BoardLayout::cellSize * static_cast<float>(cell.col) + half,
               BoardLayout::origin.y + BoardLayout::cellSize * static_cast<float>(cell.row) + half};
}

Cell rotateCell(Cell cell, int turns) noexcept {
  const int last = BoardLayout::gridSize - 1;
  for (int i = 0; i < ((turns % 4) + 4) % 4; ++i) cell = Cell{last - cell.row, cell.col};
  return cell;
}

Point rotatePoint(Point point, int turns) noexcept {
  const Point c = BoardLayout::centre;
  for (int i = 0; i < ((turns % 4) + 4) % 4; ++i) {
    // With y pointing down, a clockwise quarter turn takes the offset (dx, dy) to (-dy, dx).
    point = Point{c.x - (point.y - c.y), c.y + (point.x - c.x)};
  }
  return point;
}

}  // namespace ludo
