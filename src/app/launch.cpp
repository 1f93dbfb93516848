// Starting from options: the match settings the menu would write, and the automatic player's seed.
#include "app/launch.h"

#include <random>

#include "menu/main_menu_script.h"
#include "runtime/settings_store.h"
#include "scenes/game_scenes.h"

namespace ludo {

std::string chooseFirstScene(const LaunchOptions& o, const rt::SettingsStore& settings) {
  if (o.players == 0) return kMainMenuScene;
  MainMenuScript::howManyPlayers = o.players;
  MainMenuScript::isAIActive = o.vsComputer;
  if (o.vsComputer) MainMenuScript::howManyAIPlayers = o.players - 1;
  const std::string stored =
      settings.getString(MainMenuScript::kLevelKey).value_or(std::string(MainMenuScript::kFirstLaunchLevel));
  for (const auto& level : MainMenuScript::kLevels)
    if (level.name == stored) MainMenuScript::AILevel = level.value;
  return kBoardScene;
}

std::uint64_t autoplaySeed(const LaunchOptions& o) {
  if (o.seed) return *o.seed;
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace ludo
