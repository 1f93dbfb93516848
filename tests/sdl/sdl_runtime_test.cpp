// The windowed runtime on SDL's dummy video driver, driven by real SDL events: a click lands on
// what is drawn under it, a drag across the rules turns their page, the back key is held while
// down, other keys reach the key handler once per press, and a menu waiting for a press is not
// drawn again and again.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menu/main_menu_script.h"
#include "menu/rules_pages.h"
#include "menu/scene_names.h"
#include "runtime/sdl/sdl_runtime.h"
#include "scenes/game_scenes.h"

namespace {

class SdlRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    dataDir_ = std::filesystem::temp_directory_path() / ("ludo-sdl-runtime-" + std::to_string(getpid()));
    rt::sdl::SdlRuntime::Options options;
    options.seed = 1;
    options.dataDir = dataDir_;
    options.artist = &ludo::gameArtist();
    sdl_.emplace(ludo::gameScenes(), options);
    ASSERT_TRUE(sdl_->ok()) << sdl_->error();
  }
  void TearDown() override {
    sdl_.reset();
    std::filesystem::remove_all(dataDir_);
  }

  // Runs `scene`, calling `step` before each frame with the frame's number, until it returns
  // false; then the window is closed as a player would close it.
  void run(const std::string& scene, std::function<bool(int)> step) {
    int frame = 0;
    sdl_->beforeFrame([&] {
      if (frame >= 0 && !step(++frame)) {
        frame = -1;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      }
    });
    EXPECT_EQ(sdl_->run(scene), 0);
  }

  // The window point over a canvas point, through the same letterboxing the runtime uses.
  SDL_Point windowPoint(rt::Vec3 canvas) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(sdl_->window(), &ww, &wh);
    const auto view = rt::sdl::CanvasView::fit(ww, wh);
    const auto p = view.toPixels({canvas.x, canvas.y});
    return SDL_Point{static_cast<int>(p.x), static_cast<int>(p.y)};
  }

  void click(rt::Vec3 canvas) { drag(canvas, canvas); }

  // The left button down at one canvas point and up at another, at once: a drag as quick as any.
  void drag(rt::Vec3 from, rt::Vec3 to) {
    for (const auto& [type, at] : {std::pair{SDL_MOUSEBUTTONDOWN, from}, std::pair{SDL_MOUSEBUTTONUP, to}}) {
      const SDL_Point p = windowPoint(at);
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.windowID = SDL_GetWindowID(sdl_->window());
      e.button.x = p.x;
      e.button.y = p.y;
      SDL_PushEvent(&e);
    }
  }

  void key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.windowID = SDL_GetWindowID(sdl_->window());
    SDL_PushEvent(&e);
  }

  rt::Scene& scene() { return *sdl_->runtime().scene(); }

  std::filesystem::path dataDir_;
  std::optional<rt::sdl::SdlRuntime> sdl_;
};

TEST_F(SdlRuntimeTest, AClickPressesWhatIsDrawnUnderIt) {
  bool opened = false;
  run(ludo::kMainMenuScene, [&](int frame) {
    if (frame == 3) click(scene().find("VS Computer Button")->position());
    if (frame == 6) opened = scene().find("aiPlayerSelectionContainer")->activeSelf();
    return frame < 6;
  });
  EXPECT_TRUE(opened);
}

TEST_F(SdlRuntimeTest, ADragAcrossTheRulesTurnsThePageAndAShortOneStillTaps) {
  std::vector<std::size_t> pages;
  auto page = [&] { return scene().findBehaviour<ludo::RulesPages>()->page(); };
  run(ludo::kRulesScene, [&](int frame) {
    // Over the page's picture, where nothing takes a press.
    if (frame == 3) drag({560, 500, 0}, {260, 520, 0});
    if (frame == 6) {
      pages.push_back(page());
      drag({260, 500, 0}, {560, 500, 0});
    }
    if (frame == 9) {
      pages.push_back(page());
      const rt::Vec3 next = scene().find("Next Button")->position();
      drag(next, {next.x - 30, next.y + 10, 0});
    }
    if (frame == 12) pages.push_back(page());
    return frame < 12;
  });
  EXPECT_EQ(pages, (std::vector<std::size_t>{1, 0, 1}));
}

TEST_F(SdlRuntimeTest, AfterAResizeClicksStillLandOnWhatIsDrawn) {
  bool opened = false;
  std::int64_t drawnBefore = 0;
  run(ludo::kMainMenuScene, [&](int frame) {
    if (frame == 2) {
      drawnBefore = sdl_->framesDrawn();
      SDL_SetWindowSize(sdl_->window(), 500, 600);  // wider than the canvas: bars left and right
    }
    if (frame == 5) click(scene().find("VS Friends Button")->position());
    if (frame == 8) opened = scene().find("friendsPlayerSelectionContainer")->activeSelf();
    return frame < 8;
  });
  EXPECT_TRUE(opened);
  EXPECT_GT(sdl_->framesDrawn(), drawnBefore) << "a new size is drawn anew";
}

TEST_F(SdlRuntimeTest, AMenuWaitingForAPressIsDrawnOnlyWhenItChanges) {
  std::int64_t drawnWhileWaiting = -1;
  run(ludo::kMainMenuScene, [&](int frame) {
    if (frame == 5) drawnWhileWaiting = sdl_->framesDrawn();
    if (frame == 35) drawnWhileWaiting = sdl_->framesDrawn() - drawnWhileWaiting;
    return frame < 35;
  });
  EXPECT_EQ(drawnWhileWaiting, 0) << "thirty frames of waiting drew the same picture again";
  EXPECT_GE(sdl_->framesDrawn(), 1);
  EXPECT_GE(sdl_->framesRun(), 35);
}

TEST_F(SdlRuntimeTest, TheBackKeyIsHeldWhileDownAndOtherKeysGoToTheKeyHandler) {
  ludo::MainMenuScript::settings(sdl_->runtime()).howManyPlayers = 2;
  std::vector<SDL_Keycode> keys;
  sdl_->onKey([&](SDL_Keycode k) { keys.push_back(k); });
  bool confirmShown = false, heldAfterRelease = true;
  run(ludo::kBoardScene, [&](int frame) {
    if (frame == 3) {
      key(SDL_KEYDOWN, SDLK_ESCAPE);
      key(SDL_KEYDOWN, SDLK_SPACE);
    }
    if (frame == 5) {
      confirmShown = scene().find("ConfirmScreen")->activeSelf();
      key(SDL_KEYUP, SDLK_ESCAPE);
    }
    if (frame == 7) heldAfterRelease = sdl_->runtime().backKeyHeld();
    return frame < 7;
  });
  EXPECT_TRUE(confirmShown) << "a held back key opens the exit confirmation";
  EXPECT_FALSE(heldAfterRelease);
  EXPECT_EQ(keys, std::vector<SDL_Keycode>{SDLK_SPACE}) << "the back key is not a key command";
}

// A host may sleep while the runtime says nothing is due: whatever it said must hold, and a screen
// waiting for a tap (the menu; the board at a person's roll) must say so.
TEST_F(SdlRuntimeTest, WhileNothingIsDueNothingChanges) {
  for (const char* name : {ludo::kMainMenuScene, ludo::kBoardScene}) {
    SCOPED_TRACE(name);
    ludo::MainMenuScript::settings(sdl_->runtime()).howManyPlayers = 2;
    int quietFrames = 0;
    std::optional<double> until;
    std::uint64_t changes = 0;
    std::int64_t drawn = 0;
    run(name, [&](int frame) {
      if (until && sdl_->now() < *until) {
        ++quietFrames;
        EXPECT_EQ(scene().changes(), changes) << "frame " << frame;
        EXPECT_EQ(sdl_->framesDrawn(), drawn) << "frame " << frame;
      } else {
        until = sdl_->quietUntil();
        changes = scene().changes();
        drawn = sdl_->framesDrawn();
      }
      return frame < 45;
    });
    EXPECT_GE(quietFrames, 20) << "a screen waiting for a tap has nothing due";
    sdl_->restart(ludo::kMainMenuScene);
  }
}

// Nothing is quiet for a host while something watches every frame.
TEST_F(SdlRuntimeTest, AWatcherOfEveryFrameKeepsFramesDue) {
  sdl_->setWatchedEveryFrame(true);
  bool everQuiet = false;
  run(ludo::kMainMenuScene, [&](int frame) {
    everQuiet = everQuiet || sdl_->quietUntil().has_value();
    return frame < 20;
  });
  EXPECT_FALSE(everQuiet);
}

}  // namespace
