// The content of the scene "Main Menu": the mode choice, the two player-count panels with the
// computer's level, quit, back, more games and the banner, all bound to their behaviours.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "ads/ad_banner.h"
#include "ads/more_apps.h"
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
// The row of level buttons: from the left edge of the first to the right edge of the last, and
// between two of them.
constexpr float kLevelRow = 562;
constexpr float kLevelGap = 26;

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

void buildMainMenu(rt::Scene& scene, MainMenuScript::Levels levels) {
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
      assets::addPicture(scene, "Title Picture", &modePanel, {0, -390, 0}, pictures::kTitle, 640, 300);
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
  card.h = 400;
  card.fill = palette::kPanel;
  card.corner = 36;
  card.stroke = 3;
  card.strokeColor = palette::kPanelEdge;
  addShape(scene, "Mode Card", &modePanel, {0, 160, 0}, card);
  addLabel(scene, "Mode Title", &modePanel, {0, 10, 0}, "CHOOSE A MODE", 34, palette::kWhite, true);
  rt::SceneObject& vsFriends =
      addButton(scene, "VS Friends Button", &modePanel, {0, 110, 0}, kWide, kTall, palette::kGreenButton, "VS FRIENDS");
  rt::SceneObject& vsComputer = addButton(scene, "VS Computer Button", &modePanel, {0, 110 + kPitch, 0}, kWide, kTall,
                                          palette::kBlueButton, "VS COMPUTER");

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
  addLabel(scene, "Level Title", &computerPanel, {0, 170, 0}, "COMPUTER LEVEL", 32, palette::kWhite, true);

  // One button per level, in a row across the panel in the table's order, each showing its
  // picture; the middle one starts chosen, as the level does. "Easy Button" for "easy".
  std::vector<rt::SceneObject*> levelButtons;
  const auto count = static_cast<float>(levels.size());
  const float width = (kLevelRow - kLevelGap * (count - 1)) / count;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const MainMenuScript::Level& level = levels[i];
    std::string object(level.name);
    object[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(object[0])));
    const float x = -kLevelRow / 2 + width / 2 + static_cast<float>(i) * (width + kLevelGap);
    rt::SceneObject& button = addButton(scene, object + " Button", &computerPanel, {x, 280, 0}, width, 104,
                                        palette::kGrey, std::string(level.label), 28 * std::min(1.0f, width / 170));
    button.addImage(pictures::level(i, levels.size(), i == levels.size() / 2));
    levelButtons.push_back(&button);
  }

  // Quit and back are never shown together, so they share the place under the panels.
  rt::SceneObject& quitButton =
      addButton(scene, "Quit Button", nullptr, {kCentreX, 1085, 0}, 300, 100, palette::kRedButton, "QUIT", 40);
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
  menu.levels = levels;
  for (std::size_t i = 0; i < levels.size(); ++i)
    menu.levelImages.push_back(
        {levelButtons[i]->image(), pictures::level(i, levels.size(), false), pictures::level(i, levels.size(), true)});
  menu.quitObjRef = &quitButton;
  menu.backObjRef = &backButton;
  menu.continueObjRef = &continueGroup;
  menu.continueText = continueLine.text();
  menu.titlePictureRef = &titlePicture;
  menu.savedMatch = [](rt::Runtime& runtime) -> std::optional<std::string> {
    if (auto saved = MatchSave::load(runtime)) return saved->summary();
    return std::nullopt;
  };
  menu.resumeSavedMatch = [](rt::Runtime& runtime) { return MatchSave::continueSaved(runtime); };

  vsFriends.button()->addHandler([&menu] { menu.vsFriendsSelect(); });
  vsComputer.button()->addHandler([&menu] { menu.vsAISelect(); });
  friendsButtons[0]->button()->addHandler([&menu] { menu.two_player(); });
  friendsButtons[1]->button()->addHandler([&menu] { menu.three_player(); });
  friendsButtons[2]->button()->addHandler([&menu] { menu.four_player(); });
  computerButtons[0]->button()->addHandler([&menu] { menu.two_player_AI(); });
  computerButtons[1]->button()->addHandler([&menu] { menu.three_player_AI(); });
  computerButtons[2]->button()->addHandler([&menu] { menu.four_player_AI(); });
  for (std::size_t i = 0; i < levels.size(); ++i) levelButtons[i]->button()->addHandler([&menu, i] { menu.selectLevel(i); });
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
