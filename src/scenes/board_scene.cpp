// The content of the scene "Ludo": the board with its squares and paths, the sixteen tokens,
// dice pads, turn frames, rank screens, the shared dice, the exit confirmation and the
// match-end screen, all bound to the match controller.
#include <array>
#include <string>
#include <vector>

#include "ads/ad_banner.h"
#include "ads/ad_interstitial.h"
#include "match/board_view.h"
#include "match/exit_question.h"
#include "match/game_script.h"
#include "match/record_keeper.h"
#include "match/player_script.h"
#include "match/see_results.h"
#include "match/winner_manager.h"
#include "runtime/language.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "scenes/board_layout.h"
#include "scenes/game_scenes.h"
#include "scenes/match_play_out.h"
#include "scenes/pictures.h"
#include "scenes/scene_assets.h"

namespace ludo {
namespace {

using assets::addButton;
using assets::addLabel;
using assets::addShape;
using assets::tr;
namespace palette = assets::palette;

constexpr float kTokenSize = 38;
constexpr float kBorderSize = 48;
constexpr float kTokenArea = 4;
// A press this far from an offered token takes it: 1.4 squares, so a thumb's target is 112
// units across (56 CSS px on a 360 px phone) although a square is only 40.
constexpr float kTapReach = 56;
constexpr float kDicePad = 172;
// The dice's pictures fill this box; the face itself is 0.92 of it, over 140 across.
constexpr float kDiceSize = 156;
constexpr float kLastRollSize = 76;
constexpr float kFrameStroke = 8;
// The turn label's pill, between the lower or upper pads, and its two lines.
constexpr float kTurnLabelWidth = 300;
constexpr float kTurnColourSize = 34;
constexpr float kTurnRoleSize = 26;
// A white line between two dark ones shows on the dark ground, on the white tray and on every
// colour's yard.
constexpr rt::Color kFrameColour{255, 255, 255, 255};
constexpr rt::Color kFrameEdge{16, 20, 32, 255};
// The match-end screen's panel is darker than the other cards, so that its faded entries read.
constexpr rt::Color kEndPanel{28, 40, 64, 255};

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

// An object that is only a picture, drawn in a square box of `size`.
rt::SceneObject& addPicture(rt::Scene& scene, std::string name, rt::SceneObject* parent, rt::Vec3 where,
                            rt::Picture picture, float size) {
  return assets::addPicture(scene, std::move(name), parent, where, picture, size, size);
}

rt::Look panel(float w, float h, rt::Color fill = palette::kPanel) {
  return roundRect(w, h, 36, fill, 3, palette::kPanelEdge);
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
Point yardCentre(Colour c) {
  const Rect& yard = boardLayout().yards[c];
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
  // TRANSLATORS: the game's name, in large letters over the board and in the menu.
  addLabel(scene, "Title", nullptr, {360, 96, 0}, tr(scene, "LUDO"), 60, palette::kWhite, true);

  rt::Look boardLook;
  boardLook.w = 600;
  boardLook.h = 600;
  rt::SceneObject& board = addShape(scene, "Board", nullptr, at(BoardLayout::centre), boardLook);
  board.addImage(pictures::kBoard);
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
    // Squares never move: where a move passes them is worked out once for every match.
    object
        .addContactArea(square.area.shape == AreaShape::Circle ? rt::ContactShape::circle(square.area.radius)
                                                               : rt::ContactShape::rect(square.area.w, square.area.h))
        .setFixed(true);
    squares.push_back(&object);
  }
  for (Colour c : kColours) {
    auto& blocks = g.colour(c).movementBlocks;
    blocks.reserve(layout.paths[c].size());
    for (int square : layout.paths[c]) blocks.push_back(squares[static_cast<std::size_t>(square)]);
    for (int t = 0; t < kTokensPerColour; ++t)
      g.token(c, t).yardSpot = squares[static_cast<std::size_t>(layout.yardSpots[c][static_cast<std::size_t>(t)])];
  }
}

// Per colour, under the tokens: turn frame, dice pad with its mark and last roll, the dice
// position, "NO MOVE" and the turn label.
void addTurnFramesAndDicePads(rt::Scene& scene, GameScript& g, BoardView& view) {
  const BoardLayout& layout = boardLayout();
  for (Colour c : kColours) {
    const ColourFacts& colour = colourFacts(c);
    const std::string word(colour.word);
    ColourSlot& slot = g.colour(c);
    BoardView::Pad& pad = view.pads[c];
    const Point dice = layout.dicePositions[c];
    const Rect& yard = layout.yards[c];
    // The colours at the top of the screen have their signs above their pads, the others below.
    const float outward = dice.y < BoardLayout::centre.y ? -1.0f : 1.0f;

    rt::SceneObject& frame = scene.create(word + "Frame");
    auto outline = [&](const std::string& name, Point centre, float w, float h, float corner) {
      const rt::Color clear{0, 0, 0, 0};
      addShape(scene, name + " Edge", &frame, at(centre), roundRect(w, h, corner, clear, kFrameStroke + 6, kFrameEdge));
      addShape(scene, name, &frame, at(centre), roundRect(w, h, corner, clear, kFrameStroke, kFrameColour));
    };
    // Inside the yard, so it never reaches over the track beside it.
    const float inset = (kFrameStroke + 6) / 2;
    outline(word + "Frame Yard", yardCentre(c), yard.w - 2 * inset, yard.h - 2 * inset, 10);
    outline(word + "Frame Dice", dice, kDicePad + 16, kDicePad + 16, 34);
    frame.setActive(c == Colour::Red);
    slot.frame = &frame;

    slot.dice = &addShape(scene, word + "Dice", nullptr, at(dice),
                          roundRect(kDicePad, kDicePad, 30, colour.base, 4, palette::kWhite));
    addPicture(scene, word + " Dice Mark", slot.dice, {-58, -58, 0}, pictures::mark(c), 44);
    pad.lastRoll = &addPicture(scene, word + " Last Roll", slot.dice, {0, 0, 0}, pictures::diceFace(1), kLastRollSize);
    rt::SceneObject& dicePos = scene.create(word + "DicePos");
    dicePos.setPosition(at(dice));
    slot.diceRollPos = &dicePos;

    rt::SceneObject& noMove = addShape(scene, word + " No Move", nullptr, {dice.x, dice.y + outward * 122, 0},
                                       roundRect(172, 50, 25, palette::kWhite, 3, kFrameEdge));
    // TRANSLATORS: a small pill by a colour's dice for a roll that moves no token (short: 10 letters).
    rt::Text& noMoveText = noMove.addText(tr(scene, "NO MOVE"));
    noMoveText.size = 28;
    noMoveText.bold = true;
    noMoveText.color = palette::kInk;
    pad.noMove = &noMove;

    rt::SceneObject& rollAgain = addShape(scene, word + " Roll Again", nullptr, {dice.x, dice.y + outward * 122, 0},
                                          roundRect(200, 50, 25, kFrameColour, 3, kFrameEdge));
    // TRANSLATORS: a small pill by a colour's dice when the same colour rolls again (short).
    rt::Text& rollAgainText = rollAgain.addText(tr(scene, "ROLL AGAIN"));
    rollAgainText.size = 24;
    rollAgainText.bold = true;
    rollAgainText.color = palette::kInk;
    pad.rollAgain = &rollAgain;

    // In the band beside the pad, pointing at it: the colour on the first line, who moves it
    // on the second, each short enough for the pill at its size.
    const bool left = dice.x < BoardLayout::centre.x;
    rt::SceneObject& label = addShape(scene, word + " Turn Label", nullptr, {BoardLayout::centre.x, dice.y, 0},
                                      roundRect(kTurnLabelWidth, 104, 34, colour.dark, 3, palette::kWhite));
    pad.turnText =
        addLabel(scene, word + " Turn Colour", &label, {0, -18, 0}, "", kTurnColourSize, palette::kWhite, true).text();
    pad.roleText =
        addLabel(scene, word + " Turn Role", &label, {0, 24, 0}, "", kTurnRoleSize, palette::kWhite, true).text();
    label.setActive(false);
    pad.turnLabel = &label;
    pad.padOnLeft = left;
  }
}

// The sixteen tokens on their yard spots, each with its highlight, button and contact class.
void addTokens(rt::Scene& scene, GameScript& g) {
  const BoardLayout& layout = boardLayout();
  for (Colour c : kColours) {
    const std::string word(colourFacts(c).word);
    for (int t = 0; t < kTokensPerColour; ++t) {
      const std::string numeral(kNumerals[static_cast<std::size_t>(t)]);
      TokenSlot& slot = g.token(c, t);
      const Point spot =
          layout.squares[static_cast<std::size_t>(layout.yardSpots[c][static_cast<std::size_t>(t)])].area.centre;

      rt::SceneObject& token =
          addPicture(scene, word + "Player" + numeral, nullptr, at(spot), pictures::token(c, t), kTokenSize);
      token.look.spreadWhenStacked = true;
      token.setTag("otherPlayer");
      token.addContactArea(rt::ContactShape::circle(kTokenArea));
      rt::SceneObject& border = addPicture(scene, word + "Player" + numeral + "_Border", &token, {0, 0, 0},
                                           pictures::kHighlight, kBorderSize);
      border.setActive(false);

      // A token is pressed through its highlight, so a person can choose it while its button
      // is disabled and can never press one that is not offered.
      rt::Button& button = token.addButton();
      button.setPressThrough(&border);
      // Squares are smaller than a thumb: the offer is the target, not the token's picture, and
      // while the token waits in its yard the whole yard is.
      const Rect& yard = layout.yards[c];
      button.setReach(kTapReach, rt::Box{yard.x, yard.y, yard.w, yard.h});
      button.addHandler([&g, c, t] { g.pressToken(c, t); });
      attachPlayerScript(token, c, t);

      slot.player = &token;
      slot.border = &border;
      slot.button = &button;
    }
  }
}

// Above the tokens, the burst drawn where a token is captured: a picture only, with no button
// and no contact area.
void addCaptureBurst(rt::Scene& scene, BoardView& view) {
  view.burst = &addPicture(scene, "Capture Burst", nullptr, {0, 0, 0}, pictures::kBurst, 100);
}

// Rank screens cover a finished colour's yard, above its (by then empty) yard spots, and say
// its place.
void addRankScreens(rt::Scene& scene, GameScript& g, BoardView& view) {
  for (Colour c : kColours) {
    const std::string word(colourFacts(c).word);
    const Rect& yard = boardLayout().yards[c];
    rt::SceneObject& screen = addShape(scene, word + "Screen", nullptr, at(yardCentre(c)),
                                       roundRect(yard.w - 8, yard.h - 8, 20, palette::kPanel, 6, colourFacts(c).base));
    addPicture(scene, word + "Screen Star", &screen, {0, -52, 0}, pictures::kStar, 92);
    rt::SceneObject& place = addLabel(scene, word + " Place", &screen, {0, 26, 0}, "", 56, palette::kWhite, true);
    rt::SceneObject& rank =
        // TRANSLATORS: under a colour's place (1st, 2nd...) on its yard once all its tokens are home.
        addLabel(scene, word + "RankText", &screen, {0, 82, 0}, tr(scene, "FINISHED"), 28, palette::kSoftText, true);
    g.colour(c).screen = &screen;
    g.colour(c).rankText = rank.text();
    view.pads[c].rankText = place.text();
  }
}

// The shared dice with its roll prompt and face, and the pictures the roll shows.
void addDice(rt::Scene& scene, GameScript& g) {
  // The shared dice starts on red's dice position: red always rolls first.
  rt::Look diceLook;
  diceLook.w = kDiceSize;
  diceLook.h = kDiceSize;
  rt::SceneObject& dice = addShape(scene, "DiceRoll", nullptr, at(boardLayout().dicePositions[Colour::Red]), diceLook);
  rt::Button& diceButton = dice.addButton();
  diceButton.addHandler([&g] { g.DiceRoll(); });
  rt::SceneObject& rollImage = addPicture(scene, "RollImage", &dice, {0, 0, 0}, pictures::kRollPromptHuman, kDiceSize);
  rt::SceneObject& diceImage = addPicture(scene, "DiceImage", &dice, {0, 0, 0}, pictures::diceFace(1), kDiceSize);
  diceImage.setActive(false);

  g.diceRoll = &dice;
  g.DiceRollButton = &diceButton;
  g.RollImageObjectRef = &rollImage;
  g.DiceImageObjRef = &diceImage;
  g.diceImageRef = diceImage.image();
  g.RollImageRollRef = pictures::kRollPromptHuman;
  g.AIImageRollRef = pictures::kRollPromptComputer;
  g.DiceImagesList.reserve(6);
  for (int n = 1; n <= 6; ++n) g.DiceImagesList.push_back(pictures::diceFace(n));
  g.diceAnimImagesRefList.reserve(8);
  for (int k = 0; k < 8; ++k) g.diceAnimImagesRefList.push_back(pictures::diceTumble(k));
}

// The on-screen way out, and the winner and loser objects the match keeps but never uses.
void addExitButtonAndMarkers(rt::Scene& scene, GameScript& g) {
  // Touch screens without a back button need a way out; it asks first, as the back key does.
  rt::SceneObject& exit = addButton(scene, "Exit", nullptr, {360, 1204, 0}, 200, 96, palette::kGrey,
                                    // TRANSLATORS: the button under the board that asks to leave the match.
                                    tr(scene, "EXIT"), 34);
  exit.button()->addHandler([&g] { g.ExitMethod(); });
  // Once only the computer plays on, the person may skip to the end. It takes the place of red's
  // "NO MOVE", which a finished red never shows.
  rt::SceneObject& results =
      addButton(scene, "See Results", nullptr, {130, 1204, 0}, 220, 96, palette::kGreenButton,
                // TRANSLATORS: a button once the person is home: the computers finish at once (small).
                tr(scene, "SEE RESULTS"), 26);
  auto& seeResults = results.attach<SeeResults>();
  seeResults.game = &g;
  seeResults.button = &results;
  seeResults.playOut = [](const MatchRecord& record) { return playOutMatch(record); };
  results.button()->addHandler([&seeResults] { seeResults.seeResults(); });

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
  addShape(scene, "Winners Panel", &completed, {0, 0, 0}, panel(600, 1000, kEndPanel));
  addPicture(scene, "Winners Star", &completed, {0, -390, 0}, pictures::kStar, 110);
  rt::SceneObject& heading =
      addLabel(scene, "WinnerText", &completed, {0, -280, 0}, tr(scene, WinnerManager::kOneWinner), 60, palette::kWhite, true);
  rt::SceneObject& person = addLabel(scene, "Winner Person", &completed, {0, -205, 0}, "", 38, palette::kWhite, true);
  auto& winners = completed.attach<WinnerManager>();
  winners.winnerTextRef = heading.text();
  winners.personText = person.text();
  winners.firstRowY = -130;
  winners.rowStep = 92;
  PerColour<rt::SceneObject**> entries{&winners.redWinner, &winners.greenWinner, &winners.blueWinner,
                                       &winners.yellowWinner};
  // One row per colour, placed in finishing order when the match ends. Each is only an outline
  // on the panel, so its name still reads when the entry is faded. A row reads from the right
  // where the language does: place, token, name.
  const float side = rt::language(scene.runtime()).rightToLeft ? -1.0f : 1.0f;
  for (Colour c : kColours) {
    const std::string word(colourFacts(c).word);
    const auto row = static_cast<float>(index(c));
    rt::SceneObject& entry =
        addShape(scene, word + "Winner", &completed, {0, winners.firstRowY + winners.rowStep * row, 0},
                 roundRect(460, 76, 38, {0, 0, 0, 0}, 4, colourFacts(c).base));
    rt::SceneObject& place = addLabel(scene, word + "Winner Place", &entry, {side * -170, 0, 0}, "", 34, palette::kWhite, true);
    addPicture(scene, word + "Winner Token", &entry, {side * -85, 0, 0}, pictures::token(c, 0), 50);
    std::string label = tr(scene, colourName(c));
    addLabel(scene, word + "Winner Name", &entry, {side * 60, 0, 0}, std::move(label), 36, palette::kWhite, true);
    *entries[c] = &entry;
    winners.placeTexts[c] = place.text();
  }
  rt::SceneObject& again =
      addButton(scene, "Play Again", &completed, {0, 290, 0}, 420, 100, palette::kGreenButton,
                // TRANSLATORS: on the match-end screen: a new match of the same kind.
                tr(scene, "PLAY AGAIN"), 40);
  rt::SceneObject& menu = addButton(scene, "Menu", &completed, {0, 420, 0}, 420, 100, palette::kGrey,
                                      // TRANSLATORS: on the match-end screen: back to the main menu.
                                      tr(scene, "MENU"), 40);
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
  addShape(scene, "Confirm Panel", &confirm, {0, 0, 0}, panel(580, 420));
  rt::SceneObject& question = addLabel(scene, "Confirm Question", &confirm, {0, -100, 0},
                                       tr(scene, ExitQuestion::kDuringMatch), 42, palette::kWhite, true);
  rt::SceneObject& note = addLabel(scene, "Confirm Note", &confirm, {0, -40, 0},
                                   tr(scene, ExitQuestion::kDuringMatchNote), 30, palette::kSoftText);
  auto& words = confirm.attach<ExitQuestion>();
  words.question = question.text();
  words.note = note.text();
  words.gameCompletedScreen = g.gameCompletedScreen;
  // The answer that goes on stands first in the reading direction.
  const float side = rt::language(scene.runtime()).rightToLeft ? -1.0f : 1.0f;
  rt::SceneObject& yes = addButton(scene, "Yes", &confirm, {side * -135, 95, 0}, 220, 100, palette::kRedButton,
                                     // TRANSLATORS: the exit confirmation's answer that leaves.
                                     tr(scene, "YES"), 40);
  rt::SceneObject& no = addButton(scene, "No", &confirm, {side * 135, 95, 0}, 220, 100, palette::kGreenButton,
                                    // TRANSLATORS: the exit confirmation's answer that stays.
                                    tr(scene, "NO"), 40);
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
  // What the board shows beyond the rules; it starts after the controller, whose turn it reads.
  BoardView& view = scene.create("Board View").attach<BoardView>();
  view.game = &g;
  // Adds the match to the device's record.
  scene.create("Record Keeper").attach<RecordKeeper>().game = &g;

  rt::SceneObject& board = addBoard(scene);
  // The top corner above green's pad; drawn first, so green's "NO MOVE" reads over its edge.
  assets::addSoundSwitch(scene, {636, 50, 0}, 150, 96);
  addSquares(scene, board, g);
  addTurnFramesAndDicePads(scene, g, view);
  addTokens(scene, g);
  addCaptureBurst(scene, view);
  addRankScreens(scene, g, view);
  addDice(scene, g);
  addExitButtonAndMarkers(scene, g);
  AdInterstitial& interstitial = addAds(scene);
  addMatchEndScreen(scene, g, interstitial);
  addExitConfirmation(scene, g);
}

}  // namespace ludo
