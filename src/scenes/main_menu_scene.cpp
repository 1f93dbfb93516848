// The content of the scene "Main Menu": the mode choice, the two player-count panels, the seats
// screen, the computer's level, the record, the rules, quit, back, more games and the banner,
// all bound to their behaviours.
#include <array>
#include <string>

#include "ads/ad_banner.h"
#include "ads/more_apps.h"
#include "match/colours.h"
#include "match/match_save.h"
#include "menu/main_menu_script.h"
#include "runtime/canvas_size.h"
#include "runtime/scene.h"
#include "scenes/game_scenes.h"
#include "scenes/pictures.h"
#include "scenes/scene_assets.h"

namespace ludo {
namespace {

using assets::addButton;
using assets::addLabel;
using assets::addShape;
namespace palette = assets::palette;

constexpr float kCentreX = rt::kCanvasWidth / 2;
constexpr float kWide = 440;  // the main buttons
constexpr float kTall = 110;
constexpr float kPitch = 136;  // from one main button to the next: 26 between them
constexpr float kModeTall = 100;  // the three mode buttons share the card
constexpr float kModePitch = 124;
constexpr float kLevelTitleY = 690;  // the level row, on the computer panel and the seats screen
constexpr float kLevelY = 790;

rt::SceneObject& addPanel(rt::Scene& scene, std::string name, float y, float h) {
  rt::Look look;
  look.shape = rt::Look::Shape::RoundRect;
  look.w = 620;
  look.h = h;
  look.fill = palette::kPanel;
  look.corner = 36;
  look.stroke = 3;
  look.strokeColor = palette::kPanelEdge;
  return addShape(scene, std::move(name), nullptr, {kCentreX, y, 0}, look);
}

}  // namespace

void buildMainMenu(rt::Scene& scene) {
  // First, so the six sources exist before any other behaviour starts.
  assets::addSoundManager(scene);

  rt::Look background;
  background.shape = rt::Look::Shape::Rect;
  background.w = rt::kCanvasWidth;
  background.h = rt::kCanvasHeight;
  background.fill = palette::kBackground;
  addShape(scene, "Background", nullptr, {kCentreX, rt::kCanvasHeight / 2, 0}, background);

  // The mode choice carries the title, so the two count panels have the screen to themselves.
  rt::SceneObject& modePanel = scene.create("gameSelectionCotainer");
  modePanel.setLocalPosition({kCentreX, rt::kCanvasHeight / 2, 0});
  rt::SceneObject& titlePicture =
      assets::addPicture(scene, "Title Picture", &modePanel, {0, -390, 0}, std::string(pictures::kTitle), 640, 300);
  // A saved match takes the picture's place: the way back into it comes first.
  rt::SceneObject& continueGroup = scene.create("Continue", &modePanel);
  continueGroup.setLocalPosition({0, -380, 0});
  rt::SceneObject& continueButton = addButton(scene, "Continue Button", &continueGroup, {0, -40, 0}, kWide, kTall,
                                              palette::kRedButton, "CONTINUE");
  rt::SceneObject& continueLine =
      addLabel(scene, "Continue Line", &continueGroup, {0, 52, 0}, "", 26, palette::kSoftText);
  continueGroup.setActive(false);
  addLabel(scene, "Title", &modePanel, {0, -170, 0}, "LUDO", 104, palette::kWhite, true);
  addLabel(scene, "Subtitle", &modePanel, {0, -92, 0}, "CLASSIC BOARD GAME", 28, palette::kYellow, true);
  rt::Look card;
  card.shape = rt::Look::Shape::RoundRect;
  card.w = 620;
  card.h = 430;
  card.fill = palette::kPanel;
  card.corner = 36;
  card.stroke = 3;
  card.strokeColor = palette::kPanelEdge;
  addShape(scene, "Mode Card", &modePanel, {0, 160, 0}, card);
  addLabel(scene, "Mode Title", &modePanel, {0, -20, 0}, "CHOOSE A MODE", 34, palette::kWhite, true);
  rt::SceneObject& vsFriends = addButton(scene, "VS Friends Button", &modePanel, {0, 60, 0}, kWide, kModeTall,
                                         palette::kGreenButton, "VS FRIENDS");
  rt::SceneObject& vsComputer = addButton(scene, "VS Computer Button", &modePanel, {0, 60 + kModePitch, 0}, kWide,
                                          kModeTall, palette::kBlueButton, "VS COMPUTER");
  rt::SceneObject& vsSeats = addButton(scene, "Seats Button", &modePanel, {0, 60 + 2 * kModePitch, 0}, kWide,
                                       kModeTall, palette::kRedButton, "MIX SEATS");
  // Beside QUIT, on the mode choice only.
  constexpr float kSideY = 1085 - rt::kCanvasHeight / 2;
  rt::SceneObject& recordButton =
      addButton(scene, "Record Button", &modePanel, {-240, kSideY, 0}, 200, 100, palette::kGrey, "RECORD", 32);
  rt::SceneObject& rulesButton =
      addButton(scene, "Rules Button", &modePanel, {240, kSideY, 0}, 200, 100, palette::kGrey, "HOW TO PLAY", 24);

  const std::array<rt::Color, 3> countColours{palette::kRedButton, palette::kGreenButton, palette::kBlueButton};
  auto addCountButtons = [&](rt::SceneObject& panel, const std::string& prefix, float firstY) {
    std::array<rt::SceneObject*, 3> buttons{};
    for (int i = 0; i < 3; ++i) {
      const std::string players = std::to_string(i + 2);
      buttons[static_cast<std::size_t>(i)] =
          &addButton(scene, prefix + " " + players + " Players Button", &panel, {0, firstY + kPitch * i, 0}, kWide,
                     kTall, countColours[static_cast<std::size_t>(i)], players + " PLAYERS");
    }
    return buttons;
  };

  rt::SceneObject& friendsPanel = addPanel(scene, "friendsPlayerSelectionContainer", 540, 620);
  addLabel(scene, "Friends Title", &friendsPanel, {0, -230, 0}, "PLAY WITH FRIENDS", 36, palette::kWhite, true);
  addLabel(scene, "Friends Note", &friendsPanel, {0, -180, 0}, "How many colours play?", 28, palette::kSoftText);
  const auto friendsButtons = addCountButtons(friendsPanel, "Friends", -80);

  rt::SceneObject& computerPanel = addPanel(scene, "aiPlayerSelectionContainer", 540, 820);
  addLabel(scene, "Computer Title", &computerPanel, {0, -360, 0}, "PLAY THE COMPUTER", 36, palette::kWhite, true);
  addLabel(scene, "Computer Note", &computerPanel, {0, -310, 0}, "You play red", 28, palette::kSoftText);
  const auto computerButtons = addCountButtons(computerPanel, "Computer", -200);

  // Who moves each colour, chosen colour by colour: the colours sit where their yards do.
  rt::SceneObject& seatsPanel = addPanel(scene, "Seats Panel", 565, 870);
  constexpr float kSeatsTop = 565;
  addLabel(scene, "Seats Title", &seatsPanel, {0, 180 - kSeatsTop, 0}, "MIX PEOPLE AND COMPUTERS", 32, palette::kWhite,
           true);
  rt::Look ring;
  ring.shape = rt::Look::Shape::RoundRect;
  ring.w = 190;
  ring.h = 116;
  ring.fill = {0, 0, 0, 0};
  ring.corner = 26;
  ring.stroke = 6;
  ring.strokeColor = palette::kYellow;
  rt::SceneObject& countRing = addShape(scene, "Seats Count Ring", &seatsPanel, {196, 300 - kSeatsTop, 0}, ring);
  std::array<rt::SceneObject*, 3> seatCounts{};
  for (int i = 0; i < 3; ++i) {
    const std::string players = std::to_string(i + 2);
    seatCounts[static_cast<std::size_t>(i)] =
        &addButton(scene, "Seats " + players + " Colours Button", &seatsPanel,
                   {-196.0f + 196.0f * static_cast<float>(i), 300 - kSeatsTop, 0}, 170, 96,
                   countColours[static_cast<std::size_t>(i)], players + " COLOURS", 26);
  }
  struct SeatPlace {
    int colour;
    float x, y;
  };
  constexpr std::array<SeatPlace, 4> kSeatPlaces{{{kBlue, -154, 430}, {kGreen, 154, 430}, {kRed, -154, 554}, {kYellow, 154, 554}}};
  std::array<rt::SceneObject*, 4> seatButtons{};
  for (const SeatPlace& p : kSeatPlaces) {
    const ColourFacts& facts = colourFacts(p.colour);
    seatButtons[static_cast<std::size_t>(p.colour)] =
        &addButton(scene, std::string(facts.word) + " Seat Button", &seatsPanel, {p.x, p.y - kSeatsTop, 0}, 280, 100,
                   facts.dark, std::string(facts.name) + " · PERSON", 22);
  }
  rt::SceneObject& seatsNote =
      addLabel(scene, "Seats Note", &seatsPanel, {0, 634 - kSeatsTop, 0}, "", 26, palette::kSoftText);
  rt::SceneObject& seatsStart = addButton(scene, "Seats Start Button", &seatsPanel, {0, 930 - kSeatsTop, 0}, kWide,
                                          100, palette::kGreenButton, "START");

  // The level row, shown with the computer panel and with the seats screen.
  rt::SceneObject& levelRow = scene.create("Level Row");
  levelRow.setLocalPosition({kCentreX, 0, 0});
  addLabel(scene, "Level Title", &levelRow, {0, kLevelTitleY, 0}, "COMPUTER LEVEL", 32, palette::kWhite, true);

  // The three level buttons show their picture; medium starts chosen, as the level does.
  struct LevelButton {
    const char* object;
    const char* label;
    float x;
  };
  // In the order of the menu's level table.
  const std::array<LevelButton, MainMenuScript::kLevels.size()> levelButtons{{
      {"Easy Button", "EASY", -196},
      {"Medium Button", "MEDIUM", 0},
      {"Hard Button", "HARD", 196},
  }};
  std::array<rt::SceneObject*, MainMenuScript::kLevels.size()> levels{};
  auto levelPicture = [](std::size_t i, bool chosen) {
    return pictures::level(MainMenuScript::kLevels[i].name, chosen);
  };
  for (std::size_t i = 0; i < levelButtons.size(); ++i) {
    const LevelButton& b = levelButtons[i];
    levels[i] = &addButton(scene, b.object, &levelRow, {b.x, kLevelY, 0}, 170, 104, palette::kGrey, b.label, 28);
    levels[i]->addImage(levelPicture(i, i == 1));
  }

  // Quit and back are never shown together, so they share the place under the panels.
  rt::SceneObject& quitButton =
      addButton(scene, "Quit Button", nullptr, {kCentreX, 1085, 0}, 200, 100, palette::kRedButton, "QUIT", 40);
  rt::SceneObject& backButton =
      addButton(scene, "Back Button", nullptr, {kCentreX, 1085, 0}, 300, 100, palette::kGrey, "BACK", 40);
  rt::SceneObject& moreApps =
      addButton(scene, "More Apps Button", nullptr, {kCentreX, 1210, 0}, 300, 96, palette::kYellow, "MORE GAMES", 32);
  moreApps.text()->color = palette::kInk;
  assets::addSoundSwitch(scene, {96, 1210, 0}, 164, 96);

  // The banner itself is drawn by the advertising service at the top of the screen.
  rt::SceneObject& bannerSlot = scene.create("Ad Banner");
  bannerSlot.setLocalPosition({kCentreX, 25, 0});

  rt::SceneObject& controller = scene.create("Menu Controller");
  auto& menu = controller.attach<MainMenuScript>();
  menu.gameSelectionCotainer = &modePanel;
  menu.friendsPlayerSelectionContainer = &friendsPanel;
  menu.aiPlayerSelectionContainer = &computerPanel;
  menu.easyImage = levels[0]->image();
  menu.mediumImage = levels[1]->image();
  menu.hardImage = levels[2]->image();
  menu.easyNImage = levelPicture(0, false);
  menu.mediumNImage = levelPicture(1, false);
  menu.hardNImage = levelPicture(2, false);
  menu.easySelectedImage = levelPicture(0, true);
  menu.mediumSelectedImage = levelPicture(1, true);
  menu.hardSelectedImage = levelPicture(2, true);
  menu.quitObjRef = &quitButton;
  menu.backObjRef = &backButton;
  menu.continueObjRef = &continueGroup;
  menu.continueText = continueLine.text();
  menu.titlePictureRef = &titlePicture;
  menu.seatsPanelRef = &seatsPanel;
  menu.levelRowRef = &levelRow;
  menu.seatButtons = seatButtons;
  for (int c = 0; c < kColourCount; ++c) menu.seatColourWords[static_cast<std::size_t>(c)] = std::string(colourFacts(c).name);
  menu.seatCountButtons = seatCounts;
  menu.seatCountRing = &countRing;
  menu.seatsNote = seatsNote.text();
  menu.savedMatch = [](rt::Runtime& runtime) -> std::optional<std::string> {
    if (auto saved = MatchSave::load(runtime)) return saved->summary();
    return std::nullopt;
  };
  menu.resumeSavedMatch = [](rt::Runtime& runtime) { return MatchSave::continueSaved(runtime); };

  vsFriends.button()->addHandler([&menu] { menu.vsFriendsSelect(); });
  vsComputer.button()->addHandler([&menu] { menu.vsAISelect(); });
  vsSeats.button()->addHandler([&menu] { menu.vsSeatsSelect(); });
  for (int i = 0; i < 3; ++i)
    seatCounts[static_cast<std::size_t>(i)]->button()->addHandler([&menu, i] { menu.chooseSeatCount(i + 2); });
  for (int c = 0; c < kColourCount; ++c)
    seatButtons[static_cast<std::size_t>(c)]->button()->addHandler([&menu, c] { menu.switchSeat(c); });
  seatsStart.button()->addHandler([&menu] { menu.startSeats(); });
  recordButton.button()->addHandler([&menu] { menu.openRecord(); });
  rulesButton.button()->addHandler([&menu] { menu.openRules(); });
  friendsButtons[0]->button()->addHandler([&menu] { menu.two_player(); });
  friendsButtons[1]->button()->addHandler([&menu] { menu.three_player(); });
  friendsButtons[2]->button()->addHandler([&menu] { menu.four_player(); });
  computerButtons[0]->button()->addHandler([&menu] { menu.two_player_AI(); });
  computerButtons[1]->button()->addHandler([&menu] { menu.three_player_AI(); });
  computerButtons[2]->button()->addHandler([&menu] { menu.four_player_AI(); });
  levels[0]->button()->addHandler([&menu] { menu.AIEasySelect(); });
  levels[1]->button()->addHandler([&menu] { menu.AIMediumSelect(); });
  levels[2]->button()->addHandler([&menu] { menu.AIHardSelect(); });
  quitButton.button()->addHandler([&menu] { menu.quit(); });
  backButton.button()->addHandler([&menu] { menu.BackButtonHit(); });
  continueButton.button()->addHandler([&menu] { menu.continueMatch(); });

  auto& store = moreApps.attach<MoreApps>();
  moreApps.button()->addHandler([&store] { store.MoreStoreApps(); });

  auto& banner = bannerSlot.attach<AdBanner>();
  banner.AppID = std::string(assets::kAdAppId);
  banner.BannerAdUnitID = std::string(assets::kBannerUnitId);

  assets::addFocusRing(scene);
}

}  // namespace ludo
