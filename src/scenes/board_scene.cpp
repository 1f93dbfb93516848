// The content of the scene "Ludo": the board with its squares and paths, the sixteen tokens,
// dice pads, turn frames, rank screens, the shared dice, the exit confirmation and the
// match-end screen, all bound to the match controller.
#include <array>
#include <string>
#include <vector>

#include "ads/ad_banner.h"
#include "ads/ad_interstitial.h"
#include "match/exit_question.h"
#include "match/game_script.h"
#include "match/player_script.h"
#include "match/winner_manager.h"
#include "runtime/scene.h"
#include "scenes/board_layout.h"
#include "scenes/game_scenes.h"
#include "scenes/pictures.h"
#include "scenes/scene_assets.h"

namespace ludo {
namespace {

using assets::addButton;
using assets::addLabel;
using assets::addShape;
namespace palette = assets::palette;

constexpr float kTokenSize = 36;
constexpr float kBorderSize = 44;
constexpr float kTokenArea = 4;
constexpr float kDicePad = 100;
constexpr float kDiceSize = 72;
constexpr float kFrameStroke = 7;
// Gold stands out on the white tray, on the dark background and beside all four colours.
constexpr rt::Color kFrameColour{255, 196, 0, 255};
constexpr rt::Color kFrameEdge{20, 28, 44, 255};

const std::array<rt::Color, kColourCount> kColours{palette::kRed, palette::kGreen, palette::kBlue, palette::kYellow};

rt::Color withAlpha(rt::Color c, std::uint8_t a) {
  c.a = a;
  return c;
}

rt::Vec3 at(Point p) { return {p.x, p.y, 0}; }

rt::Look roundRect(float w, float h, float corner, rt::Color fill, float stroke = 0, rt::Color strokeColor = {}) {
  rt::Look look;
  look.shape = rt::Look::Shape::RoundRect;
  look.w = w;
  look.h = h;
  look.corner = corner;
  look.fill = fill;
  look.stroke = stroke;
  look.strokeColor = strokeColor;
  return look;
}

// An object that is only a picture, drawn in a box of `size`.
rt::SceneObject& addPicture(rt::Scene& scene, std::string name, rt::SceneObject* parent, rt::Vec3 where,
                            std::string picture, float size) {
  rt::Look look;
  look.w = size;
  look.h = size;
  rt::SceneObject& object = addShape(scene, std::move(name), parent, where, look);
  object.addImage(std::move(picture));
  return object;
}

// A full-screen screen that takes every press landing on it, hidden until the match opens it.
rt::SceneObject& addScreen(rt::Scene& scene, std::string name) {
  rt::Look dim;
  dim.shape = rt::Look::Shape::Rect;
  dim.w = BoardLayout::canvasWidth;
  dim.h = BoardLayout::canvasHeight;
  dim.fill = {10, 16, 28, 190};
  rt::SceneObject& screen = addShape(scene, std::move(name), nullptr, at(BoardLayout::centre), dim);
  screen.setBlocksInput(true);
  screen.setActive(false);
  return screen;
}

// The centre of a colour's yard.
Point yardCentre(int c) {
  const Rect& yard = boardLayout().yards[static_cast<std::size_t>(c)];
  return {yard.x + yard.w / 2, yard.y + yard.h / 2};
}

// The background, the title and the board's picture, which the squares are children of.
rt::SceneObject& addBoard(rt::Scene& scene) {
  rt::Look background;
  background.shape = rt::Look::Shape::Rect;
  background.w = BoardLayout::canvasWidth;
  background.h = BoardLayout::canvasHeight;
  background.fill = palette::kBackground;
  addShape(scene, "Background", nullptr, at(BoardLayout::centre), background);
  addLabel(scene, "Title", nullptr, {360, 262, 0}, "LUDO", 76, palette::kWhite, true);

  rt::Look boardLook;
  boardLook.w = 600;
  boardLook.h = 600;
  rt::SceneObject& board = addShape(scene, "Board", nullptr, at(BoardLayout::centre), boardLook);
  board.addImage(std::string(pictures::kBoard));
  return board;
}

// Every square of the layout, and the four paths through them.
void addSquares(rt::Scene& scene, rt::SceneObject& board, GameScript& g) {
  const BoardLayout& layout = boardLayout();
  // The picture draws the squares; these objects are only their names and contact areas.
  std::vector<rt::SceneObject*> squares;
  squares.reserve(layout.squares.size());
  for (const BoardSquare& square : layout.squares) {
    rt::SceneObject& object = scene.create(square.name, &board);
    object.setTag(square.tag);
    object.setPosition(at(square.area.centre));
    object.addContactArea(square.area.shape == AreaShape::Circle
                              ? rt::ContactShape::circle(square.area.radius)
                              : rt::ContactShape::rect(square.area.w, square.area.h));
    squares.push_back(&object);
  }
  for (int c = 0; c < kColourCount; ++c) {
    auto& blocks = g.colour(c).movementBlocks;
    for (int index : layout.paths[static_cast<std::size_t>(c)])
      blocks.push_back(squares[static_cast<std::size_t>(index)]);
  }
}

// Per colour, under the tokens: turn frame, dice pad and the dice position.
void addTurnFramesAndDicePads(rt::Scene& scene, GameScript& g) {
  const BoardLayout& layout = boardLayout();
  for (int c = 0; c < kColourCount; ++c) {
    const std::string word(colourWord(c));
    const rt::Color colour = kColours[static_cast<std::size_t>(c)];
    ColourSlot& slot = g.colour(c);
    const Point dice = layout.dicePositions[static_cast<std::size_t>(c)];
    const Rect& yard = layout.yards[static_cast<std::size_t>(c)];

    rt::SceneObject& frame = scene.create(word + "Frame");
    // A dark edge on both sides of the gold line keeps it apart from the yellow yard too.
    auto outline = [&](const std::string& name, Point centre, float w, float h, float corner) {
      const rt::Color clear{0, 0, 0, 0};
      addShape(scene, name + " Edge", &frame, at(centre),
               roundRect(w + 4, h + 4, corner + 2, clear, kFrameStroke + 4, kFrameEdge));
      addShape(scene, name, &frame, at(centre), roundRect(w, h, corner, clear, kFrameStroke, kFrameColour));
    };
    outline(word + "Frame Yard", yardCentre(c), yard.w + 2 * kFrameStroke, yard.h + 2 * kFrameStroke, 18);
    outline(word + "Frame Dice", dice, kDicePad + 2 * kFrameStroke + 4, kDicePad + 2 * kFrameStroke + 4, 28);
    frame.setActive(c == kRed);
    slot.frame = &frame;

    slot.dice = &addShape(scene, word + "Dice", nullptr, at(dice),
                          roundRect(kDicePad, kDicePad, 24, colour, 4, palette::kWhite));
    rt::SceneObject& dicePos = scene.create(word + "DicePos");
    dicePos.setPosition(at(dice));
    slot.diceRollPos = &dicePos;
  }
}

// The sixteen tokens on their yard spots, each with its highlight, button and contact class.
void addTokens(rt::Scene& scene, GameScript& g) {
  const BoardLayout& layout = boardLayout();
  for (int c = 0; c < kColourCount; ++c) {
    const std::string word(colourWord(c));
    for (int t = 0; t < kTokensPerColour; ++t) {
      const std::string numeral(kNumerals[static_cast<std::size_t>(t)]);
      TokenSlot& slot = g.token(c, t);
      const Point spot = layout
                             .squares[static_cast<std::size_t>(
                                 layout.yardSpots[static_cast<std::size_t>(c)][static_cast<std::size_t>(t)])]
                             .area.centre;

      rt::SceneObject& token =
          addPicture(scene, word + "Player" + numeral, nullptr, at(spot), pictures::token(c, numeral), kTokenSize);
      token.look.spreadWhenStacked = true;
      token.setTag("otherPlayer");
      token.addContactArea(rt::ContactShape::circle(kTokenArea));
      rt::SceneObject& border = addPicture(scene, word + "Player" + numeral + "_Border", &token, {0, 0, 0},
                                           std::string(pictures::kHighlight), kBorderSize);
      border.setActive(false);

      // A token is pressed through its highlight, so a person can choose it while its button
      // is disabled and can never press one that is not offered.
      rt::Button& button = token.addButton();
      button.setPressThrough(&border);
      button.addHandler([&g, c, t] { g.pressToken(c, t); });
      attachPlayerScript(token, c, t);

      slot.player = &token;
      slot.border = &border;
      slot.button = &button;
    }
  }
}

// Rank screens cover a finished colour's yard, above its (by then empty) yard spots.
void addRankScreens(rt::Scene& scene, GameScript& g) {
  for (int c = 0; c < kColourCount; ++c) {
    const std::string word(colourWord(c));
    const rt::Color colour = kColours[static_cast<std::size_t>(c)];
    const Rect& yard = boardLayout().yards[static_cast<std::size_t>(c)];
    rt::SceneObject& screen =
        addShape(scene, word + "Screen", nullptr, at(yardCentre(c)),
                 roundRect(yard.w - 8, yard.h - 8, 20, withAlpha(palette::kPanel, 240), 5, colour));
    addPicture(scene, word + "Screen Star", &screen, {0, -28, 0}, std::string(pictures::kStar), 112);
    rt::SceneObject& rank = addLabel(scene, word + "RankText", &screen, {0, 70, 0}, "FINISHED", 30, colour, true);
    g.colour(c).screen = &screen;
    g.colour(c).rankText = rank.text();
  }
}

// The shared dice with its roll prompt and face, and the pictures the roll shows.
void addDice(rt::Scene& scene, GameScript& g) {
  // The shared dice starts on red's dice position: red always rolls first.
  rt::Look diceLook;
  diceLook.w = kDicePad - 12;
  diceLook.h = kDicePad - 12;
  rt::SceneObject& dice = addShape(scene, "DiceRoll", nullptr, at(boardLayout().dicePositions[kRed]), diceLook);
  rt::Button& diceButton = dice.addButton();
  diceButton.addHandler([&g] { g.DiceRoll(); });
  rt::SceneObject& rollImage =
      addPicture(scene, "RollImage", &dice, {0, 0, 0}, std::string(pictures::kRollPromptHuman), kDiceSize);
  rt::SceneObject& diceImage = addPicture(scene, "DiceImage", &dice, {0, 0, 0}, pictures::diceFace(1), kDiceSize);
  diceImage.setActive(false);

  g.diceRoll = &dice;
  g.DiceRollButton = &diceButton;
  g.RollImageObjectRef = &rollImage;
  g.DiceImageObjRef = &diceImage;
  g.diceImageRef = diceImage.image();
  g.RollImageRollRef = std::string(pictures::kRollPromptHuman);
  g.AIImageRollRef = std::string(pictures::kRollPromptComputer);
  for (int n = 1; n <= 6; ++n) g.DiceImagesList.push_back(pictures::diceFace(n));
  for (int k = 0; k < 8; ++k) g.diceAnimImagesRefList.push_back(pictures::diceTumble(k));
}

// The on-screen way out, and the winner and loser objects the match keeps but never uses.
void addExitButtonAndMarkers(rt::Scene& scene, GameScript& g) {
  // Touch screens without a back button need a way out; it asks first, as the back key does.
  rt::SceneObject& exit = addButton(scene, "Exit", nullptr, {360, 1010, 0}, 150, 64, palette::kGrey, "EXIT", 30);
  exit.button()->addHandler([&g] { g.ExitMethod(); });

  rt::SceneObject& winner = scene.create("Winner");
  winner.setActive(false);
  rt::SceneObject& loser = scene.create("Loser");
  loser.setActive(false);
  g.Winner = &winner;
  g.Loser = &loser;
}

// The banner's slot and the interstitial, which the play-again button shows.
AdInterstitial& addAds(rt::Scene& scene) {
  // The banner itself is drawn by the advertising service at the top of the screen.
  rt::SceneObject& bannerSlot = scene.create("Ad Banner");
  bannerSlot.setLocalPosition({360, 25, 0});
  auto& banner = bannerSlot.attach<AdBanner>();
  banner.AppID = std::string(assets::kAdAppId);
  banner.BannerAdUnitID = std::string(assets::kBannerUnitId);
  rt::SceneObject& interstitialSlot = scene.create("Ad Interstitial");
  auto& interstitial = interstitialSlot.attach<AdInterstitial>();
  interstitial.AppID = std::string(assets::kAdAppId);
  interstitial.InterstitialAdUnitID = std::string(assets::kInterstitialUnitId);
  return interstitial;
}

// The match-end screen: the winners display and the play-again and menu buttons.
void addMatchEndScreen(rt::Scene& scene, GameScript& g, AdInterstitial& interstitial) {
  rt::SceneObject& completed = addScreen(scene, "GameCompletedScreen");
  addShape(scene, "Winners Panel", &completed, {0, 0, 0}, roundRect(600, 840, 40, palette::kPanel));
  addPicture(scene, "Winners Star", &completed, {0, -320, 0}, std::string(pictures::kStar), 110);
  rt::SceneObject& heading = addLabel(scene, "WinnerText", &completed, {0, -215, 0}, "WINNER", 60, palette::kInk, true);
  auto& winners = completed.attach<WinnerManager>();
  winners.winnerTextRef = heading.text();
  std::array<rt::SceneObject**, kColourCount> entries{&winners.redWinner, &winners.greenWinner, &winners.blueWinner,
                                                      &winners.yellowWinner};
  // Entries in turn order, so the column reads like the board clockwise.
  constexpr std::array<int, kColourCount> kEntryOrder{kRed, kBlue, kGreen, kYellow};
  for (std::size_t row = 0; row < kEntryOrder.size(); ++row) {
    const int c = kEntryOrder[row];
    const std::string word(colourWord(c));
    const rt::Color colour = kColours[static_cast<std::size_t>(c)];
    rt::SceneObject& entry = addShape(scene, word + "Winner", &completed,
                                      {0, -110 + 78.0f * static_cast<float>(row), 0}, roundRect(440, 64, 32, colour));
    addPicture(scene, word + "Winner Token", &entry, {-170, 0, 0}, pictures::token(c, "I"), 44);
    std::string label = std::string(kColourNames[static_cast<std::size_t>(c)]);
    addLabel(scene, word + "Winner Name", &entry, {20, 0, 0}, std::move(label), 34, palette::kWhite, true);
    *entries[static_cast<std::size_t>(c)] = &entry;
  }
  rt::SceneObject& again =
      addButton(scene, "Play Again", &completed, {0, 250, 0}, 420, 96, palette::kGreen, "PLAY AGAIN", 40);
  rt::SceneObject& menu = addButton(scene, "Menu", &completed, {0, 355, 0}, 420, 80, palette::kGrey, "MENU", 34);
  again.button()->addHandler([&g] { g.yesGameCompleted(); });
  // The scene is replaced only at the end of the frame, so the advertisement is asked for
  // while the finished match is still on screen.
  again.button()->addHandler([&interstitial] { interstitial.ShowAds(); });
  menu.button()->addHandler([&g] { g.noGameCompleted(); });
  g.gameCompletedScreen = &completed;
}

// The exit confirmation; the back key works over the match-end screen too, so it goes on top.
void addExitConfirmation(rt::Scene& scene, GameScript& g) {
  rt::SceneObject& confirm = addScreen(scene, "ConfirmScreen");
  addShape(scene, "Confirm Panel", &confirm, {0, 0, 0}, roundRect(560, 400, 36, palette::kPanel));
  rt::SceneObject& question = addLabel(scene, "Confirm Question", &confirm, {0, -100, 0},
                                       std::string(ExitQuestion::kDuringMatch), 42, palette::kInk, true);
  rt::SceneObject& note = addLabel(scene, "Confirm Note", &confirm, {0, -40, 0},
                                   std::string(ExitQuestion::kDuringMatchNote), 28, palette::kGrey);
  auto& words = confirm.attach<ExitQuestion>();
  words.question = question.text();
  words.note = note.text();
  words.gameCompletedScreen = g.gameCompletedScreen;
  rt::SceneObject& yes = addButton(scene, "Yes", &confirm, {-130, 90, 0}, 220, 96, palette::kRed, "YES", 40);
  rt::SceneObject& no = addButton(scene, "No", &confirm, {130, 90, 0}, 220, 96, palette::kGreen, "NO", 40);
  yes.button()->addHandler([&g] { g.yesMethod(); });
  no.button()->addHandler([&g] { g.noMethod(); });
  g.confirmScreen = &confirm;

  assets::addFocusRing(scene);
}

}  // namespace

void buildBoard(rt::Scene& scene) {
  // First, so the six sources exist before any other behaviour starts.
  assets::addSoundManager(scene);
  // The controller is created early so the buttons below can be bound to it as they are made;
  // it draws nothing, so where it stands in the drawing order does not matter.
  GameScript& g = scene.create("GameManager").attach<GameScript>();

  // In drawing order: the board, what lies on it, then the screens that cover it and take the
  // presses meant for it.
  rt::SceneObject& board = addBoard(scene);
  addSquares(scene, board, g);
  addTurnFramesAndDicePads(scene, g);
  addTokens(scene, g);
  addRankScreens(scene, g);
  addDice(scene, g);
  addExitButtonAndMarkers(scene, g);
  AdInterstitial& interstitial = addAds(scene);
  addMatchEndScreen(scene, g, interstitial);
  addExitConfirmation(scene, g);
}

}  // namespace ludo
