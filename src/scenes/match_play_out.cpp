// Playing the rest of a match out in a headless runtime of its own.
#include "scenes/match_play_out.h"

#include <cmath>

#include "match/game_script.h"
#include "match/match_save.h"
#include "menu/main_menu_script.h"
#include "menu/scene_names.h"
#include "runtime/headless/headless_runtime.h"
#include "scenes/game_scenes.h"

namespace ludo {

std::optional<std::vector<std::string>> playOutMatch(const MatchRecord& record, double maxGameSeconds) {
  rt::HeadlessRuntime::Options options;
  options.keepLog = false;
  options.skipIdle = true;
  // The clock stands where the saved match's did, so every wait ends at the same time.
  options.startFrame = std::llround(record.clock / rt::HeadlessRuntime::kFrame);
  rt::HeadlessRuntime headless(gameScenes(), options);
  headless.audio().setKeepPlays(false);
  rt::Runtime& runtime = headless.runtime();
  // Its store is in memory: the player's level and kept match are neither read nor written.
  MainMenuScript::chooseMatch(runtime, record.seats, record.level);
  MainMenuScript::settings(runtime).keepMatch = false;
  MatchSave::resumeNext(runtime, record);
  playClipsWithoutSamples(runtime);
  if (!headless.load(kBoardScene) || !runtime.scene()) return std::nullopt;
  GameScript* game = runtime.scene()->findBehaviour<GameScript>();
  if (!game) return std::nullopt;
  const auto over = [game] { return game->playerTurn == "NONE"; };
  if (!headless.runUntil(over, maxGameSeconds)) return std::nullopt;
  return game->winnersList;
}

}  // namespace ludo
