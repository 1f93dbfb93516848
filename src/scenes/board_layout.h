// Geometry of the "Ludo" board: every square with its name and contact area, the four paths,
// the yard spots, the home-column gates, the dice positions and the yards, in canvas units.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/colours.h"
#include "runtime/canvas_size.h"

namespace ludo {

struct Point {
  float x = 0.0f;
  float y = 0.0f;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  float x = 0.0f;  // left
  float y = 0.0f;  // top
  float w = 0.0f;
  float h = 0.0f;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Cell {
  int col = 0;
  int row = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

enum class AreaShape { Circle, Rect };

// A circle uses `radius`; a rectangle is axis-aligned around `centre` and uses `w` and `h`.
struct SquareArea {
  AreaShape shape = AreaShape::Circle;
  Point centre;
  float radius = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
};

enum class SquareKind { Ring, Home, House, Yard, Gate };

struct BoardSquare {
  std::string name;
  std::string tag;
  SquareKind kind = SquareKind::Ring;
  std::optional<Colour> colour;  // owner; none for ring squares, which every colour shares
  int ringIndex = -1;            // 0..51 clockwise from red's start; -1 off the ring
  SquareArea area;               // area.centre is where a token stands on the square
};

struct BoardLayout {
  static constexpr float canvasWidth = rt::kCanvasWidth;
  static constexpr float canvasHeight = rt::kCanvasHeight;
  static constexpr int gridSize = 15;
  static constexpr float cellSize = 40.0f;
  static constexpr Point origin{60.0f, 340.0f};  // top-left corner of cell (0, 0)
  static constexpr Point centre{canvasWidth / 2, canvasHeight / 2};
  static constexpr int ringLength = 52;
  static constexpr int homeLength = 5;
  static constexpr int pathLength = 57;  // 51 ring squares, 5 home squares, the house
  static constexpr float squareRadius = 15.0f;
  static constexpr float tokenRadius = 4.0f;
  static constexpr float gateThickness = 2.0f;
  static constexpr std::string_view squareTag = "blocks";
  static constexpr std::string_view starName = "Star";
  static constexpr std::string_view gateName = "Safe House";

  std::vector<BoardSquare> squares;  // every square once: ring, homes, houses, yard spots, gates
  // The tables below hold indices into `squares`.
  std::array<int, ringLength> ring{};                                       // by ring index
  PerColour<std::array<int, pathLength>> paths{};
  PerColour<std::array<int, kTokensPerColour>> yardSpots{};  // token I..IV
  PerColour<int> gates{};
  PerColour<Point> dicePositions{};
  PerColour<Rect> yards{};
};

// Built on first use and never changed afterwards.
[[nodiscard]] const BoardLayout& boardLayout();

// Ring index of the colour's start square: red 0, blue 13, green 26, yellow 39.
[[nodiscard]] int startRingIndex(Colour colour) noexcept;

[[nodiscard]] Point cellCentre(Cell cell) noexcept;

// Quarter turns clockwise on screen (y down) about the board's centre.
[[nodiscard]] Cell rotateCell(Cell cell, int turns) noexcept;
[[nodiscard]] Point rotatePoint(Point point, int turns) noexcept;

}  // namespace ludo
