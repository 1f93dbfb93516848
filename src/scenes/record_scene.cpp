// The content of the scene "Record": the device's matches in numbers, the places and the dice
// in small bar charts, the dice's verdict, RESET with its question, and BACK.
#include <array>
#include <string>

#include "match/colours.h"
#include "match/record_screen.h"
#include "match/winner_manager.h"
#include "menu/back_to_menu.h"
#include "runtime/canvas_size.h"
#include "runtime/language.h"
#include "runtime/scene.h"
#include "scenes/game_scenes.h"
#include "scenes/pictures.h"
#include "scenes/scene_assets.h"

namespace ludo {
namespace {

namespace palette = assets::palette;
using assets::addButton;
using assets::addLabel;
using assets::addShape;
using assets::tr;

constexpr float kCentreX = rt::kCanvasWidth / 2;
constexpr float kBarsX = kCentreX + 10;  // the charts' bars run from here less half their width
constexpr float kBarTall = 22;

// A chart's row: its name or picture at the side lines start from, the bar, the count at the other.
RecordScreen::Bar addBarRow(rt::Scene& scene, const std::string& name, float y, rt::Color colour, float side) {
  rt::SceneObject& row = scene.create(name);
  row.setLocalPosition({kCentreX + side * (kBarsX - kCentreX), y, 0});
  rt::Look look;
  look.shape = rt::Look::Shape::RoundRect;
  look.w = RecordScreen::kBarWidth;
  look.h = kBarTall;
  look.corner = 6;
  look.fill = colour;
  RecordScreen::Bar bar;
  bar.bar = &addShape(scene, name + " Bar", &row, {0, 0, 0}, look);
  bar.count = addLabel(scene, name + " Count", &row, {side * (RecordScreen::kBarWidth / 2 + 50), 0, 0}, "0", 24,
                       palette::kWhite)
                  .text();
  return bar;
}

}  // namespace

void buildRecord(rt::Scene& scene) {
  // First, so the six sources exist before any other behaviour starts.
  assets::addSoundManager(scene);
  // Where lines read from the right, the charts do too.
  const float side = rt::language(scene.runtime()).rightToLeft ? -1.0f : 1.0f;
  const float nameX = kCentreX - side * 300;  // the charts' names and faces

  assets::addBackground(scene);
  addLabel(scene, "Record Title", nullptr, {kCentreX, 70, 0},
           // TRANSLATORS: the heading of the RECORD screen: what this device has played.
           tr(scene, "YOUR RECORD"), 48, palette::kYellow, true);

  rt::SceneObject& controller = scene.create("Record Controller");
  auto& screen = controller.attach<RecordScreen>();

  addLabel(scene, "Matches Title", nullptr, {kCentreX, 135, 0},
           // TRANSLATORS: the RECORD screen's heading over the matches played, by mode and level.
           tr(scene, "MATCHES"), 30, palette::kWhite, true);
  for (std::size_t i = 0; i < DeviceRecord::kRows.size(); ++i)
    screen.rows[i] = addLabel(scene, "Matches Row " + std::to_string(i + 1), nullptr,
                              {kCentreX, 172 + 34 * static_cast<float>(i), 0}, "", 22, palette::kSoftText)
                         .text();

  addLabel(scene, "Places Title", nullptr, {kCentreX, 420, 0},
           // TRANSLATORS: the RECORD screen's heading over the chart of the places (1st to 4th)
           // the people's colours finished in.
           tr(scene, "YOUR COLOURS' PLACES"), 30, palette::kWhite, true);
  for (int p = 1; p <= 4; ++p) {
    const float y = 460 + 34 * static_cast<float>(p - 1);
    const std::string name = "Place " + std::string(WinnerManager::ordinal(p));
    addLabel(scene, name, nullptr, {nameX, y, 0}, tr(scene, WinnerManager::ordinal(p)), 24, palette::kWhite, true);
    screen.places[static_cast<std::size_t>(p - 1)] = addBarRow(scene, name + " Row", y, palette::kYellow, side);
  }
  screen.captures = addLabel(scene, "Captures", nullptr, {kCentreX, 610, 0}, "", 24, palette::kSoftText).text();
  screen.lengths = addLabel(scene, "Lengths", nullptr, {kCentreX, 644, 0}, "", 24, palette::kSoftText).text();

  addLabel(scene, "Dice Title", nullptr, {kCentreX, 700, 0},
           // TRANSLATORS: the RECORD screen's heading over the chart of every roll by face.
           tr(scene, "THE DICE"), 30, palette::kWhite, true);
  for (int f = 1; f <= 6; ++f) {
    const float y = 740 + 36 * static_cast<float>(f - 1);
    assets::addPicture(scene, "Face " + std::to_string(f), nullptr, {nameX, y, 0}, pictures::diceFace(f), 30, 30);
    screen.faces[static_cast<std::size_t>(f - 1)] =
        addBarRow(scene, "Face " + std::to_string(f) + " Row", y, colourFacts(Colour::Green).base, side);
  }
  for (int i = 0; i < 4; ++i)
    screen.verdict.push_back(
        addLabel(scene, "Verdict " + std::to_string(i + 1), nullptr, {kCentreX, 970 + 34 * static_cast<float>(i), 0},
                 "", 26, palette::kWhite, true)
            .text());

  rt::SceneObject& reset = addButton(scene, "Reset Button", nullptr, {kCentreX - side * 160, 1160, 0}, 240, 100,
                                     palette::kRedButton,
                                     // TRANSLATORS: the RECORD screen's button that empties the record (it asks first).
                                     tr(scene, "RESET"), 36);
  rt::SceneObject& back = addButton(scene, "Back Button", nullptr, {kCentreX + side * 160, 1160, 0}, 240, 100,
                                    palette::kGrey, tr(scene, "BACK"), 40);

  // The question covers the screen and takes its presses.
  rt::SceneObject& question = assets::addCover(scene, "Reset Question", {10, 16, 28, 235});
  question.setBlocksInput(true);
  addLabel(scene, "Reset Line", &question, {0, -120, 0},
           // TRANSLATORS: the question RESET asks on the RECORD screen.
           tr(scene, "Start your record anew?"), 40, palette::kWhite, true);
  addLabel(scene, "Reset Note", &question, {0, -60, 0},
           // TRANSLATORS: under that question: what YES does.
           tr(scene, "Every count goes back to 0."), 28, palette::kSoftText);
  rt::SceneObject& yes = addButton(scene, "Yes", &question, {side * -150, 80, 0}, 240, 110, palette::kRedButton,
                                   tr(scene, "YES"), 40);
  rt::SceneObject& no = addButton(scene, "No", &question, {side * 150, 80, 0}, 240, 110, palette::kGreenButton,
                                  tr(scene, "NO"), 40);
  screen.resetQuestion = &question;

  reset.button()->addHandler([&screen] { screen.askReset(); });
  yes.button()->addHandler([&screen] { screen.confirmReset(); });
  no.button()->addHandler([&screen] { screen.keepRecord(); });
  auto& leave = back.attach<BackToMenu>();
  back.button()->addHandler([&leave] { leave.back(); });

  assets::addFocusRing(scene);
}

}  // namespace ludo
