// The content of the scene "How To Play": a page per rule, each with a corner of the board drawn
// by the game's own pictures showing the move it tells, turned with PREVIOUS and NEXT.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "match/colours.h"
#include "menu/back_to_menu.h"
#include "menu/rules_pages.h"
#include "runtime/canvas_size.h"
#include "runtime/scene.h"
#include "scenes/game_scenes.h"
#include "scenes/pictures.h"
#include "scenes/scene_assets.h"

namespace ludo {
namespace {

namespace palette = assets::palette;

constexpr float kCentreX = rt::kCanvasWidth / 2;
// The board is drawn 480 wide: a cell of 32 units.
constexpr float kBoardSize = 480;
constexpr float kCell = kBoardSize / 15;
constexpr float kBoardY = 500;

// A cell of the board (column, row from 0 to 14) as a point of the page.
rt::Vec3 cell(float column, float row) { return {(column - 7) * kCell, kBoardY + (row - 7) * kCell, 0}; }

struct Piece {
  Colour colour;
  int token;  // 0 for I
  float column, row;
  bool ringed;  // the highlight a token that may move wears
};

struct Page {
  const char* title;
  std::array<const char*, 3> lines;
  std::vector<Piece> pieces;
  // Where the move goes: the token drawn faded at its end, and a line from its start.
  std::vector<std::array<float, 4>> moves;  // from column, row, to column, row
  int dice;  // the face the page rolls; 0 for none
};

const std::vector<Page>& pages() {
  static const std::vector<Page> kPages = {
      {"LEAVING THE YARD",
       {"A token leaves its yard only on a six.", "It comes out on its colour's start square,", "and the six rolls again."},
       {{Colour::Red, 0, 1.5f, 10.5f, true}, {Colour::Red, 1, 3.5f, 10.5f, true}},
       {{1.5f, 10.5f, 1, 6}},
       6},
      {"MOVING AND ROLLING AGAIN",
       {"Move one token as far as the dice shows,", "clockwise round the board. A six, a capture", "or a token home gives one more roll."},
       {{Colour::Red, 0, 3, 6, true}, {Colour::Red, 1, 1.5f, 10.5f, false}},
       {{3, 6, 6, 5}},
       4},
      {"CAPTURES AND STARS",
       {"End on another colour's token and it goes", "back to its yard. On a star square", "no token can be captured."},
       {{Colour::Red, 0, 2, 6, true}, {Colour::Green, 0, 5, 6, false}, {Colour::Blue, 0, 2, 8, false}},
       {{2, 6, 5, 6}},
       3},
      {"THE HOME COLUMN",
       {"After a lap a token turns into the column", "of its colour. It must roll exactly the", "squares left to reach the house."},
       {{Colour::Red, 0, 3, 7, true}},
       {{3, 7, 6, 7}},
       3},
      {"FINISHING AND PLACES",
       {"A colour with all four tokens home has", "finished: the first is 1st, the next 2nd.", "The match ends when one colour is left."},
       {{Colour::Red, 0, 6.3f, 6.6f, false}, {Colour::Red, 1, 6.3f, 7.4f, false}, {Colour::Red, 2, 5.9f, 7, false}, {Colour::Red, 3, 6.6f, 7, false}},
       {},
       0},
      {"BUTTONS AND KEYS",
       {"Tap the dice to roll, then a ringed token.", "Keys: Space or Enter rolls, 1 to 4 move a", "token, Escape goes back, Tab moves the ring."},
       {{Colour::Red, 0, 3, 6, true}, {Colour::Red, 2, 1, 6, true}},
       {},
       5},
  };
  return kPages;
}

rt::Look lineLook(float length, rt::Color colour) {
  rt::Look look;
  look.shape = rt::Look::Shape::Rect;
  look.w = length;
  look.h = 6;
  look.fill = colour;
  return look;
}

void addPage(rt::Scene& scene, rt::SceneObject& page, const Page& p) {
  assets::addLabel(scene, "Page Title", &page, {0, 170, 0}, p.title, 38, palette::kWhite, true);
  assets::addPicture(scene, "Page Board", &page, {0, kBoardY, 0}, pictures::kBoard, kBoardSize, kBoardSize);
  for (const auto& m : p.moves) {
    // A straight guide from the token to where the move ends, and the token there, faded.
    const rt::Vec3 from = cell(m[0], m[1]), to = cell(m[2], m[3]);
    const float dx = to.x - from.x, dy = to.y - from.y;
    const bool level = dy == 0;
    if (level || dx == 0) {
      rt::Look look = lineLook(level ? std::abs(dx) : std::abs(dy), palette::kInk);
      if (!level) std::swap(look.w, look.h);
      assets::addShape(scene, "Page Move", &page, {(from.x + to.x) / 2, (from.y + to.y) / 2, 0}, look);
    }
  }
  for (const Piece& piece : p.pieces) {
    const rt::Vec3 at = cell(piece.column, piece.row);
    if (piece.ringed)
      assets::addPicture(scene, "Page Ring", &page, at, pictures::kHighlight, kCell * 1.5f, kCell * 1.5f);
    assets::addPicture(scene, "Page Token", &page, at, pictures::token(piece.colour, piece.token), kCell, kCell);
  }
  for (const auto& m : p.moves) {
    const Piece& mover = p.pieces.front();
    // Where another token stands, the move ends on it: that token is what the page shows.
    const bool taken = std::any_of(p.pieces.begin() + 1, p.pieces.end(),
                                   [&](const Piece& other) { return other.column == m[2] && other.row == m[3]; });
    if (taken) continue;
    rt::SceneObject& ghost = assets::addPicture(scene, "Page Token End", &page, cell(m[2], m[3]),
                                                pictures::token(mover.colour, mover.token), kCell, kCell);
    ghost.setAlpha(0.5f);
  }
  if (p.dice > 0)
    assets::addPicture(scene, "Page Dice", &page, {kBoardSize / 2 - 40, kBoardY + kBoardSize / 2 + 10, 0},
                       pictures::diceFace(p.dice), 72, 72);
  for (std::size_t i = 0; i < p.lines.size(); ++i)
    assets::addLabel(scene, "Page Line", &page, {0, 810 + 44 * static_cast<float>(i), 0}, p.lines[i], 28,
                     palette::kWhite);
}

}  // namespace

void buildRules(rt::Scene& scene) {
  // First, so the six sources exist before any other behaviour starts.
  assets::addSoundManager(scene);

  assets::addBackground(scene);
  assets::addLabel(scene, "Rules Title", nullptr, {kCentreX, 90, 0}, "HOW TO PLAY", 48, palette::kYellow, true);

  rt::SceneObject& controller = scene.create("Rules Controller");
  auto& rules = controller.attach<RulesPages>();
  for (std::size_t i = 0; i < pages().size(); ++i) {
    rt::SceneObject& page = scene.create("Rules Page " + std::to_string(i + 1));
    page.setLocalPosition({kCentreX, 0, 0});
    addPage(scene, page, pages()[i]);
    rules.pages.push_back(&page);
  }
  rt::SceneObject& number =
      assets::addLabel(scene, "Rules Page Number", nullptr, {kCentreX, 970, 0}, "", 28, palette::kSoftText);
  rt::SceneObject& previous = assets::addButton(scene, "Previous Button", nullptr, {140, 1070, 0}, 220, 100,
                                                palette::kBlueButton, "PREVIOUS", 32);
  rt::SceneObject& next =
      assets::addButton(scene, "Next Button", nullptr, {580, 1070, 0}, 220, 100, palette::kGreenButton, "NEXT", 36);
  rt::SceneObject& back =
      assets::addButton(scene, "Back Button", nullptr, {kCentreX, 1200, 0}, 300, 100, palette::kGrey, "BACK", 40);
  rules.previousButton = &previous;
  rules.nextButton = &next;
  rules.pageNumber = number.text();
  previous.button()->addHandler([&rules] { rules.previous(); });
  next.button()->addHandler([&rules] { rules.next(); });
  auto& leave = back.attach<BackToMenu>();
  back.button()->addHandler([&leave] { leave.back(); });

  assets::addFocusRing(scene);
}

}  // namespace ludo
