// Window, frame loop and services of the windowed game.
#include "runtime/sdl/sdl_runtime.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/sdl/mixer_audio.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace rt::sdl {
namespace {

std::uint64_t overlaysVersion(const std::vector<Overlay*>& overlays) {
  std::uint64_t v = 0;
  for (const Overlay* o : overlays) v = v * 1000003u + o->version();
  return v;
}

constexpr int kCanvasW = static_cast<int>(kCanvasWidth), kCanvasH = static_cast<int>(kCanvasHeight);

// The largest window of the canvas's shape that fits the screen, leaving room for panels.
void initialWindowSize(int& w, int& h) {
  w = kCanvasW;
  h = kCanvasH;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
  const double fit = std::min(1.0, std::min(usable.h * 0.94 / kCanvasH, usable.w * 0.94 / kCanvasW));
  w = std::max(kCanvasW * 3 / 8, static_cast<int>(kCanvasW * fit));
  h = std::max(kCanvasH * 3 / 8, static_cast<int>(kCanvasH * fit));
}

// Tells after each write, so a copy can be taken at once rather than on a timer.
class NotifyingStore final : public SettingsStore {
 public:
  NotifyingStore(std::unique_ptr<SettingsStore> store, std::function<void()> saved)
      : store_(std::move(store)), saved_(std::move(saved)) {}
  [[nodiscard]] bool hasKey(std::string_view key) const override { return store_->hasKey(key); }
  [[nodiscard]] std::optional<std::string> getString(std::string_view key) const override {
    return store_->getString(key);
  }
  void setString(std::string_view key, std::string_view value) override {
    if (store_->getString(key) == value) return;
    store_->setString(key, value);
    saved_();
  }
  [[nodiscard]] Document readDocument(std::string_view name, std::size_t maxBytes) const override {
    return store_->readDocument(name, maxBytes);
  }
  bool writeDocument(std::string_view name, std::string_view text) override {
    const bool written = store_->writeDocument(name, text);
    saved_();
    return written;
  }
  void removeDocument(std::string_view name) override {
    store_->removeDocument(name);
    saved_();
  }
  std::optional<std::string> keepDocumentAside(std::string_view name) override {
    auto kept = store_->keepDocumentAside(name);
    saved_();
    return kept;
  }

 private:
  std::unique_ptr<SettingsStore> store_;
  std::function<void()> saved_;
};

}  // namespace

SdlRuntime::SdlRuntime(SceneRegistry registry, Options options)
    : firstFrameShown_(std::move(options.firstFrameShown)), audioAfterFirstFrame_(options.audioAfterFirstFrame) {
  log_.setKeepLines(false);
  // The data folder is found first, so the log file has every line of the run.
  std::filesystem::path folder = options.dataDir;
  std::string noFolder, ignored;
  if (folder.empty() && !options.dataApplication.empty()) {
    // SDL would take a relative XDG_DATA_HOME from the current folder, wherever the game was
    // started; the XDG rules say such a value is to be ignored, which leaves ~/.local/share.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && *xdg != '/') {
      ignored = "XDG_DATA_HOME (" + std::string(xdg) + ") is not an absolute path, so it is ignored.";
      ::unsetenv("XDG_DATA_HOME");
    }
    if (char* pref = SDL_GetPrefPath(options.dataOrganisation.c_str(), options.dataApplication.c_str())) {
      folder = pref;
      SDL_free(pref);
    } else {
      noFolder = SDL_GetError();
    }
  } else if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
  }
  if (!folder.empty() && !options.logFileName.empty()) {
    logFile_ = std::make_unique<LogFile>(folder, options.logFileName);
    if (logFile_->open())
      log_.addSink([file = logFile_.get()](std::string_view line) { file->write(line); });
  }
  // The terminal hears the game's own lines only when asked; problems it always hears.
  log_.addSink([](std::string_view line) { SDL_Log("%.*s", static_cast<int>(line.size()), line.data()); },
               options.verbose);
  if (logFile_ && !logFile_->open())
    log_.write("No log file: " + logFile_->path().string() + " cannot be written (" + logFile_->problem() +
               "); the game goes on without it.");
  if (!ignored.empty()) log_.write(ignored);
  if (!noFolder.empty()) log_.write("No folder for settings (" + noFolder + "): the level is kept for this run only.");

  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Touches arrive as mouse events and mouse events never as touches: one press per tap.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The window's surface is the system's own framebuffer, not a texture of a GL renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Joysticks and the rest are left out: enumerating them can take seconds.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("no display to open a window on (") + SDL_GetError() + ")";
    return;
  }
  sdlStarted_ = true;
  // Without a display SDL falls back to drawing into memory; a player would see nothing, so
  // that counts as no display unless the driver was asked for by name (tests do).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if ((driver == "offscreen" || driver == "dummy") && (!asked || driver != asked)) {
    error_ = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset or unreachable)";
    return;
  }

  int w = kCanvasW, h = kCanvasH;
  initialWindowSize(w, h);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error_ = std::string("the window could not be opened (") + SDL_GetError() + ")";
    return;
  }
  SDL_SetWindowMinimumSize(window_, kCanvasW / 4, kCanvasH / 4);
  if (!useWindowSurface()) {
#ifdef __EMSCRIPTEN__
    // A browser clears its canvas after every frame unless the context is asked to keep it;
    // kept, a frame draws only what changed, as into a window's surface. (The context is made
    // by emscripten's EGL from these attributes.)
    EM_ASM({
      if (typeof EGL == "object" && EGL.contextAttributes) EGL.contextAttributes.preserveDrawingBuffer = true;
    });
#endif
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
      log_.write(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software.");
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!renderer_) {
    error_ = std::string("nothing can draw into the window (") + SDL_GetError() + ")";
    return;
  }
#ifdef __EMSCRIPTEN__
  // Whether it was: the context emscripten made current tells.
  const int keeps = EM_ASM_INT(
      { return typeof GLctx == "object" && GLctx && GLctx.getContextAttributes().preserveDrawingBuffer ? 1 : 0; });
  canvasKeeps_ = !surfaceMode_ && keeps != 0;
#endif
  painter_ = std::make_unique<Painter>(renderer_);
  text_ = std::make_unique<TextCache>(renderer_, findFont(options.font, log_), log_);
  sceneRenderer_ = std::make_unique<SceneRenderer>(*text_, log_, options.artist ? *options.artist : noPictures_);
  updateGeometry();

  // The device is opened once the first frame is on screen (see run()).
  auto mixer = MixerAudio::deferred();
  mixer_ = mixer.get();
  audio_ = std::move(mixer);

  if (folder.empty())
    settings_ = std::make_unique<MemorySettingsStore>();
  else
    settings_ = std::make_unique<FileSettingsStore>(folder, log_, options.settingRule);
  if (options.settingsSaved) settings_ = std::make_unique<NotifyingStore>(std::move(settings_), options.settingsSaved);

  platform_ = std::make_unique<SdlPlatform>(log_);
  Services services{&log_, audio_.get(), settings_.get(), platform_.get(), options.ads ? options.ads : &offlineAds_};
  offlineAdsOnly_ = options.ads == nullptr;
  loop_ = std::make_unique<Loop>(Backend{services, &clock_, this, this}, std::move(registry), options.seed);
  runtime().onSceneStarted([this](Scene&) { dirty_ = true; });
}

SdlRuntime::~SdlRuntime() {
  // The scene's sound sources close their channels, so the runtime goes before the audio.
  loop_.reset();
  audio_.reset();
  sceneRenderer_.reset();
  text_.reset();
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
}

bool SdlRuntime::useWindowSurface() {
  // On a scaled high-DPI screen the surface has the window's size in points, not in pixels,
  // and would be drawn blurred; the accelerated renderer draws those sharp.
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetWindowSizeInPixels(window_, &pw, &ph);
  if (ww != pw || wh != ph) return false;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return false;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) return false;
  renderer_ = renderer;
  surfaceMode_ = true;
  return true;
}

void SdlRuntime::updateGeometry() {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  input_.setGeometry(ww, wh, pw, ph);
  painter_->setView(CanvasView::fit(pw, ph));
}

void SdlRuntime::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_RENDER_TARGETS_RESET:
        // The kept frame's pixels are gone; the textures themselves are still there.
        sceneRenderer_->keptFrameLost();
        dirty_ = true;
        continue;
      case SDL_RENDER_DEVICE_RESET:
        // Every texture is gone, the pictures', the labels' and the kept frame's.
        sceneRenderer_->dropTextures();
        text_->clear();
        dirty_ = true;
        continue;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        foreground_ = false;
        continue;
      case SDL_APP_DIDENTERFOREGROUND:
        foreground_ = true;
        dirty_ = true;
        continue;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN)
          foreground_ = false;
        if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
            event.window.event == SDL_WINDOWEVENT_MAXIMIZED)
          foreground_ = true;
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          if (surfaceMode_) {
            // A new size is a new surface; the renderer and its textures belonged to the old one.
            sceneRenderer_->dropTextures();
            text_->clear();
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            surfaceMode_ = false;
            if (!useWindowSurface()) renderer_ = SDL_CreateRenderer(window_, -1, 0);
            painter_->setRenderer(renderer_);
            text_->setRenderer(renderer_);
          }
          updateGeometry();
          dirty_ = true;
        }
        break;
      default:
        break;
    }
    const InputMapper::Action action = input_.handle(event);
    switch (action.kind) {
      case InputMapper::Action::Kind::Quit:
        quit_ = true;
        break;
      case InputMapper::Action::Kind::Press: {
        bool taken = false;
        // The topmost overlay is asked first.
        for (auto it = overlays_.rbegin(); it != overlays_.rend() && !taken; ++it) taken = (*it)->press(action.point);
        if (!taken) runtime().queuePressAt(Vec3{action.point.x, action.point.y, 0});
        overlayTookPress_ = taken;
        break;
      }
      case InputMapper::Action::Kind::Swipe:
        // A drag that began on an overlay is the overlay's.
        if (!overlayTookPress_) runtime().queueSwipe(action.swipe);
        break;
      case InputMapper::Action::Kind::Key:
        if (keyHandler_) keyHandler_(action.key);
        break;
      case InputMapper::Action::Kind::Redraw:
        dirty_ = true;
        break;
      case InputMapper::Action::Kind::None:
        break;
    }
  }
}

std::optional<double> SdlRuntime::quietUntil() const {
  if (watchedEveryFrame_ || !overlays_.empty()) return std::nullopt;
  // Advertising is polled every frame; only the offline service never has anything to do.
  if (!offlineAdsOnly_) return std::nullopt;
  // The sound device opens once the first frame is shown, in a frame of its own.
  if (audioAfterFirstFrame_ && mixer_ && !mixer_->started()) return std::nullopt;
  if (needsDrawing()) return std::nullopt;
  return loop_->quietUntil();
}

void SdlRuntime::drawFirstFrameInBands(int bands) {
  if (framesDrawn_ == 0) sceneRenderer_->drawNextWholeInBands(bands);
}

bool SdlRuntime::firstFrameWhole() const { return framesDrawn_ > 0 && !sceneRenderer_->owing(); }

void SdlRuntime::warmFirstFrame() {
  if (const Scene* scene = runtime().scene(); scene && framesDrawn_ == 0) sceneRenderer_->warm(*painter_, *scene, clock_.now());
}

void SdlRuntime::startAudio() {
  if (mixer_ && !mixer_->started() && !mixer_->start(log_)) mixer_ = nullptr;  // silent for good, said once
}

bool SdlRuntime::needsDrawing() const {
  if (!foreground_) return false;
  if (dirty_ || overlaysVersion(overlays_) != drawnOverlays_) return true;
  const Scene* scene = loop_->runtime().scene();
  if (!scene) return false;
  return scene->changes() != drawnChanges_ || sceneRenderer_->owing() || sceneRenderer_->animating(*scene);
}

std::vector<SDL_Rect> SdlRuntime::draw(double now) {
  const Scene* scene = runtime().scene();
  std::vector<SDL_Rect> rects;
  if (surfaceMode_) {
    rects = sceneRenderer_->update(*painter_, scene, now, overlays_, dirty_);
    if (!rects.empty()) {
      SDL_RenderFlush(renderer_);
      SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    }
  } else {
    // Only what changed: onto a canvas that keeps the rest, or into the kept frame, which is
    // then copied onto the window. A frame in which nothing drawn changed leaves the window as
    // it is, showing its last frame on.
    rects = canvasKeeps_ ? sceneRenderer_->update(*painter_, scene, now, overlays_, dirty_)
                         : sceneRenderer_->drawKept(*painter_, scene, now, overlays_, dirty_);
    if (!rects.empty()) SDL_RenderPresent(renderer_);
  }
  if (framesDrawn_ == 0 && firstFrameShown_) firstFrameShown_();
  dirty_ = false;
  drawnChanges_ = scene ? scene->changes() : 0;
  drawnOverlays_ = overlaysVersion(overlays_);
  ++framesDrawn_;
  return rects;
}

#ifdef __EMSCRIPTEN__
void SdlRuntime::tellPage(double now, const std::vector<SDL_Rect>& drawn) const {
  // Each rectangle as x, y, width and height in canvas units.
  std::vector<double> areas;
  areas.reserve(drawn.size() * 4);
  for (const SDL_Rect& r : drawn) {
    const Vec2 a = painter_->view().toCanvas({static_cast<float>(r.x), static_cast<float>(r.y)});
    const Vec2 b = painter_->view().toCanvas({static_cast<float>(r.x + r.w), static_cast<float>(r.y + r.h)});
    areas.insert(areas.end(), {a.x, a.y, b.x - a.x, b.y - a.y});
  }
  EM_ASM(
      {
        if (!Module.ludoFrame) return;
        var areas = [];
        for (var i = 0; i < $2; ++i) areas.push(Array.from(HEAPF64.subarray(($1 >> 3) + 4 * i, ($1 >> 3) + 4 * i + 4)));
        Module.ludoFrame($0, areas);
      },
      now, areas.data(), static_cast<int>(drawn.size()));
}
#endif

int SdlRuntime::run(const std::string& firstScene) {
  if (!ok() || !loop_->begin(firstScene)) return 1;
  loop_->run();
  return 0;
}

void SdlRuntime::restart(const std::string& scene) {
  quit_ = false;
  platform_->clearQuit();
  runtime().loadScene(scene);
  dirty_ = true;
}

void SdlRuntime::setPaused(bool paused) {
  if (paused == clock_.paused()) return;
  clock_.setPaused(paused);
  if (!paused) dirty_ = true;
}

bool SdlRuntime::ended() const { return quit_ || platform_->quitRequested(); }

bool SdlRuntime::deliver(Runtime& runtime) {
  if (ended()) return false;
  pumpEvents();
  if (quit_) return false;
  runtime.setBackKeyHeld(input_.backHeld());
  input_.frameDone();
  if (beforeFrame_) beforeFrame_();
  return true;
}

void SdlRuntime::present(Runtime& runtime, double now) {
  // A browser composites without tearing, and there a swap interval of 0 would turn the
  // page's frames into a busy loop.
#ifndef __EMSCRIPTEN__
  if (!surfaceMode_ && runtime.vSyncCount() != appliedVSync_) {
    appliedVSync_ = runtime.vSyncCount();
    SDL_RenderSetVSync(renderer_, appliedVSync_ > 0 ? 1 : 0);
  }
#else
  (void)runtime;
#endif
  std::vector<SDL_Rect> drawn;
  if (needsDrawing()) drawn = draw(now);
#ifdef __EMSCRIPTEN__
  tellPage(now, drawn);
#endif
  if (audioAfterFirstFrame_ && framesDrawn_ > 0) startAudio();
}

}  // namespace rt::sdl
