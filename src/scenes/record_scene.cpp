// The content of the scene "Record": the device's matches in numbers, the places and the dice
// in small bar charts, the dice's verdict, RESET with its question, and BACK.
#include <array>
#include <string>

#include "match/colours.h"
#include "match/record_screen.h"
#include "menu/back_to_menu.h"
#include "runtime/canvas_size.h"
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

constexpr float kCentreX = rt::kCanvasWidth / 2;
constexpr float kBarsX = kCentreX + 10;  // the charts' bars run from here less half their width
constexpr float kBarTall = 22;

// A chart's row: its name or picture on the left, the bar, the count on the right.
RecordScreen::Bar addBarRow(rt::Scene& scene, const std::string& name, float y, rt::Color colour) {
  rt::SceneObject& row = scene.create(name);
  row.setLocalPosition({kBarsX, y, 0});
  rt::Look look;
  look.shape = rt::Look::Shape::RoundRect;
  look.w = RecordScreen::kBarWidth;
  look.h = kBarTall;
  look.corner = 6;
  look.fill = colour;
  RecordScreen::Bar bar;
  bar.bar = &addShape(scene, name + " Bar", &row, {0, 0, 0}, look);
  bar.count = addLabel(scene, name + " Count", &row, {RecordScreen::kBarWidth / 2 + 50, 0, 0}, "0", 24,
                       palette::kWhite)
                  .text();
  return bar;
}

}  // namespace

void buildRecord(rt::Scene& scene) {
  // First, so the six sources exist before any other behaviour starts.
  assets::addSoundManager(scene);

  assets::addBackground(scene);
  addLabel(scene, "Record Title", nullptr, {kCentreX, 70, 0}, "YOUR RECORD", 48, palette::kYellow, true);

  rt::SceneObject& controller = scene.create("Record Controller");
  auto& screen = controller.attach<RecordScreen>();

  addLabel(scene, "Matches Title", nullptr, {kCentreX, 135, 0}, "MATCHES", 30, palette::kWhite, true);
  for (std::size_t i = 0; i < DeviceRecord::kRows.size(); ++i)
    screen.rows[i] = addLabel(scene, "Matches Row " + std::to_string(i + 1), nullptr,
                              {kCentreX, 175 + 32 * static_cast<float>(i), 0}, "", 24, palette::kSoftText)
                         .text();

  addLabel(scene, "Places Title", nullptr, {kCentreX, 420, 0}, "YOUR COLOURS' PLACES", 30, palette::kWhite, true);
  constexpr std::array<const char*, 4> kPlaces{"1st", "2nd", "3rd", "4th"};
  for (std::size_t p = 0; p < kPlaces.size(); ++p) {
    const float y = 460 + 34 * static_cast<float>(p);
    addLabel(scene, std::string("Place ") + kPlaces[p], nullptr, {60, y, 0}, kPlaces[p], 24, palette::kWhite, true);
    screen.places[p] = addBarRow(scene, std::string("Place ") + kPlaces[p] + " Row", y, palette::kYellow);
  }
  screen.captures = addLabel(scene, "Captures", nullptr, {kCentreX, 610, 0}, "", 24, palette::kSoftText).text();
  screen.lengths = addLabel(scene, "Lengths", nullptr, {kCentreX, 644, 0}, "", 24, palette::kSoftText).text();

  addLabel(scene, "Dice Title", nullptr, {kCentreX, 700, 0}, "THE DICE", 30, palette::kWhite, true);
  for (int f = 1; f <= 6; ++f) {
    const float y = 740 + 36 * static_cast<float>(f - 1);
    assets::addPicture(scene, "Face " + std::to_string(f), nullptr, {60, y, 0}, pictures::diceFace(f), 30, 30);
    screen.faces[static_cast<std::size_t>(f - 1)] =
        addBarRow(scene, "Face " + std::to_string(f) + " Row", y, colourFacts(Colour::Green).base);
  }
  for (int i = 0; i < 3; ++i)
    screen.verdict.push_back(
        addLabel(scene, "Verdict " + std::to_string(i + 1), nullptr, {kCentreX, 975 + 34 * static_cast<float>(i), 0},
                 "", 26, palette::kWhite, true)
            .text());

  rt::SceneObject& reset =
      addButton(scene, "Reset Button", nullptr, {200, 1160, 0}, 240, 100, palette::kRedButton, "RESET", 36);
  rt::SceneObject& back =
      addButton(scene, "Back Button", nullptr, {520, 1160, 0}, 240, 100, palette::kGrey, "BACK", 40);

  // The question covers the screen and takes its presses.
  rt::SceneObject& question = assets::addCover(scene, "Reset Question", {10, 16, 28, 235});
  question.setBlocksInput(true);
  addLabel(scene, "Reset Line", &question, {0, -120, 0}, "Start your record anew?", 40, palette::kWhite, true);
  addLabel(scene, "Reset Note", &question, {0, -60, 0}, "Every count goes back to 0.", 28, palette::kSoftText);
  rt::SceneObject& yes = addButton(scene, "Yes", &question, {-150, 80, 0}, 240, 110, palette::kRedButton, "YES", 40);
  rt::SceneObject& no = addButton(scene, "No", &question, {150, 80, 0}, 240, 110, palette::kGreenButton, "NO", 40);
  screen.resetQuestion = &question;

  reset.button()->addHandler([&screen] { screen.askReset(); });
  yes.button()->addHandler([&screen] { screen.confirmReset(); });
  no.button()->addHandler([&screen] { screen.keepRecord(); });
  auto& leave = back.attach<BackToMenu>();
  back.button()->addHandler([&leave] { leave.back(); });

  assets::addFocusRing(scene);
}

}  // namespace ludo
