// The content of the scene "Main Menu": the mode choice, the two player-count panels, the seats
// screen, the computer's level, the record, the rules, quit, back, more games and the banner,
// all bound to their behaviours.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "ads/ad_banner.h"
#include "ads/more_apps.h"
#include "match/colours.h"
#include "match/match_save.h"
#include "menu/continue_line.h"
#include "menu/language_menu.h"
#include "menu/languages.h"
#include "menu/main_menu_script.h"
#include "runtime/canvas_size.h"
#include "runtime/language.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "scenes/game_scenes.h"
#include "scenes/pictures.h"
#include "scenes/scene_assets.h"

namespace ludo {
namespace {

using assets::addButton;
using assets::addLabel;
using assets::addShape;
using assets::tr;
namespace palette = assets::palette;

constexpr float kCentreX = rt::kCanvasWidth / 2;
constexpr float kWide = 440;  // the main buttons
constexpr float kTall = 110;
constexpr float kPitch = 136;  // from one main button to the next: 26 between them
constexpr float kModeTall = 100;  // the three mode buttons share the card
constexpr float kModePitch = 124;
constexpr float kLevelTitleY = 690;  // the level row, on the computer panel and the seats screen
constexpr float kLevelY = 790;
// The row of level buttons: from the left edge of the first to the right edge of the last, and
// between two of them.
constexpr float kLevelRow = 562;
constexpr float kLevelGap = 26;
// TRANSLATORS: the buttons that choose how many colours play, in both panels.
constexpr std::array<std::string_view, 3> kCountLabels{rt::marked("2 PLAYERS"), rt::marked("3 PLAYERS"),
                                                       rt::marked("4 PLAYERS")};

// A panel at `y` on the screen, or at `y` from the middle of `parent`.
rt::SceneObject& addPanel(rt::Scene& scene, std::string name, float y, float h, rt::SceneObject* parent = nullptr) {
  rt::Look look;
  look.shape = rt::Look::Shape::RoundRect;
  look.w = 620;
  look.h = h;
  look.fill = palette::kPanel;
  look.corner = 36;
  look.stroke = 3;
  look.strokeColor = palette::kPanelEdge;
  return addShape(scene, std::move(name), parent, {parent ? 0.0f : kCentreX, y, 0}, look);
}

// The language button in a bottom corner, named in the language spoken, and the screen it
// opens: each language named in itself, in the order of the game's table, read from the right
// where the menu is.
LanguageMenu& addLanguageChoice(rt::Scene& scene, float cornerX) {
  rt::Runtime& runtime = scene.runtime();
  const LanguageFacts* now = findLanguage(rt::language(runtime).code);
  rt::SceneObject& button = addButton(scene, "Language Button", nullptr, {cornerX, 1210, 0}, 164, 96, palette::kGrey,
                                      std::string(now ? now->name : kLanguages[0].name), 24);
  // A runtime that cannot change its language offers no choice.
  button.setActive(static_cast<bool>(rt::language(runtime).change));
  rt::SceneObject& screen = assets::addCover(scene, "LanguageScreen", {10, 16, 28, 200});
  screen.setBlocksInput(true);
  rt::SceneObject& panel = addPanel(scene, "Language Panel", 0, 1000, &screen);
  addLabel(scene, "Language Title", &panel, {0, -420, 0},
           // TRANSLATORS: the heading of the screen that lists the languages, each in itself.
           tr(scene, "LANGUAGE"), 36, palette::kWhite, true);
  LanguageMenu& menu = screen.attach<LanguageMenu>();
  menu.screen = &screen;
  const float side = rt::language(runtime).rightToLeft ? -1.0f : 1.0f;
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    const LanguageFacts& l = kLanguages[i];
    const float x = side * (i % 2 == 0 ? -148.0f : 148.0f), y = -300.0f + 130.0f * static_cast<float>(i / 2);
    const bool chosen = now == &l;
    rt::SceneObject& choice = addButton(scene, "Language " + std::string(l.code), &panel, {x, y, 0}, 276, 104,
                                        chosen ? palette::kBlueButton : palette::kGrey, std::string(l.name), 30);
    choice.button()->addHandler([&menu, code = l.code] { menu.choose(code); });
  }
  rt::SceneObject& back = addButton(scene, "Language Back", &panel, {0, 400, 0}, 300, 100, palette::kGrey,
                                    tr(scene, "BACK"), 40);
  back.button()->addHandler([&menu] { menu.close(); });
  button.button()->addHandler([&menu] { menu.open(); });
  return menu;
}

}  // namespace

void buildMainMenu(rt::Scene& scene, MainMenuScript::Levels levels) {
  // First, so the six sources exist before any other behaviour starts.
  assets::addSoundManager(scene);

  assets::addBackground(scene);

  // The mode choice carries the title, so the two count panels have the screen to themselves.
  rt::SceneObject& modePanel = scene.create("gameSelectionCotainer");
  modePanel.setLocalPosition({kCentreX, rt::kCanvasHeight / 2, 0});
  rt::SceneObject& titlePicture =
      assets::addPicture(scene, "Title Picture", &modePanel, {0, -390, 0}, pictures::kTitle, 640, 300);
  // A saved match takes the picture's place: the way back into it comes first.
  rt::SceneObject& continueGroup = scene.create("Continue", &modePanel);
  continueGroup.setLocalPosition({0, -380, 0});
  rt::SceneObject& continueButton = addButton(scene, "Continue Button", &continueGroup, {0, -40, 0}, kWide, kTall,
                                              palette::kRedButton,
                                              // TRANSLATORS: the menu's first button when a match was left unfinished.
                                              tr(scene, "CONTINUE"));
  rt::SceneObject& continueLabel =
      addLabel(scene, "Continue Line", &continueGroup, {0, 52, 0}, "", 26, palette::kSoftText);
  continueGroup.setActive(false);
  addLabel(scene, "Title", &modePanel, {0, -170, 0}, tr(scene, "LUDO"), 104, palette::kWhite, true);
  addLabel(scene, "Subtitle", &modePanel, {0, -92, 0}, 
           // TRANSLATORS: under the game's name in the menu.
           tr(scene, "CLASSIC BOARD GAME"), 28, palette::kYellow, true);
  rt::Look card;
  card.shape = rt::Look::Shape::RoundRect;
  card.w = 620;
  card.h = 430;
  card.fill = palette::kPanel;
  card.corner = 36;
  card.stroke = 3;
  card.strokeColor = palette::kPanelEdge;
  addShape(scene, "Mode Card", &modePanel, {0, 160, 0}, card);
  addLabel(scene, "Mode Title", &modePanel, {0, -20, 0}, 
           // TRANSLATORS: the heading over the menu's two ways to play.
           tr(scene, "CHOOSE A MODE"), 34, palette::kWhite, true);
  rt::SceneObject& vsFriends =
      addButton(scene, "VS Friends Button", &modePanel, {0, 60, 0}, kWide, kModeTall, palette::kGreenButton,
                // TRANSLATORS: a large menu button: play with people passing the device round.
                tr(scene, "VS FRIENDS"));
  rt::SceneObject& vsComputer = addButton(scene, "VS Computer Button", &modePanel, {0, 60 + kModePitch, 0}, kWide, kModeTall,
                                          palette::kBlueButton,
                                          // TRANSLATORS: a large menu button: the person plays red against the computer.
                                          tr(scene, "VS COMPUTER"));
  rt::SceneObject& vsSeats = addButton(scene, "Seats Button", &modePanel, {0, 60 + 2 * kModePitch, 0}, kWide,
                                       kModeTall, palette::kRedButton,
                                       // TRANSLATORS: a large menu button: choose colour by colour who plays
                                       // it, a person or the computer.
                                       tr(scene, "MIX SEATS"));
  // Beside QUIT, on the mode choice only; they change sides where the menu reads from the right.
  constexpr float kSideY = 1085 - rt::kCanvasHeight / 2;
  const float side = rt::language(scene.runtime()).rightToLeft ? -1.0f : 1.0f;
  rt::SceneObject& recordButton = addButton(scene, "Record Button", &modePanel, {side * -250, kSideY, 0}, 200, 100,
                                            palette::kGrey,
                                            // TRANSLATORS: a small menu button beside QUIT: what this device has played.
                                            tr(scene, "RECORD"), 32);
  rt::SceneObject& rulesButton = addButton(scene, "Rules Button", &modePanel, {side * 250, kSideY, 0}, 200, 100,
                                           palette::kGrey,
                                           // TRANSLATORS: a small menu button beside QUIT: the rules, in pages.
                                           tr(scene, "HOW TO PLAY"), 22);

  const std::array<rt::Color, 3> countColours{palette::kRedButton, palette::kGreenButton, palette::kBlueButton};
  auto addCountButtons = [&](rt::SceneObject& panel, const std::string& prefix, float firstY) {
    std::array<rt::SceneObject*, 3> buttons{};
    for (int i = 0; i < 3; ++i) {
      const std::string players = std::to_string(i + 2);
      buttons[static_cast<std::size_t>(i)] =
          &addButton(scene, prefix + " " + players + " Players Button", &panel, {0, firstY + kPitch * i, 0}, kWide,
                     kTall, countColours[static_cast<std::size_t>(i)], tr(scene, kCountLabels[static_cast<std::size_t>(i)]));
    }
    return buttons;
  };

  rt::SceneObject& friendsPanel = addPanel(scene, "friendsPlayerSelectionContainer", 540, 620);
  addLabel(scene, "Friends Title", &friendsPanel, {0, -230, 0}, 
           // TRANSLATORS: the heading of the panel that starts a match among friends.
           tr(scene, "PLAY WITH FRIENDS"), 36, palette::kWhite, true);
  addLabel(scene, "Friends Note", &friendsPanel, {0, -180, 0}, 
           // TRANSLATORS: under that heading, over the buttons 2, 3 and 4 PLAYERS.
           tr(scene, "How many colours play?"), 28, palette::kSoftText);
  const auto friendsButtons = addCountButtons(friendsPanel, "Friends", -80);

  rt::SceneObject& computerPanel = addPanel(scene, "aiPlayerSelectionContainer", 540, 820);
  addLabel(scene, "Computer Title", &computerPanel, {0, -360, 0}, 
           // TRANSLATORS: the heading of the panel that starts a match against the computer.
           tr(scene, "PLAY THE COMPUTER"), 36, palette::kWhite, true);
  addLabel(scene, "Computer Note", &computerPanel, {0, -310, 0}, 
           // TRANSLATORS: under that heading: the person's colour against the computer.
           tr(scene, "You play red"), 28, palette::kSoftText);
  const auto computerButtons = addCountButtons(computerPanel, "Computer", -200);

  // Who moves each colour, chosen colour by colour: the colours sit where their yards do.
  rt::SceneObject& seatsPanel = addPanel(scene, "Seats Panel", 565, 870);
  constexpr float kSeatsTop = 565;
  addLabel(scene, "Seats Title", &seatsPanel, {0, 180 - kSeatsTop, 0},
           // TRANSLATORS: the heading of the MIX SEATS screen.
           tr(scene, "MIX PEOPLE AND COMPUTERS"), 32, palette::kWhite, true);
  rt::Look ring;
  ring.shape = rt::Look::Shape::RoundRect;
  ring.w = 201;
  ring.h = 116;
  ring.fill = {0, 0, 0, 0};
  ring.corner = 26;
  ring.stroke = 6;
  ring.strokeColor = palette::kYellow;
  rt::SceneObject& countRing = addShape(scene, "Seats Count Ring", &seatsPanel, {205, 300 - kSeatsTop, 0}, ring);
  static constexpr std::array<std::string_view, 3> kColourCounts{
      // TRANSLATORS: the MIX SEATS screen's buttons that choose how many colours play (short).
      rt::marked("2 COLOURS"),
      // TRANSLATORS: the MIX SEATS screen's buttons that choose how many colours play (short).
      rt::marked("3 COLOURS"),
      // TRANSLATORS: the MIX SEATS screen's buttons that choose how many colours play (short).
      rt::marked("4 COLOURS"),
  };
  std::array<rt::SceneObject*, 3> seatCounts{};
  for (int i = 0; i < 3; ++i) {
    const std::string players = std::to_string(i + 2);
    seatCounts[static_cast<std::size_t>(i)] =
        &addButton(scene, "Seats " + players + " Colours Button", &seatsPanel,
                   {side * (-205.0f + 205.0f * static_cast<float>(i)), 300 - kSeatsTop, 0}, 181, 96,
                   countColours[static_cast<std::size_t>(i)], tr(scene, kColourCounts[static_cast<std::size_t>(i)]), 22);
  }
  struct SeatPlace {
    Colour colour;
    float x, y;
  };
  constexpr std::array<SeatPlace, kColourCount> kSeatPlaces{
      {{Colour::Blue, -154, 430}, {Colour::Green, 154, 430}, {Colour::Red, -154, 554}, {Colour::Yellow, 154, 554}}};
  PerColour<rt::SceneObject*> seatButtons{};
  for (const SeatPlace& p : kSeatPlaces) {
    const ColourFacts& facts = colourFacts(p.colour);
    seatButtons[p.colour] = &addButton(scene, std::string(facts.word) + " Seat Button", &seatsPanel,
                                       {p.x, p.y - kSeatsTop, 0}, 280, 100, facts.dark, "", 22);
  }
  rt::SceneObject& seatsNote =
      addLabel(scene, "Seats Note", &seatsPanel, {0, 634 - kSeatsTop, 0}, "", 26, palette::kSoftText);
  rt::SceneObject& seatsStart = addButton(scene, "Seats Start Button", &seatsPanel, {0, 930 - kSeatsTop, 0}, kWide,
                                          100, palette::kGreenButton,
                                          // TRANSLATORS: the MIX SEATS screen's button that starts the match.
                                          tr(scene, "START"));

  // The level row, shown with the computer panel and with the seats screen.
  rt::SceneObject& levelRow = scene.create("Level Row");
  levelRow.setLocalPosition({kCentreX, 0, 0});
  addLabel(scene, "Level Title", &levelRow, {0, kLevelTitleY, 0}, 
           // TRANSLATORS: the heading over the three level buttons EASY, MEDIUM, HARD.
           tr(scene, "COMPUTER LEVEL"), 32, palette::kWhite, true);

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
    rt::SceneObject& button = addButton(scene, object + " Button", &levelRow, {x, kLevelY, 0}, width, 104,
                                        palette::kGrey, tr(scene, level.label), 28 * std::min(1.0f, width / 170));
    button.addImage(pictures::level(i, levels.size(), i == levels.size() / 2));
    levelButtons.push_back(&button);
  }

  // Quit and back are never shown together, so they share the place under the panels.
  rt::SceneObject& quitButton =
      addButton(scene, "Quit Button", nullptr, {kCentreX, 1085, 0}, 220, 100, palette::kRedButton,
                // TRANSLATORS: the menu button that ends the game.
                tr(scene, "QUIT"), 40);
  rt::SceneObject& backButton =
      addButton(scene, "Back Button", nullptr, {kCentreX, 1085, 0}, 300, 100, palette::kGrey,
                // TRANSLATORS: the menu button that goes back to the choice of mode.
                tr(scene, "BACK"), 40);
  rt::SceneObject& moreApps =
      addButton(scene, "More Apps Button", nullptr, {kCentreX, 1210, 0}, 300, 96, palette::kYellow,
                // TRANSLATORS: the menu button that opens the store's page of the maker's games.
                tr(scene, "MORE GAMES"), 32);
  moreApps.text()->color = palette::kInk;
  // The two corner buttons change sides where the menu reads from the right.
  const bool fromRight = rt::language(scene.runtime()).rightToLeft;
  assets::addSoundSwitch(scene, {fromRight ? 624.0f : 96.0f, 1210, 0}, 164, 96);
  addLanguageChoice(scene, fromRight ? 96.0f : 624.0f);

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
  menu.continueText = continueLabel.text();
  menu.titlePictureRef = &titlePicture;
  menu.seatsPanelRef = &seatsPanel;
  menu.levelRowRef = &levelRow;
  menu.seatButtons = seatButtons;
  for (Colour c : kColours) menu.seatColourWords[c] = tr(scene, colourName(c));
  menu.seatCountButtons = seatCounts;
  menu.seatCountRing = &countRing;
  menu.seatsNote = seatsNote.text();
  menu.savedMatch = [](rt::Runtime& runtime) -> std::optional<std::string> {
    if (auto saved = MatchSave::load(runtime)) return continueLine(runtime, saved->seats, saved->playerTurn);
    return std::nullopt;
  };
  menu.resumeSavedMatch = [](rt::Runtime& runtime) { return MatchSave::continueSaved(runtime); };

  vsFriends.button()->addHandler([&menu] { menu.vsFriendsSelect(); });
  vsComputer.button()->addHandler([&menu] { menu.vsAISelect(); });
  vsSeats.button()->addHandler([&menu] { menu.vsSeatsSelect(); });
  for (int i = 0; i < 3; ++i)
    seatCounts[static_cast<std::size_t>(i)]->button()->addHandler([&menu, i] { menu.chooseSeatCount(i + 2); });
  for (Colour c : kColours) seatButtons[c]->button()->addHandler([&menu, c] { menu.switchSeat(c); });
  seatsStart.button()->addHandler([&menu] { menu.startSeats(); });
  recordButton.button()->addHandler([&menu] { menu.openRecord(); });
  rulesButton.button()->addHandler([&menu] { menu.openRules(); });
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
