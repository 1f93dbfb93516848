// The content of the scene "Main Menu": the mode choice, the two player-count panels with the
// computer's level, quit, back, more games and the banner, all bound to their behaviours.
#include <array>
#include <string>

#include "ads/ad_banner.h"
#include "ads/more_apps.h"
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
constexpr float kWide = 420;  // the main buttons
constexpr float kTall = 110;

rt::SceneObject& addPanel(rt::Scene& scene, std::string name, float y, float h) {
  rt::Look look;
  look.shape = rt::Look::Shape::RoundRect;
  look.w = 580;
  look.h = h;
  look.fill = palette::kPanel;
  look.corner = 36;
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
  addLabel(scene, "Title", nullptr, {kCentreX, 200, 0}, "LUDO", 128, palette::kWhite, true);
  addLabel(scene, "Subtitle", nullptr, {kCentreX, 290, 0}, "CLASSIC BOARD GAME", 30, palette::kYellow, true);

  rt::SceneObject& modePanel = addPanel(scene, "gameSelectionCotainer", 690, 420);
  addLabel(scene, "Mode Title", &modePanel, {0, -140, 0}, "CHOOSE A MODE", 34, palette::kInk, true);
  rt::SceneObject& vsFriends =
      addButton(scene, "VS Friends Button", &modePanel, {0, -20, 0}, kWide, kTall, palette::kGreen, "VS FRIENDS");
  rt::SceneObject& vsComputer =
      addButton(scene, "VS Computer Button", &modePanel, {0, 120, 0}, kWide, kTall, palette::kBlue, "VS COMPUTER");

  const std::array<rt::Color, 3> countColours{palette::kRed, palette::kGreen, palette::kBlue};
  auto addCountButtons = [&](rt::SceneObject& panel, const std::string& prefix, float firstY) {
    std::array<rt::SceneObject*, 3> buttons{};
    for (int i = 0; i < 3; ++i) {
      const std::string players = std::to_string(i + 2);
      buttons[static_cast<std::size_t>(i)] =
          &addButton(scene, prefix + " " + players + " Players Button", &panel, {0, firstY + 130.0f * i, 0}, kWide,
                     kTall, countColours[static_cast<std::size_t>(i)], players + " PLAYERS");
    }
    return buttons;
  };

  rt::SceneObject& friendsPanel = addPanel(scene, "friendsPlayerSelectionContainer", 690, 560);
  addLabel(scene, "Friends Title", &friendsPanel, {0, -210, 0}, "PLAY WITH FRIENDS", 34, palette::kInk, true);
  const auto friendsButtons = addCountButtons(friendsPanel, "Friends", -80);

  rt::SceneObject& computerPanel = addPanel(scene, "aiPlayerSelectionContainer", 700, 780);
  addLabel(scene, "Computer Title", &computerPanel, {0, -330, 0}, "PLAY THE COMPUTER", 34, palette::kInk, true);
  const auto computerButtons = addCountButtons(computerPanel, "Computer", -210);
  addLabel(scene, "Level Title", &computerPanel, {0, 165, 0}, "COMPUTER LEVEL", 30, palette::kInk, true);

  // The three level buttons show their picture; medium starts chosen, as the level does.
  struct LevelButton {
    const char* object;
    const char* label;
    float x;
  };
  // In the order of the menu's level table.
  const std::array<LevelButton, MainMenuScript::kLevels.size()> levelButtons{{
      {"Easy Button", "EASY", -180},
      {"Medium Button", "MEDIUM", 0},
      {"Hard Button", "HARD", 180},
  }};
  std::array<rt::SceneObject*, MainMenuScript::kLevels.size()> levels{};
  auto levelPicture = [](std::size_t i, bool chosen) {
    return pictures::level(MainMenuScript::kLevels[i].name, chosen);
  };
  for (std::size_t i = 0; i < levelButtons.size(); ++i) {
    const LevelButton& b = levelButtons[i];
    levels[i] = &addButton(scene, b.object, &computerPanel, {b.x, 270, 0}, 160, 90, palette::kGrey, b.label, 28);
    levels[i]->addImage(levelPicture(i, i == 1));
  }

  rt::SceneObject& quitButton =
      addButton(scene, "Quit Button", nullptr, {kCentreX, 1140, 0}, 300, 90, palette::kRed, "QUIT", 40);
  rt::SceneObject& backButton =
      addButton(scene, "Back Button", nullptr, {90, 110, 0}, 140, 70, palette::kGrey, "BACK", 30);
  rt::SceneObject& moreApps =
      addButton(scene, "More Apps Button", nullptr, {kCentreX, 1230, 0}, 300, 70, palette::kYellow, "MORE GAMES", 32);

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

  vsFriends.button()->addHandler([&menu] { menu.vsFriendsSelect(); });
  vsComputer.button()->addHandler([&menu] { menu.vsAISelect(); });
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

  auto& store = moreApps.attach<MoreApps>();
  moreApps.button()->addHandler([&store] { store.MoreStoreApps(); });

  auto& banner = bannerSlot.attach<AdBanner>();
  banner.AppID = std::string(assets::kAdAppId);
  banner.BannerAdUnitID = std::string(assets::kBannerUnitId);

  assets::addFocusRing(scene);
}

}  // namespace ludo
