// The menu's screens, its buttons and the stored computer level.
#include "menu/main_menu_script.h"

#include <cassert>

#include "runtime/language.h"
#include "runtime/runtime.h"
#include "sound/sound_manager_script.h"

namespace ludo {

namespace {
// TRANSLATORS: the MIX SEATS screen's line under the colours: a tap switches a colour between a
// person and the computer.
constexpr std::string_view kSeatsHint = rt::marked("Tap a colour to switch it");
// TRANSLATORS: the same line, when a tap would leave no colour to a person.
constexpr std::string_view kLastPerson = rt::marked("One colour at least is a person's");
}  // namespace

// Switches between the mode choice and the two player-count panels, and writes the match settings
// that the board scene plays by. A count button goes through startMatch and chooseMatch into the
// runtime's settings record, then loads the board. A level button goes through selectLevel, which
// updates that record, the three pictures and the stored text together. At start the stored text
// takes the same route with the click sound suppressed.
MatchSettings& MainMenuScript::settings(rt::Runtime& runtime) { return runtime.context<MatchSettings>(); }

std::optional<std::int32_t> MainMenuScript::levelValue(std::string_view name) {
  for (const Level& level : kLevels)
    if (level.name == name) return level.value;
  return std::nullopt;
}

const MainMenuScript::Level* MainMenuScript::levelOf(std::int32_t value) {
  for (const Level& level : kLevels)
    if (level.value == value) return &level;
  return nullptr;
}

std::string MainMenuScript::storedLevel(const rt::SettingsStore& store) {
  // A key that exists but yields no string gives an empty text rather than the first-launch level;
  // it matches no entry of kLevels, so the menu applies nothing.
  return store.hasKey(kLevelKey) ? store.getString(kLevelKey).value_or(std::string()) : std::string(kFirstLaunchLevel);
}

void MainMenuScript::chooseMatch(rt::Runtime& runtime, std::int32_t players, bool vsComputer, std::string_view level) {
  chooseMatch(runtime, seatsFor(players, vsComputer), level);
}

void MainMenuScript::chooseMatch(rt::Runtime& runtime, const Seats& seats, std::string_view level) {
  const auto players = playersOf(seats);
  assert(players && "the seats lay out a match");
  MatchSettings& match = settings(runtime);
  match.howManyPlayers = players.value_or(0);
  // A friends match keeps the computer count of the last match the computer played in.
  if (anyComputer(seats)) match.howManyAIPlayers = seatCount(seats, Seat::Computer);
  match.isAIActive = anyComputer(seats);
  match.seats = seats;
  match.AILevel = levelValue(level).value_or(match.AILevel);
}

void MainMenuScript::start() {
  assert(gameSelectionCotainer && friendsPlayerSelectionContainer && aiPlayerSelectionContainer && quitObjRef &&
         backObjRef && levelImages.size() == levels.size() && "the menu scene fills every reference");
  // The per-frame call acts only on a held back key.
  setFrameCalls(FrameCalls::WhileBackKeyHeld);
  gameSelectionCotainer->setActive(true);
  aiPlayerSelectionContainer->setActive(false);
  friendsPlayerSelectionContainer->setActive(false);
  MatchSettings& match = settings(runtime());
  if (match.OnLaunch && !levelImages.empty()) levelImages.front().image->setPicture(levelImages.front().nImage);
  getorSetAILevel(true);
  match.OnLaunch = false;
  quitObjRef->setActive(true);
  backObjRef->setActive(false);
  if (seatsPanelRef) seatsPanelRef->setActive(false);
  if (levelRowRef) levelRowRef->setActive(false);
  const auto storedSeats = readSeats(runtime().settings().getString(kSeatsKey).value_or(""));
  if (storedSeats.seats) seats_ = *storedSeats.seats;
  offerSavedMatch();
}

void MainMenuScript::offerSavedMatch() {
  const std::optional<std::string> line = savedMatch ? savedMatch(runtime()) : std::nullopt;
  matchSaved_ = line.has_value();
  if (continueText && line) continueText->setText(*line);
  if (continueObjRef) continueObjRef->setActive(matchSaved_);
  if (titlePictureRef) titlePictureRef->setActive(!matchSaved_);
}

void MainMenuScript::continueMatch() {
  playButtonSound();
  if (resumeSavedMatch && resumeSavedMatch(runtime())) {
    runtime().loadScene(std::string(kBoardScene));
    return;
  }
  // Gone or damaged since the menu looked: the menu says so by offering it no more.
  offerSavedMatch();
}

void MainMenuScript::update() {
  // Held, not just pressed: clearing the flag is what makes one hold return only once.
  if (runtime().backKeyHeld() && vsFriendsvsAISelected) BackButtonHit();
}

void MainMenuScript::openScreen(Screen screen) {
  playButtonSound();
  const bool mode = screen == Screen::ModeChoice;
  gameSelectionCotainer->setActive(mode);
  if (mode) offerSavedMatch();
  friendsPlayerSelectionContainer->setActive(screen == Screen::FriendsCount);
  aiPlayerSelectionContainer->setActive(screen == Screen::ComputerCount);
  if (seatsPanelRef) seatsPanelRef->setActive(screen == Screen::SeatChoice);
  if (levelRowRef) levelRowRef->setActive(screen == Screen::ComputerCount || screen == Screen::SeatChoice);
  if (screen == Screen::SeatChoice) showSeats(kSeatsHint);
  vsFriendsvsAISelected = !mode;
  quitObjRef->setActive(mode);
  backObjRef->setActive(!mode);
}

void MainMenuScript::startMatch(std::int32_t players, bool vsComputer) {
  playButtonSound();
  // The level buttons have applied the level already.
  chooseMatch(runtime(), players, vsComputer, {});
  // The load comes after chooseMatch because the settings record outlives this scene and carries
  // the choice to the match.
  runtime().loadScene(std::string(kBoardScene));
}

void MainMenuScript::chooseSeatCount(int players) {
  playButtonSound();
  Seats seats{};
  for (Colour c : kColours) {
    // A colour that stays keeps its seat; one that joins is the computer's.
    if (colourInSet(c, players)) seats[c] = seats_[c] == Seat::None ? Seat::Computer : seats_[c];
  }
  if (seatCount(seats, Seat::Person) == 0) seats[Colour::Red] = Seat::Person;
  seats_ = seats;
  showSeats(kSeatsHint);
}

void MainMenuScript::switchSeat(Colour colour) {
  playButtonSound();
  Seat& seat = seats_[colour];
  if (seat == Seat::None) return;
  if (seat == Seat::Person && seatCount(seats_, Seat::Person) == 1) {
    showSeats(kLastPerson);
    return;
  }
  seat = seat == Seat::Person ? Seat::Computer : Seat::Person;
  showSeats(kSeatsHint);
}

void MainMenuScript::startSeats() {
  playButtonSound();
  runtime().settings().setString(kSeatsKey, seatsText(seats_));
  // The level buttons have applied the level already.
  chooseMatch(runtime(), seats_, {});
  runtime().loadScene(std::string(kBoardScene));
}

void MainMenuScript::showSeats(std::string_view note) {
  const int players = playersOf(seats_).value_or(4);
  for (std::size_t c = 0; c < seatButtons.size(); ++c) {
    if (!seatButtons[c]) continue;
    seatButtons[c]->setActive(seats_[c] != Seat::None);
    // TRANSLATORS: a MIX SEATS colour button: {} is the colour (RED), moved by a person.
    constexpr std::string_view kPerson = rt::marked("{} · PERSON");
    // TRANSLATORS: a MIX SEATS colour button: {} is the colour (RED), moved by the computer.
    constexpr std::string_view kComputer = rt::marked("{} · COMPUTER");
    if (rt::Text* text = seatButtons[c]->text())
      text->setText(rt::fill(rt::tr(runtime(), seats_[c] == Seat::Computer ? kComputer : kPerson), seatColourWords[c]));
  }
  if (rt::SceneObject* chosen = seatCountButtons[static_cast<std::size_t>(players - 2)]; chosen && seatCountRing)
    seatCountRing->setLocalPosition(chosen->localPosition());
  if (seatsNote) seatsNote->setText(rt::tr(runtime(), note));
}

void MainMenuScript::openScene(const char* name) {
  playButtonSound();
  runtime().loadScene(name);
}

void MainMenuScript::selectLevel(std::size_t level) {
  if (!settingSavedAIVal) playButtonSound();
  settings(runtime()).AILevel = levels[level].value;
  for (std::size_t i = 0; i < levelImages.size(); ++i)
    levelImages[i].image->setPicture(i == level ? levelImages[i].selectedImage : levelImages[i].nImage);
  saveAIlevel(std::string(levels[level].name));
}

void MainMenuScript::quit() {
  playButtonSound();
  runtime().quit();
}

void MainMenuScript::saveAIlevel(const std::string& level) { runtime().settings().setString(kLevelKey, level); }

void MainMenuScript::getorSetAILevel(bool fromStart) {
  const std::string stored = storedLevel(runtime().settings());
  if (!fromStart) return;
  settingSavedAIVal = true;
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (stored == levels[i].name) selectLevel(i);
  settingSavedAIVal = false;
}

void MainMenuScript::playButtonSound() {
  SoundManagerScript::play(SoundManagerScript::sources(runtime()).buttonAudioSource);
}

}  // namespace ludo
