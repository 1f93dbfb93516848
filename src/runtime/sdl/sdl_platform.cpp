// Opening addresses through SDL.
#include "runtime/sdl/sdl_platform.h"

#include <SDL.h>

#include <string>

namespace rt::sdl {

bool SdlPlatform::openUrl(std::string_view url) {
  const std::string address(url);
  if (SDL_OpenURL(address.c_str()) != 0) {
    log_->write("Could not open " + address + " (" + SDL_GetError() + ").");
    return false;
  }
  return true;
}

}  // namespace rt::sdl
