// The menu controller of "Main Menu" and the match settings it writes: the mode, the number of
// colours and the computer's level, which is kept across launches.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "menu/scene_names.h"
#include "menu/seats.h"
#include "runtime/language.h"
#include "runtime/scene.h"
#include "runtime/settings_store.h"

namespace rt {
class Runtime;
}

namespace ludo {

// The match settings: one record per runtime, outliving its scenes; read by the match, never
// saved except the level. A new runtime is a new launch.
struct MatchSettings {
  std::int32_t AILevel = 5;
  std::int32_t howManyPlayers = 0;
  std::int32_t howManyAIPlayers = 0;
  bool isAIActive = false;
  float aiRollDiceWaitTime = 0.5f;
  float aiMovePlayerCoinWaitTime = 0.5f;
  bool OnLaunch = true;
  // Who moves each colour; the two modes are two settings of them. Written with the mode.
  Seats seats{};
  // Every hand-over keeps the match beside the settings, to be continued after an interruption;
  // the simulator's matches are kept by nobody.
  bool keepMatch = true;
};

class MainMenuScript : public rt::Behaviour {
 public:
  // The match settings of the runtime that runs `runtime`'s scenes.
  [[nodiscard]] static MatchSettings& settings(rt::Runtime& runtime);

  // The computer's levels, weakest first: the one table that the menu, its buttons and their
  // pictures, the saved match and the computer's choice read.
  struct Level {
    std::string_view name;   // the stored text, compared exactly
    std::string_view label;  // its button's text
    std::int32_t value;      // AILevel
    // After a six with a token in its yard, the computer draws from [0, yardDraws) and brings a
    // token out on a 0: 11 - AILevel, so "hard" always does.
    std::int32_t yardDraws;
  };
  using Levels = std::span<const Level>;
  static constexpr std::array<Level, 3> kLevels{{
      // TRANSLATORS: the computer's three levels, on small buttons side by side (170 units wide).
      {"easy", rt::marked("EASY"), 1, 10},
      {"medium", rt::marked("MEDIUM"), 5, 6},
      {"hard", rt::marked("HARD"), 10, 1},
  }};
  static constexpr std::string_view kLevelKey = "AILevel";
  static constexpr std::string_view kFirstLaunchLevel = "easy";
  // The seats last started from the seats screen, as "person,computer,-,-".
  static constexpr std::string_view kSeatsKey = "Seats";

  // The value of a level name; none for a text that is no level.
  [[nodiscard]] static std::optional<std::int32_t> levelValue(std::string_view name);
  // The level of that value; none for a value that is no level's.
  [[nodiscard]] static const Level* levelOf(std::int32_t value);
  // The stored level's text: "easy" on the first launch, when none is stored.
  [[nodiscard]] static std::string storedLevel(const rt::SettingsStore& store);
  // Starts a match as the menu does: writes what a player-count button writes (the number of
  // colours and the mode; a friends match keeps the computer count of the last computer match)
  // with the computer's level of that name, as the menu applies a stored level (a text that is
  // no level leaves it as it is), in `runtime`'s settings. Load the board scene next.
  // `--players` and the simulator start their matches through it.
  static void chooseMatch(rt::Runtime& runtime, std::int32_t players, bool vsComputer, std::string_view level);
  // The same for a match of any seats: the number of colours they lay out, the computer active
  // when it has a seat (counting its seats), and the seats. `seats` must lay out a match.
  static void chooseMatch(rt::Runtime& runtime, const Seats& seats, std::string_view level);

  // --- References filled by the scene. ---
  rt::SceneObject* gameSelectionCotainer = nullptr;
  rt::SceneObject* friendsPlayerSelectionContainer = nullptr;
  rt::SceneObject* aiPlayerSelectionContainer = nullptr;
  // The levels the menu offers (the game's table unless the scene gives another) and each one's
  // button image with its pictures, not chosen and chosen, in the same order.
  Levels levels = kLevels;
  struct LevelImages {
    rt::Image* image = nullptr;
    rt::Picture nImage, selectedImage;
  };
  std::vector<LevelImages> levelImages;
  rt::SceneObject* quitObjRef = nullptr;
  rt::SceneObject* backObjRef = nullptr;
  // The CONTINUE button with its line, shown on the mode choice while a match is saved, and the
  // picture it takes the place of.
  rt::SceneObject* continueObjRef = nullptr;
  rt::Text* continueText = nullptr;
  rt::SceneObject* titlePictureRef = nullptr;
  // The saved match, as the scene finds it: the line that says what it is (none without one),
  // and making it the one the next board resumes (false when it is gone).
  std::function<std::optional<std::string>(rt::Runtime&)> savedMatch;
  std::function<bool(rt::Runtime&)> resumeSavedMatch;
  // The seats screen: a button per colour (red, green, blue, yellow) that says who moves it, a
  // button per colour count with a ring around the chosen one, and a line under them; and the
  // level buttons' row, which the computer panel and the seats screen both show.
  rt::SceneObject* seatsPanelRef = nullptr;
  rt::SceneObject* levelRowRef = nullptr;
  PerColour<rt::SceneObject*> seatButtons{};
  PerColour<std::string> seatColourWords{};  // "RED" …, in the menu's language
  std::array<rt::SceneObject*, 3> seatCountButtons{};
  rt::SceneObject* seatCountRing = nullptr;
  rt::Text* seatsNote = nullptr;

  // True while a player-count panel is open; the back key acts only then.
  bool vsFriendsvsAISelected = false;
  // True while the stored level is applied at start; the level handlers then stay silent.
  bool settingSavedAIVal = false;

  // The runtime calls this when the menu scene starts: the mode choice, with the stored level.
  void start() override;
  // The runtime calls this in every frame while the back key is held: it leaves an open player-count panel.
  void update() override;

  // --- Button handlers. ---
  void vsFriendsSelect() { openScreen(Screen::FriendsCount); }
  void vsAISelect() { openScreen(Screen::ComputerCount); }
  void vsSeatsSelect() { openScreen(Screen::SeatChoice); }
  // The seats screen's buttons: the number of colours, a colour's seat between a person and the
  // computer (the last person's seat stays), and the start.
  void chooseSeatCount(int players);
  void switchSeat(Colour colour);
  void startSeats();
  // The seats the seats screen shows: the last started from it, or red against three computers.
  [[nodiscard]] const Seats& chosenSeats() const { return seats_; }
  // The record and the rules, each a scene of its own.
  void openRecord() { openScene(kRecordScene); }
  void openRules() { openScene(kRulesScene); }
  void BackButtonHit() { openScreen(Screen::ModeChoice); }

  void two_player() { startMatch(2, false); }
  void three_player() { startMatch(3, false); }
  void four_player() { startMatch(4, false); }
  void two_player_AI() { startMatch(2, true); }
  void three_player_AI() { startMatch(3, true); }
  void four_player_AI() { startMatch(4, true); }

  // A level button: `level` indexes `levels`.
  void selectLevel(std::size_t level);

  void quit();
  // Opens the board on the saved match, where it was left.
  void continueMatch();

  // --- The stored level. ---
  void saveAIlevel(const std::string& level);
  // Reads the stored level ("easy" when none is stored); with `fromStart`, applies it silently
  // through the matching level handler. A text that is no level name applies nothing.
  void getorSetAILevel(bool fromStart);

 private:
  enum class Screen { ModeChoice, FriendsCount, ComputerCount, SeatChoice };

  // The one procedure behind the three screen changes.
  void openScreen(Screen screen);
  // The one procedure behind the six player-count handlers.
  void startMatch(std::int32_t players, bool vsComputer);
  void playButtonSound();
  // Shows CONTINUE on the mode choice while a match is saved.
  void offerSavedMatch();

  // Shows the chosen seats on the seats screen.
  void showSeats(std::string_view note);
  void openScene(const char* name);

  bool matchSaved_ = false;
  Seats seats_ = seatsFor(4, true);
};

}  // namespace ludo
