// Opening addresses through SDL.
#include "runtime/sdl/sdl_platform.h"

#include <SDL.h>

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace rt::sdl {

bool SdlPlatform::openUrl(std::string_view url) {
  const std::string address(url);
#ifdef __EMSCRIPTEN__
  // SDL's own window.open leaves the new page a handle on this one (window.opener).
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, address.c_str());
  return true;
#endif
  if (SDL_OpenURL(address.c_str()) != 0) {
    log_->write("Could not open " + address + " (" + SDL_GetError() + ").");
    return false;
  }
  return true;
}

}  // namespace rt::sdl
