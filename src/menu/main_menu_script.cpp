// The menu's screens, its buttons and the stored computer level.
#include "menu/main_menu_script.h"

#include <cassert>

#include "runtime/runtime.h"
#include "sound/sound_manager_script.h"

namespace ludo {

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
  return store.hasKey(kLevelKey) ? store.getString(kLevelKey).value_or(std::string()) : std::string(kFirstLaunchLevel);
}

void MainMenuScript::chooseMatch(rt::Runtime& runtime, std::int32_t players, bool vsComputer, std::string_view level) {
  MatchSettings& match = settings(runtime);
  match.howManyPlayers = players;
  if (vsComputer) match.howManyAIPlayers = players - 1;
  match.isAIActive = vsComputer;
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
  vsFriendsvsAISelected = !mode;
  quitObjRef->setActive(mode);
  backObjRef->setActive(!mode);
}

void MainMenuScript::startMatch(std::int32_t players, bool vsComputer) {
  playButtonSound();
  // The level buttons have applied the level already.
  chooseMatch(runtime(), players, vsComputer, {});
  runtime().loadScene(std::string(kBoardScene));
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
