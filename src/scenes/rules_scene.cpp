// The content of the scene "How To Play": a page per rule, each with a corner of the board drawn
// by the game's own pictures showing the move it tells, turned with PREVIOUS and NEXT or a swipe.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "match/colours.h"
#include "menu/back_to_menu.h"
#include "menu/rules_pages.h"
#include "runtime/canvas_size.h"
#include "runtime/language.h"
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
  std::string_view title;
  std::string_view words;  // its lines broken by "\n"
  std::vector<Piece> pieces;
  // Where the move goes: the token drawn faded at its end, and a line from its start.
  std::vector<std::array<float, 4>> moves;  // from column, row, to column, row
  int dice;  // the face the page rolls; 0 for none
};

// A page's words fill up to this many lines.
constexpr std::size_t kLines = 4;

const std::vector<Page>& pages() {
  static const std::vector<Page> kPages = {
      // TRANSLATORS: HOW TO PLAY, the title of page 1 of 6.
      {rt::marked("LEAVING THE YARD"),
       // TRANSLATORS: HOW TO PLAY, the words of page 1, under a board where a six brings a token
       // out. Break them into lines with \n where they fit, up to four, each no longer than the
       // longest English line.
       rt::marked("A token leaves its yard only on a six.\nIt comes out on its colour's start square,\nand the "
                  "six rolls again."),
       {{Colour::Red, 0, 1.5f, 10.5f, true}, {Colour::Red, 1, 3.5f, 10.5f, true}},
       {{1.5f, 10.5f, 1, 6}},
       6},
      // TRANSLATORS: HOW TO PLAY, the title of page 2 of 6.
      {rt::marked("MOVING AND ROLLING AGAIN"),
       // TRANSLATORS: HOW TO PLAY, the words of page 2, under a token moving four squares. Lines
       // broken with \n, up to four.
       rt::marked("Move one token as far as the dice shows,\nclockwise round the board. A six, a capture\nor a "
                  "token home gives one more roll."),
       {{Colour::Red, 0, 3, 6, true}, {Colour::Red, 1, 1.5f, 10.5f, false}},
       {{3, 6, 6, 5}},
       4},
      // TRANSLATORS: HOW TO PLAY, the title of page 3 of 6.
      {rt::marked("CAPTURES AND STARS"),
       // TRANSLATORS: HOW TO PLAY, the words of page 3, under a red token landing on a green one.
       // Lines broken with \n, up to four.
       rt::marked("End on another colour's token and it goes\nback to its yard. On a star square\nno token can "
                  "be captured."),
       {{Colour::Red, 0, 2, 6, true}, {Colour::Green, 0, 5, 6, false}, {Colour::Blue, 0, 2, 8, false}},
       {{2, 6, 5, 6}},
       3},
      // TRANSLATORS: HOW TO PLAY, the title of page 4 of 6.
      {rt::marked("THE HOME COLUMN"),
       // TRANSLATORS: HOW TO PLAY, the words of page 4, under a token in its colour's home column.
       // Lines broken with \n, up to four.
       rt::marked("After a lap a token turns into the column\nof its colour. It must roll exactly the\nsquares "
                  "left to reach the house."),
       {{Colour::Red, 0, 3, 7, true}},
       {{3, 7, 6, 7}},
       3},
      // TRANSLATORS: HOW TO PLAY, the title of page 5 of 6.
      {rt::marked("FINISHING AND PLACES"),
       // TRANSLATORS: HOW TO PLAY, the words of page 5, under four red tokens in their house.
       // Lines broken with \n, up to four.
       rt::marked("A colour with all four tokens home has\nfinished: the first is 1st, the next 2nd.\nThe match "
                  "ends when one colour is left."),
       {{Colour::Red, 0, 6.3f, 6.6f, false},
        {Colour::Red, 1, 6.3f, 7.4f, false},
        {Colour::Red, 2, 5.9f, 7, false},
        {Colour::Red, 3, 6.6f, 7, false}},
       {},
       0},
      // TRANSLATORS: HOW TO PLAY, the title of page 6 of 6.
      {rt::marked("BUTTONS AND KEYS"),
       // TRANSLATORS: HOW TO PLAY, the words of page 6: the buttons and a desktop's keys (keep the
       // keys' names as a keyboard shows them). Lines broken with \n, up to four.
       rt::marked("Tap the dice to roll, then a ringed token.\nKeys: Space or Enter rolls, 1 to 4 move a\ntoken, "
                  "Escape goes back, Tab moves the ring."),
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
  assets::addLabel(scene, "Page Title", &page, {0, 170, 0}, assets::tr(scene, p.title), 38, palette::kWhite, true);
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
  const std::string words = assets::tr(scene, p.words);
  const std::vector<std::string_view> lines = rt::lines(words);
  for (std::size_t i = 0; i < lines.size() && i < kLines; ++i)
    assets::addLabel(scene, "Page Line", &page, {0, 810 + 40 * static_cast<float>(i), 0}, std::string(lines[i]), 28,
                     palette::kWhite);
}

}  // namespace

void buildRules(rt::Scene& scene) {
  // First, so the six sources exist before any other behaviour starts.
  assets::addSoundManager(scene);

  assets::addBackground(scene);
  assets::addLabel(scene, "Rules Title", nullptr, {kCentreX, 90, 0},
                   // TRANSLATORS: the heading of the rules' pages, as the menu's button names them.
                   assets::tr(scene, "HOW TO PLAY"), 48, palette::kYellow, true);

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
  // Pages turn the way the language reads: from the right, NEXT is on the left.
  const bool fromRight = rt::language(scene.runtime()).rightToLeft;
  rules.fromRight = fromRight;
  const float side = fromRight ? -1.0f : 1.0f;
  rt::SceneObject& previous = assets::addButton(scene, "Previous Button", nullptr, {kCentreX - side * 210, 1070, 0},
                                                260, 100, palette::kBlueButton,
                                                // TRANSLATORS: HOW TO PLAY: the button to the page before.
                                                assets::tr(scene, "PREVIOUS"), 32);
  rt::SceneObject& next = assets::addButton(scene, "Next Button", nullptr, {kCentreX + side * 210, 1070, 0}, 260, 100,
                                            palette::kGreenButton,
                                            // TRANSLATORS: HOW TO PLAY: the button to the page after.
                                            assets::tr(scene, "NEXT"), 32);
  rt::SceneObject& back = assets::addButton(scene, "Back Button", nullptr, {kCentreX, 1200, 0}, 300, 100,
                                            palette::kGrey, assets::tr(scene, "BACK"), 40);
  rules.previousButton = &previous;
  rules.nextButton = &next;
  rules.pageNumber = number.text();
  previous.button()->addHandler([&rules] { rules.previous(); });
  next.button()->addHandler([&rules] { rules.next(); });
  scene.onSwipe([&rules](rt::Swipe swipe) { rules.swiped(swipe); });
  auto& leave = back.attach<BackToMenu>();
  back.button()->addHandler([&leave] { leave.back(); });

  assets::addFocusRing(scene);
}

}  // namespace ludo
