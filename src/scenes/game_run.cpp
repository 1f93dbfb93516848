// Wiring a run of the game: its opening, then who presses and who watches, then its first scene.
#include "scenes/game_run.h"

#include "match/match_save.h"
#include "menu/main_menu_script.h"
#include "menu/scene_names.h"
#include "runtime/loop.h"

namespace ludo {
namespace {

// Writes the match settings as the menu's buttons would, and names the scene the opening shows.
std::string openingScene(rt::Runtime& runtime, Opening opening) {
  if (opening.continueKept) {
    if (MatchSave::continueSaved(runtime)) return kBoardScene;
    runtime.log().write("No saved match to continue: the menu opens.");
    return kMainMenuScene;
  }
  if (!opening.seats) return kMainMenuScene;
  MainMenuScript::chooseMatch(runtime, *opening.seats,
                              opening.level ? *opening.level : MainMenuScript::storedLevel(runtime.settings()));
  if (opening.resumed) MatchSave::resumeNext(runtime, std::move(*opening.resumed));
  return kBoardScene;
}

}  // namespace

bool startRun(rt::Loop& loop, GameRun run) {
  rt::Runtime& runtime = loop.runtime();
  const std::string first = openingScene(runtime, std::move(run.opening));
  for (const auto& attach : run.attach) attach(runtime);
  return loop.begin(first);
}

}  // namespace ludo
