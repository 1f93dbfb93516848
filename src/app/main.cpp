// `ludo`: the game in a window, a screenshot drawn without one, `ludo simulate` or `ludo icon`.
#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "app/command_line.h"
#include "app/icon.h"
#include "app/launch.h"
#include "app/system_languages.h"
#include "menu/language_files.h"
#include "runtime/headless/headless_runtime.h"
#include "runtime/house_ads.h"
#include "runtime/sdl/house_ad_overlay.h"
#include "runtime/sdl/screenshot.h"
#include "runtime/sdl/sdl_runtime.h"
#include "scenes/game_scenes.h"
#include "scenes/keyboard_control.h"
#include "scenes/sound_clips.h"
#include "app/simulate_main.h"

namespace {

// For the cost benchmark, which compares the moment the first frame is on screen with an empty
// window's, on the clock that every process shares.
void reportFirstFrame() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  std::fprintf(stderr, "first-frame-monotonic-ns %lld\n",
               static_cast<long long>(ts.tv_sec) * 1000000000LL + static_cast<long long>(ts.tv_nsec));
  std::fflush(stderr);
}

// Picks one of four ways to run from the arguments and turns the outcome into the exit code. The
// first word may hand over to the simulator or the icon; otherwise the parsed options lead to a
// screenshot or a window. Both of these choose their first scene the same way and can have the
// automatic player and the house advertisements attached. The advertisements object belongs to
// run(), and the others borrow it. main() catches what is thrown and checks standard output last.
void toSdlLog(std::string_view line) { SDL_Log("%.*s", static_cast<int>(line.size()), line.data()); }

int runScreenshot(const ludo::LaunchOptions& o, rt::HouseAds* house) {
  std::unique_ptr<rt::sdl::HouseAdOverlay> overlay;
  rt::HeadlessRuntime::Options options;
  options.seed = o.seed;
  options.dataDir = o.dataDir;
  options.settingRule = ludo::storableSetting;
  options.keepLog = true;
  options.ads = house;
  rt::HeadlessRuntime headless(ludo::gameScenes(), options);
  // Lines written while the runtime was built (a broken settings file) come out first.
  for (const std::string& line : headless.log().lines()) toSdlLog(line);
  headless.log().clear();
  headless.log().setKeepLines(false);
  headless.log().addSink(toSdlLog, o.verbose);

  ludo::setUpLanguage(headless.runtime(), o.language, ludo::systemLanguages(), ludo::catalogueFolder());
  // No keys reach a run without a window.
  ludo::RunPlayers players(ludo::runPlayers(o, false));
  if (!ludo::startRun(headless.loop(), {ludo::opening(o), {ludo::attaching(players)}})) return 1;
  headless.runFor(o.after);
  for (const std::string& name : o.presses) {
    rt::SceneObject* target = headless.runtime().scene() ? headless.runtime().scene()->find(name) : nullptr;
    if (!target) {
      std::cerr << "ludo: --press " << name << ": the screen shows no object of that name.\n";
      return 2;
    }
    headless.press(*target);
    headless.step();
  }

  rt::sdl::ScreenshotRequest request;
  request.file = o.screenshot;
  request.font = o.font;
  request.artist = &ludo::gameArtist();
  if (house) {
    overlay = ludo::houseAdOverlay(*house, rt::language(headless.runtime()));
    request.overlays.push_back(overlay.get());
  }
  return rt::sdl::saveScreenshot(headless.runtime().scene(), headless.time(), request, headless.log()) ? 0 : 1;
}

int runWindow(const ludo::LaunchOptions& o, rt::HouseAds* house) {
  // Declared before the runtime, which holds their listeners, so they outlive it.
  ludo::RunPlayers players(ludo::runPlayers(o, true));
  std::unique_ptr<rt::sdl::HouseAdOverlay> overlay;

  rt::sdl::SdlRuntime::Options options;
  options.seed = o.seed;
  options.dataDir = o.dataDir;
  options.font = o.font;
  options.ads = house;
  options.verbose = o.verbose;
  if (std::getenv("LUDO_REPORT_FIRST_FRAME")) options.firstFrameShown = reportFirstFrame;
  ludo::setGameOptions(options);
  // The clips take a while to make and the window does not need them: make them meanwhile, on a
  // thread of their own where one can be had.
  std::thread clipMaker;
  std::string noThread;
  try {
    clipMaker = std::thread(ludo::prepareClips);
  } catch (const std::system_error& e) {
    noThread = e.what();
  }
  rt::sdl::SdlRuntime sdl(ludo::gameScenes(), options);
  if (clipMaker.joinable()) clipMaker.join();
  if (!noThread.empty() && sdl.ok()) {
    sdl.runtime().log().write("No thread for the sound clips (" + noThread + "): they are made before the game starts.");
    ludo::prepareClips();
  }
  if (!sdl.ok()) {
    std::cerr << "ludo: " << sdl.error() << ".\n"
              << "  Run it on a desktop (with DISPLAY or WAYLAND_DISPLAY set) or under xvfb-run,\n"
              << "  or draw without a window: ludo --screenshot FILE.png --after SECONDS\n";
    return 1;
  }
  ludo::setUpLanguage(sdl.runtime(), o.language, ludo::systemLanguages(), ludo::catalogueFolder());
  if (house) {
    overlay = ludo::houseAdOverlay(*house, rt::language(sdl.runtime()));
    sdl.addOverlay(overlay.get());
  }
  sdl.onKey([&players](SDL_Keycode key) {
    if (const auto k = ludo::keyboardKey(key)) players.key(*k);
  });
  if (!ludo::startRun(sdl.loop(), {ludo::opening(o), {ludo::attaching(players)}})) return 1;
  sdl.loop().run();
  return 0;
}

int run(int argc, char** argv) {
  // Only the first argument is tested: ludo simulate --help goes to the simulator, while ludo
  // --verbose simulate reaches the option parser, which takes no bare words and refuses it.
  if (argc > 1 && std::string_view(argv[1]) == "simulate") return ludo::simulateMain(argc, argv);
  if (argc > 1 && std::string_view(argv[1]) == "icon") return ludo::iconMain(argc, argv, std::cout, std::cerr);
  const ludo::ParsedCommandLine parsed = ludo::parseCommandLine(argc, argv, std::cout, std::cerr);
  if (!parsed.options) return parsed.exitCode;
  const ludo::LaunchOptions& o = *parsed.options;
  // Owned here so that it outlives the runtime and the overlay that are given it by pointer or
  // reference; null means no house advertisements.
  std::unique_ptr<rt::HouseAds> house = o.houseAds ? std::make_unique<rt::HouseAds>() : nullptr;
  if (!o.screenshot.empty()) return runScreenshot(o, house.get());
  return runWindow(o, house.get());
}

// What was printed (help, version, a summary) may still wait in a buffer: a full disk or a
// closed pipe shows only now.
bool standardOutputWritten() {
  // Cleared so that an errno left by earlier calls is not reported as the reason.
  errno = 0;
  std::cout.flush();
  // A failure can show in three places: the state of std::cout, the flush of stdio's buffer, and
  // stdout's error flag, which remembers an earlier failed write.
  if (std::cout && std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  std::cerr << "ludo: cannot write to standard output: " << (errno != 0 ? std::strerror(errno) : "write error") << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Starts as failure, so the handlers below need only report: an exception leaves it at 1.
  int code = 1;
  try {
    code = run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "ludo: stopped: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "ludo: stopped by an unexpected error\n";
  }
  // A failure has been reported already, whatever it did to standard output.
  if (code == 0 && !standardOutputWritten()) code = 1;
  return code;
}
