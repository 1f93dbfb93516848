// The menu's screens, its buttons and the stored computer level.
#include "menu/main_menu_script.h"

#include <cassert>

#include "runtime/runtime.h"
#include "sound/sound_manager_script.h"

namespace ludo {

void MainMenuScript::resetSettings() {
  AILevel = 5;
  howManyPlayers = 0;
  howManyAIPlayers = 0;
  isAIActive = false;
  aiRollDiceWaitTime = 0.5f;
  aiMovePlayerCoinWaitTime = 0.5f;
  OnLaunch = true;
}

std::optional<std::int32_t> MainMenuScript::levelValue(std::string_view name) {
  for (const Level& level : kLevels)
    if (level.name == name) return level.value;
  return std::nullopt;
}

std::string MainMenuScript::storedLevel(const rt::SettingsStore& store) {
  return store.hasKey(kLevelKey) ? store.getString(kLevelKey).value_or(std::string()) : std::string(kFirstLaunchLevel);
}

void MainMenuScript::chooseMatch(std::int32_t players, bool vsComputer, std::string_view level) {
  howManyPlayers = players;
  if (vsComputer) howManyAIPlayers = players - 1;
  isAIActive = vsComputer;
  AILevel = levelValue(level).value_or(AILevel);
}

void MainMenuScript::start() {
  assert(gameSelectionCotainer && friendsPlayerSelectionContainer && aiPlayerSelectionContainer && quitObjRef &&
         backObjRef && easyImage && mediumImage && hardImage && "the menu scene fills every reference");
  gameSelectionCotainer->setActive(true);
  aiPlayerSelectionContainer->setActive(false);
  friendsPlayerSelectionContainer->setActive(false);
  if (OnLaunch) easyImage->setPicture(easyNImage);
  getorSetAILevel(true);
  OnLaunch = false;
  quitObjRef->setActive(true);
  backObjRef->setActive(false);
}

void MainMenuScript::update() {
  // Held, not just pressed: clearing the flag is what makes one hold return only once.
  if (runtime().backKeyHeld() && vsFriendsvsAISelected) BackButtonHit();
}

void MainMenuScript::openScreen(Screen screen) {
  playButtonSound();
  const bool mode = screen == Screen::ModeChoice;
  gameSelectionCotainer->setActive(mode);
  friendsPlayerSelectionContainer->setActive(screen == Screen::FriendsCount);
  aiPlayerSelectionContainer->setActive(screen == Screen::ComputerCount);
  vsFriendsvsAISelected = !mode;
  quitObjRef->setActive(mode);
  backObjRef->setActive(!mode);
}

void MainMenuScript::startMatch(std::int32_t players, bool vsComputer) {
  playButtonSound();
  // The level buttons have applied the level already.
  chooseMatch(players, vsComputer, {});
  runtime().loadScene(std::string(kBoardScene));
}

void MainMenuScript::selectLevel(std::size_t level) {
  if (!settingSavedAIVal) playButtonSound();
  AILevel = kLevels[level].value;
  const std::array<rt::Image*, 3> images{easyImage, mediumImage, hardImage};
  const std::array<const std::string*, 3> normal{&easyNImage, &mediumNImage, &hardNImage};
  const std::array<const std::string*, 3> chosen{&easySelectedImage, &mediumSelectedImage, &hardSelectedImage};
  for (std::size_t i = 0; i < images.size(); ++i) images[i]->setPicture(i == level ? *chosen[i] : *normal[i]);
  saveAIlevel(std::string(kLevels[level].name));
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
  for (std::size_t i = 0; i < kLevels.size(); ++i)
    if (stored == kLevels[i].name) selectLevel(i);
  settingSavedAIVal = false;
}

void MainMenuScript::playButtonSound() { SoundManagerScript::play(SoundManagerScript::buttonAudioSource); }

}  // namespace ludo
