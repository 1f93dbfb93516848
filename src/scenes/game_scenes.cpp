// The registry of the game's scenes.
#include "scenes/game_scenes.h"

namespace ludo {

rt::SceneRegistry gameScenes() {
  rt::SceneRegistry registry;
  registry.add(kMainMenuScene, buildMainMenu);
  registry.add(kBoardScene, buildBoard);
  return registry;
}

}  // namespace ludo
