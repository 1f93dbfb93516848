// The page's language, chosen as the desktop chooses it (the address's ?lang, the menu's choice,
// the browser's languages). The page carries English only: a language's catalogue and the face
// of its script are fetched when it is chosen (the page's Module.ludoFetchLanguage) and spoken
// once they have come, so an English visit downloads neither.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "menu/languages.h"

namespace rt::sdl {
class SdlRuntime;
}

namespace ludo {

class PageLanguage {
 public:
  // Where the page writes the files it fetched: <folder>/lang/<code>.mo and the faces beside.
  static inline const std::filesystem::path kFolder = "/ludo";

  explicit PageLanguage(rt::sdl::SdlRuntime& sdl) : sdl_(sdl) {}
  PageLanguage(const PageLanguage&) = delete;
  PageLanguage& operator=(const PageLanguage&) = delete;

  // Chooses the run's language, `asked` first, starts fetching it unless it is English, and lets
  // the menu change it.
  void start(std::string_view asked);

  // The page's answer for `code`: its files are in kFolder, or `problem` says why not. The
  // language is spoken and the screen shown again in it; an answer for a language no longer
  // wanted is dropped.
  void fetched(std::string_view code, std::string_view problem);

 private:
  void choose(const LanguageFacts& language);
  void showAgain();

  rt::sdl::SdlRuntime& sdl_;
  std::string awaited_;
};

}  // namespace ludo
