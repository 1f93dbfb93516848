// The game in a window: the backend that gives the loop SDL2's clock, input, drawing and audio.
// Its frames are paced from the real clock (see RealClock), and it draws only when something on
// screen changed or a picture animates, so a game waiting for a press costs next to nothing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/log_file.h"
#include "runtime/loop.h"
#include "runtime/runtime.h"
#include "runtime/settings_store.h"
#include "runtime/sdl/input_mapper.h"
#include "runtime/sdl/overlay.h"
#include "runtime/sdl/painter.h"
#include "runtime/sdl/real_clock.h"
#include "runtime/sdl/scene_renderer.h"
#include "runtime/sdl/sdl_platform.h"
#include "runtime/sdl/text_cache.h"

namespace rt::sdl {

class MixerAudio;

class SdlRuntime final : public Input, public Presenter {
 public:
  struct Options {
    std::optional<std::uint64_t> seed;
    // Empty: the per-user folder SDL gives the game under these two names; with no names, the
    // settings are kept for the run only.
    std::filesystem::path dataDir;
    std::string dataOrganisation;
    std::string dataApplication;
    // Empty: DejaVu Sans.
    std::filesystem::path font;
    // The log file's name in the data folder; empty: no log file.
    std::string logFileName;
    // Called once, as soon as the first frame is on screen.
    std::function<void()> firstFrameShown;
    // Not owned; null: the offline service, which never fills.
    AdService* ads = nullptr;
    // Not owned; null: images show no pictures.
    const PictureArtist* artist = nullptr;
    std::string title;
    // Called after each write of the settings (a browser copies them to lasting storage).
    std::function<void()> settingsSaved;
    // The values the game can store (a line of the file with any other is damage).
    SettingRule settingRule;
    // Every log line on the terminal too, not only in the log file and the problems.
    bool verbose = false;
    // The sound device opens once the first frame is shown; false: only when the host calls
    // startAudio() (a browser lets a page's sound start only from a player's touch or key).
    bool audioAfterFirstFrame = true;
  };

  // Starts SDL (video, audio and events only) and opens the window. When there is no display
  // the runtime is not ok() and error() says why; a missing font or audio device is logged
  // once and the game goes on without it. The audio device is opened after the first frame
  // is drawn, so looking for one never delays the window.
  SdlRuntime(SceneRegistry registry, Options options);
  SdlRuntime(const SdlRuntime&) = delete;
  SdlRuntime& operator=(const SdlRuntime&) = delete;
  ~SdlRuntime() override;

  [[nodiscard]] bool ok() const { return loop_ != nullptr; }
  [[nodiscard]] const std::string& error() const { return error_; }
  [[nodiscard]] Loop& loop() { return *loop_; }
  [[nodiscard]] Runtime& runtime() { return loop_->runtime(); }
  [[nodiscard]] Log& log() { return log_; }
  [[nodiscard]] SDL_Window* window() const { return window_; }

  // Drawn above the scene in the order added; not owned.
  void addOverlay(Overlay* overlay) { overlays_.push_back(overlay); }
  // Keys other than the back key, pressed, in the input step of the next frame.
  void onKey(std::function<void(SDL_Keycode)> handler) { keyHandler_ = std::move(handler); }
  // Runs just before every frame (a player that presses for people hooks in here).
  void beforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }

  // Loads `firstScene` and runs frames until the game or the window asks to quit (a run wired
  // by the game goes through loop() instead: its begin(), then run(), or tick() for a host that
  // calls back on its own schedule, a browser's timer).
  int run(const std::string& firstScene);
  // Forgets a request to quit and shows `scene`: where a program cannot end (a browser tab),
  // quitting leads back to a first screen instead.
  void restart(const std::string& scene);
  // While paused no frame runs and the game's clock stands still, so a match hidden in the
  // background goes on where it was.
  void setPaused(bool paused);

  // When nothing can happen until a waiting routine wakes (no tween, press, contact, scene to
  // load, held back key, per-frame call, animated picture, overlay, advertising or watcher of
  // every frame, and the screen drawn), the time of that wake on now(), infinity when none
  // waits: a host may sleep until then or until input comes. Otherwise none: frames are due at
  // the frame rate.
  [[nodiscard]] std::optional<double> quietUntil() const;
  // Something watches every frame (a player that presses for people on a delay of its own):
  // frames run at the frame rate whatever the scene does.
  void setWatchedEveryFrame(bool watched) { watchedEveryFrame_ = watched; }
  // The runtime's clock, in seconds since the run began.
  [[nodiscard]] double now() const { return clock_.now(); }

  // Draws `script`'s letters in this face from now on (see TextCache::setScriptFont).
  void setScriptFont(Script script, std::filesystem::path regular) {
    if (text_) text_->setScriptFont(script, std::move(regular));
  }

  // For a host whose every task must stay short: before the first frame, in a task of its own,
  // makes what that frame would make as it draws (see SceneRenderer::warm); the first frame is
  // then drawn in `bands` strips, one a frame, and is whole once firstFrameWhole().
  void warmFirstFrame();
  void drawFirstFrameInBands(int bands);
  [[nodiscard]] bool firstFrameWhole() const;
  // The next frame falls due now, not a frame after the last (the strips follow each other so).
  void nextFrameAtOnce() { clock_.dueAtOnce(); }

  // Opens the sound device now, if it waits to be opened; a missing one is said once and the game
  // plays on silently.
  void startAudio();

  // Frames run and frames drawn so far; the benchmark reads them.
  [[nodiscard]] std::int64_t framesRun() const { return loop_->frames(); }

  // What the loop asks of the window: the events of each frame, and showing it.
  [[nodiscard]] bool deliver(Runtime& runtime) override;
  [[nodiscard]] bool ended() const override;
  void present(Runtime& runtime, double now) override;
  [[nodiscard]] std::int64_t framesDrawn() const { return framesDrawn_; }

 private:
  void pumpEvents();
  [[nodiscard]] bool needsDrawing() const;
  // Draws what changed; the areas drawn, in pixels (none when nothing drawn changed).
  std::vector<SDL_Rect> draw(double now);
#ifdef __EMSCRIPTEN__
  // For the browser tests, which read when each frame ran and what it showed: the page's hook
  // Module.ludoFrame, if it has one, is told the game's clock of every frame and the areas it
  // drew (canvas units). It changes nothing.
  void tellPage(double now, const std::vector<SDL_Rect>& drawn) const;
#endif
  void updateGeometry();
  // Draws into the window's own surface when it has one at full resolution; false otherwise.
  bool useWindowSurface();

  // Before the log, whose sink writes into it.
  std::unique_ptr<LogFile> logFile_;
  Log log_;
  std::string error_;
  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  // Drawing into the window's surface: it keeps its pixels, so a frame redraws and sends only
  // what changed.
  bool surfaceMode_ = false;
  // In a browser: the canvas keeps its pixels between frames (its context preserves its
  // drawing buffer), so a frame redraws only what changed there too. Otherwise an accelerated
  // renderer keeps the last frame in a texture (SceneRenderer::drawKept).
  bool canvasKeeps_ = false;
  std::function<void()> firstFrameShown_;
  NoPictures noPictures_;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<SceneRenderer> sceneRenderer_;
  std::unique_ptr<AudioBackend> audio_;
  MixerAudio* mixer_ = nullptr;  // the audio backend until its device is open, or null
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<SdlPlatform> platform_;
  OfflineAds offlineAds_;
  bool offlineAdsOnly_ = true;  // no advertising service but the offline one, which never fills
  RealClock clock_;
  std::unique_ptr<Loop> loop_;

  InputMapper input_;
  std::vector<Overlay*> overlays_;
  bool overlayTookPress_ = false;  // the last press, where any swipe that follows it began
  std::function<void(SDL_Keycode)> keyHandler_;
  std::function<void()> beforeFrame_;

  bool quit_ = false;
  bool foreground_ = true;
  bool dirty_ = true;
  std::uint64_t drawnChanges_ = 0;
  std::uint64_t drawnOverlays_ = 0;
  [[maybe_unused]] int appliedVSync_ = -1;  // not in a browser, which has no swap interval
  bool watchedEveryFrame_ = false;
  bool audioAfterFirstFrame_ = true;
  std::int64_t framesDrawn_ = 0;
};

}  // namespace rt::sdl
