// SDL's base path and preferred locales.
#include "app/system_languages.h"

#include <SDL.h>

namespace ludo {

// Asks SDL where the program lies and which locales its user prefers, and turns the answers into a
// catalogue folder and a list of names; without an answer the folder is relative and the list
// empty.
std::filesystem::path catalogueFolder() {
  std::filesystem::path base;
  if (char* path = SDL_GetBasePath()) {
    base = path;
    SDL_free(path);
  }
  std::error_code ec;
  if (std::filesystem::is_directory(base / "locale", ec)) return base / "locale";
  return base / ".." / "share" / "ludo" / "locale";
}

std::vector<std::string> systemLanguages() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  for (SDL_Locale* l = locales; l && l->language; ++l)
    out.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : std::string()));
  SDL_free(locales);
  return out;
}

}  // namespace ludo
