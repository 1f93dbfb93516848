// The registry of the game's scenes.
#include "scenes/game_scenes.h"

#include "scenes/game_artist.h"

namespace ludo {

const rt::PictureArtist& gameArtist() {
  static const GameArtist artist;
  return artist;
}

rt::SceneRegistry gameScenes() {
  rt::SceneRegistry registry;
  registry.add(kMainMenuScene, buildMainMenu);
  registry.add(kBoardScene, buildBoard);
  return registry;
}

}  // namespace ludo
