// What the game asks of the desktop or phone: ending the application, opening a web address
// with SDL_OpenURL (the system's own handler, never a shell); in a browser, a new tab that
// cannot reach back to the game's page.
#pragma once

#include "runtime/platform.h"

namespace rt::sdl {

class SdlPlatform final : public Platform {
 public:
  explicit SdlPlatform(Log& log) : log_(&log) {}
  void quit() override { quitRequested_ = true; }
  bool openUrl(std::string_view url) override;
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }
  void clearQuit() { quitRequested_ = false; }

 private:
  Log* log_;
  bool quitRequested_ = false;
};

}  // namespace rt::sdl
