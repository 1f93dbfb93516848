// The registry of the game's scenes.
#include "scenes/game_scenes.h"

#include "runtime/runtime.h"
#include "scenes/game_artist.h"
#include "scenes/scene_assets.h"

namespace ludo {

// Built on the first call, then shared by every caller.
const rt::PictureArtist& gameArtist() {
  static const GameArtist artist;
  return artist;
}

rt::SceneRegistry gameScenes() {
  rt::SceneRegistry registry;
  // The lambda leaves the menu's levels at their default; buildMainMenu itself takes two
  // parameters, and a function pointer drops default arguments.
  registry.add(kMainMenuScene, [](rt::Scene& scene) { buildMainMenu(scene); });
  registry.add(kBoardScene, buildBoard);
  registry.add(kRecordScene, buildRecord);
  registry.add(kRulesScene, buildRules);
  return registry;
}

void playClipsWithoutSamples(rt::Runtime& runtime) { runtime.context<assets::ClipSamples>().given = false; }

}  // namespace ludo
