// `ludo` in a browser tab: the options come from the page's address, frames run on the
// browser's animation frames, and the page (web/shell.js) reports when it is hidden, when the
// history's back step was taken and when the browser's storage is ready.
#include <SDL.h>
#include <SDL_mixer.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "app/launch.h"
#include "runtime/house_ads.h"
#include "runtime/language.h"
#include "runtime/scene.h"
#include "runtime/sdl/house_ad_overlay.h"
#include "runtime/sdl/sdl_runtime.h"
#include "scenes/game_scenes.h"
#include "scenes/keyboard_control.h"
#include "players/run_players.h"
#include "web/page_language.h"
#include "web/turn_log.h"
#include "web/url_options.h"

namespace {

// SDL's audio mixes silence on the page's thread all the time; after a while with nothing to play
// the browser's audio is suspended, and resumed as soon as something plays (a few milliseconds
// late, never cut).
class AudioRest {
 public:
  // Looks once a frame; the time (of emscripten_get_now) it next needs a frame to look: now while a
  // sound plays, infinity once the audio rests.
  double look();

 private:
  double lastSound_ = 0;
  bool resting_ = false;
};

// Everything the page keeps between animation frames. main() returns to the browser at once,
// so none of it lives on main's stack, and it is never destroyed: a tab has no exit.
struct Game {
  ludo::UrlOptions url;
  std::size_t startStep = 0;  // the next step of kStart; all done once it is their count
  ludo::TurnLog turns;
  std::unique_ptr<rt::HouseAds> house;
  std::unique_ptr<rt::sdl::HouseAdOverlay> overlay;
  std::unique_ptr<ludo::RunPlayers> players;
  std::unique_ptr<rt::sdl::SdlRuntime> sdl;
  std::unique_ptr<ludo::PageLanguage> language;
  bool ended = false;
  bool hidden = false;
  bool sleeping = false;  // the loop is paused until a due time or input (see sleepWhileQuiet)
  bool shown = false;     // the first frame is whole on the canvas, which the page then shows
  AudioRest audio;
  std::string where;  // the last answer of ludo_where, which the page reads after the call
};

Game* game = nullptr;


// The game's lines go to the console as lines, not as stderr's warnings.
void toConsole(void*, int, SDL_LogPriority priority, const char* message) {
  if (priority >= SDL_LOG_PRIORITY_ERROR)
    EM_ASM({ console.error(UTF8ToString($0)); }, message);
  else
    EM_ASM({ console.log(UTF8ToString($0)); }, message);
}

// Copies the settings folder to the browser's lasting storage; the page reports a failure once.
void syncStorage() {
  EM_ASM({
    if (Module.ludoSyncStorage) Module.ludoSyncStorage();
  });
}

// The loop's own schedule: a timeout a frame of the game's target rate. SDL sets the swap interval
// of each renderer it makes, and in a browser that reschedules the loop (0: timeouts as fast as
// they come), so it is put back after each frame.
void keepTiming(double framePeriod) {
  const int ms = static_cast<int>(framePeriod * 1000.0);
  int mode = 0, value = 0;
  emscripten_get_main_loop_timing(&mode, &value);
  if (mode != EM_TIMING_SETTIMEOUT || value != ms) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, ms);
}

double AudioRest::look() {
  constexpr double kQuietMs = 2000;
  const double now = emscripten_get_now();
  if (Mix_Playing(-1) > 0) {
    lastSound_ = now;
    if (resting_) {
      resting_ = false;
      EM_ASM({ Module.ludoWakeAudio(); });
    }
    return now;
  }
  if (resting_) return std::numeric_limits<double>::infinity();
  if (now - lastSound_ > kQuietMs) {
    resting_ = EM_ASM_INT({ return Module.ludoRestAudio(); }) != 0;
    if (!resting_) lastSound_ = now;  // no running audio yet: look again later
  }
  return resting_ ? std::numeric_limits<double>::infinity() : lastSound_ + kQuietMs + 1;
}

// When nothing is due for a while (the menu waiting for a tap, a person's roll awaited), the loop
// is paused instead of waking thirty times a second: the page sets a timer for the next due time
// and any input wakes it sooner (see ludo_wake).
void sleepWhileQuiet(double audioDueMs) {
  constexpr double kWorthSleepingMs = 70;  // two frames and a bit: shorter waits keep the loop
  const std::optional<double> due = game->sdl->quietUntil();
  if (!due) return;
  const double nowMs = emscripten_get_now();
  const double dueMs = std::min(audioDueMs, nowMs + (*due - game->sdl->now()) * 1000.0);
  if (dueMs - nowMs < kWorthSleepingMs) return;
  game->sleeping = true;
  emscripten_pause_main_loop();
  EM_ASM({ Module.ludoSleep($0); }, std::isfinite(dueMs) ? dueMs - nowMs : -1.0);
}

bool startStep();

void frame() {
  if (!game) return;
  if (startStep()) return;
  // Until the first frame is whole its strips follow each other at once.
  keepTiming(game->shown ? game->sdl->runtime().framePeriod() : 0);
  const std::int64_t drawnBefore = game->sdl->framesDrawn();
  const bool goesOn = game->sdl->loop().tick();
  if (!game->shown && game->sdl->framesDrawn() > drawnBefore) {
    // A software GPU draws when something waits for its pixels (a finish() does not wait for
    // it): one pixel read makes each strip be drawn within its own frame's task, not all of them
    // at once when the canvas is shown.
    EM_ASM({
      if (typeof GLctx == "object" && GLctx) GLctx.readPixels(0, 0, 1, 1, GLctx.RGBA, GLctx.UNSIGNED_BYTE, new Uint8Array(4));
    });
    if (game->sdl->firstFrameWhole()) {
      game->shown = true;
      EM_ASM({ Module.ludoFirstFrame(); });
    } else {
      game->sdl->nextFrameAtOnce();
    }
  }
  const double audioDueMs = game->audio.look();
  if (goesOn) {
    sleepWhileQuiet(audioDueMs);
    return;
  }
  // A page cannot end its program: the page says the game has ended and offers to start it again.
  game->ended = true;
  emscripten_pause_main_loop();
  EM_ASM({
    if (Module.ludoEnded) Module.ludoEnded();
  });
}

// A script's string result, empty when it has none.
std::string pageValue(const char* script) {
  const char* value = emscripten_run_script_string(script);
  return value ? value : "";
}

}  // namespace

extern "C" {

// The page was hidden or shown again.
EMSCRIPTEN_KEEPALIVE void ludo_set_hidden(int hidden) {
  if (!game || !game->sdl) return;
  game->hidden = hidden != 0;
  game->sdl->setPaused(game->hidden);
  if (game->hidden) {
    emscripten_pause_main_loop();
    return;
  }
  game->sleeping = false;
  EM_ASM({ Module.ludoSleep(-1); });
  if (!game->ended) emscripten_resume_main_loop();
}

// Input came, or the time the sleeping loop waited for: the loop runs again (and sleeps again
// once nothing is due).
EMSCRIPTEN_KEEPALIVE void ludo_wake() {
  if (!game || !game->sdl || !game->sleeping) return;
  game->sleeping = false;
  EM_ASM({ Module.ludoSleep(-1); });
  if (!game->hidden && !game->ended) emscripten_resume_main_loop();
}

// The player's first touch or key (the page's call, from within that event, where a browser lets
// sound start): the sound device opens, so that the first screen never waits for it.
EMSCRIPTEN_KEEPALIVE void ludo_start_audio() {
  if (game && game->sdl) game->sdl->startAudio();
}

// Frames run so far (tests read whether the loop sleeps).
EMSCRIPTEN_KEEPALIVE double ludo_frames_run() {
  return game && game->sdl ? static_cast<double>(game->sdl->framesRun()) : 0;
}

// The history's back step: the device's back key, pressed and released.
EMSCRIPTEN_KEEPALIVE void ludo_back() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_AC_BACK;
  event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&event);
  event.type = SDL_KEYUP;
  SDL_PushEvent(&event);
  ludo_wake();
}

// A tap on the page's "play again" after the game ended: the menu, as on a fresh start.
EMSCRIPTEN_KEEPALIVE void ludo_play_again() {
  if (!game || !game->sdl || !game->ended) return;
  game->ended = false;
  game->sleeping = false;
  game->sdl->restart(ludo::kMainMenuScene);
  emscripten_resume_main_loop();
}

// The page fetched a language's files, or could not (`problem`): see PageLanguage::fetched.
EMSCRIPTEN_KEEPALIVE void ludo_language_fetched(const char* code, const char* problem) {
  if (!game || !game->language) return;
  game->language->fetched(code, problem);
  ludo_wake();
}

// Where a shown object of the scene is, as "x y" in canvas units, or "" when there is none: the
// browser tests tap buttons by their names, wherever the layout puts them.
EMSCRIPTEN_KEEPALIVE const char* ludo_where(const char* name) {
  if (!game) return "";
  game->where.clear();
  const rt::Scene* scene = game->sdl ? game->sdl->runtime().scene() : nullptr;
  if (const rt::SceneObject* object = scene ? scene->find(name) : nullptr; object && object->activeInHierarchy()) {
    const rt::Vec3 p = object->position();
    game->where = std::to_string(p.x) + " " + std::to_string(p.y);
  }
  return game->where.c_str();
}

}  // extern "C"

namespace {

// The start, one step per turn of the loop, each a short task: the page stays free to answer a
// touch between them, and the first frame's own task only draws. False when the game cannot
// start (said in the console).
bool openRuntime() {
  const ludo::LaunchOptions& o = game->url.options;
  if (o.houseAds) game->house = std::make_unique<rt::HouseAds>();
  rt::sdl::SdlRuntime::Options options;
  ludo::setGameOptions(options);
  options.seed = o.seed;
  options.ads = game->house.get();
  options.settingsSaved = syncStorage;
  // The page's console is a browser's terminal.
  options.verbose = true;
  options.audioAfterFirstFrame = false;
  game->sdl = std::make_unique<rt::sdl::SdlRuntime>(ludo::gameScenes(), options);
  if (!game->sdl->ok()) {
    SDL_Log("The game cannot start: %s.", game->sdl->error().c_str());
    return false;
  }
  if (!game->url.error.empty()) SDL_Log("Address options ignored: %s. Opening the menu.", game->url.error.c_str());
  if (const std::string problem = pageValue("Module.ludoStorageProblem || ''"); !problem.empty())
    SDL_Log("Browser storage cannot be opened (%s): the level is kept for this visit only.", problem.c_str());
  game->language = std::make_unique<ludo::PageLanguage>(*game->sdl);
  game->language->start(o.language);
  return true;
}

bool openFirstScene() {
  rt::sdl::SdlRuntime& sdl = *game->sdl;
  const ludo::LaunchOptions& o = game->url.options;
  if (game->house) {
    game->overlay = ludo::houseAdOverlay(*game->house, rt::language(sdl.runtime()));
    sdl.addOverlay(game->overlay.get());
  }
  // The live region of the page, read by screen readers.
  game->turns.announce = [](const std::string& sentence) {
    EM_ASM({ Module.ludoAnnounce(UTF8ToString($0)); }, sentence.c_str());
  };
  game->players = std::make_unique<ludo::RunPlayers>(ludo::runPlayers(o, true));
  sdl.onKey([](SDL_Keycode key) {
    if (const auto k = ludo::keyboardKey(key)) game->players->key(*k);
  });
  // The automatic player presses after delays of its own, looked at every frame.
  sdl.setWatchedEveryFrame(game->players->autoplays());
  return ludo::startRun(sdl.loop(), {ludo::opening(o), {ludo::attaching(game->turns), ludo::attaching(*game->players)}});
}

// The first frame in strips: on a phone-sized canvas a software GPU takes longer than a short
// task to draw it whole (measured in headless Chromium: five strips keep each under 50 ms).
constexpr int kFirstFrameBands = 5;

bool warmFirstFrame() {
  game->sdl->warmFirstFrame();
  game->sdl->drawFirstFrameInBands(kFirstFrameBands);
  return true;
}

constexpr bool (*kStart[])() = {openRuntime, openFirstScene, warmFirstFrame};

// Runs the next step of the start, if one is left: true when it ran one. A step that fails ends
// the loop.
bool startStep() {
  if (game->startStep == std::size(kStart)) return false;
  if (!kStart[game->startStep++]()) {
    game->startStep = std::size(kStart);
    emscripten_cancel_main_loop();
  }
  return true;
}

}  // namespace

int main() {
  SDL_LogSetOutputFunction(toConsole, nullptr);
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  game = new Game;
  game->url = ludo::parseUrlOptions(pageValue("window.location.search"));
  // The start's steps follow each other on timeouts, as fast as the browser allows, and never
  // share a task with the browser's drawing of the page; frames then run at the game's rate.
  emscripten_set_main_loop(frame, 1000, 0);
  emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 0);
  return 0;
}
