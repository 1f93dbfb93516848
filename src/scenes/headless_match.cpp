// Setting up a match on the virtual clock.
#include "scenes/headless_match.h"

#include "menu/main_menu_script.h"
#include "scenes/game_scenes.h"

namespace ludo {

std::unique_ptr<rt::HeadlessRuntime> headlessMatch(const HeadlessMatch& match) {
  rt::HeadlessRuntime::Options options;
  options.seed = match.seed;
  options.keepLog = false;
  options.skipIdle = match.skipIdle;
  options.moves = match.moves;
  // The start time goes in with the options, before the runtime exists; without a hand-over the
  // options' own default stands.
  if (match.resumed) options.startTime = match.resumed->clock;
  auto headless = std::make_unique<rt::HeadlessRuntime>(gameScenes(), options);
  headless->audio().setKeepPlays(false);
  rt::Runtime& runtime = headless->runtime();
  // No scene is built yet, so this and the clip setting are in place before startRun builds one.
  MainMenuScript::settings(runtime).keepMatch = false;
  playClipsWithoutSamples(runtime);
  return headless;
}

}  // namespace ludo
