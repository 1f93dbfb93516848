// Choosing, fetching and speaking the page's language.
#include "web/page_language.h"

#include <emscripten.h>

#include <optional>
#include <sstream>
#include <vector>

#include "menu/language_files.h"
#include "menu/scene_names.h"
#include "runtime/language.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "runtime/sdl/sdl_runtime.h"
#include "runtime/sdl/text_runs.h"

namespace ludo {
namespace {

// The face a language's letters need beside the main font: that of the script its own name is
// written in; none for a language written in Latin letters.
std::optional<rt::sdl::Script> scriptOf(const LanguageFacts& language) {
  const auto any = [](rt::sdl::Script, char32_t) { return true; };
  for (const rt::sdl::TextRun& run : rt::sdl::splitRuns(language.name, any).runs)
    if (run.script != rt::sdl::Script::Latin) return run.script;
  return std::nullopt;
}

// The files of a language, as the site names them before their names are versioned.
std::vector<std::string> filesOf(const LanguageFacts& language) {
  std::vector<std::string> files{"lang/" + std::string(language.code) + ".mo"};
  if (const auto script = scriptOf(language))
    files.push_back("lang/" + rt::sdl::defaultScriptFont(*script).filename().string());
  return files;
}

// The browser's languages, most wanted first.
std::vector<std::string> browserLanguages() {
  const char* listed = emscripten_run_script_string("(navigator.languages || [navigator.language || '']).join('\\n')");
  std::vector<std::string> out;
  std::istringstream in(listed ? listed : "");
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

}  // namespace

void PageLanguage::start(std::string_view asked) {
  rt::Runtime& runtime = sdl_.runtime();
  const LanguageFacts& chosen = runLanguage(runtime, asked, browserLanguages());
  rt::language(runtime).change = [this](rt::Runtime&, std::string_view code) {
    const LanguageFacts* language = findLanguage(code);
    if (language) choose(*language);
    return language != nullptr;
  };
  if (chosen.code != kFirstLanguage) choose(chosen);
}

void PageLanguage::choose(const LanguageFacts& language) {
  awaited_.clear();
  if (language.code == kFirstLanguage) {
    speak(sdl_.runtime(), language, kFolder);
    return;
  }
  awaited_ = language.code;
  const std::vector<std::string> files = filesOf(language);
  bool here = true;
  std::error_code ec;
  for (const std::string& f : files) here = here && std::filesystem::exists(kFolder / f, ec);
  // Fetched earlier in this visit.
  if (here) {
    fetched(language.code, "");
    return;
  }
  std::string names;
  for (const std::string& f : files) names += (names.empty() ? "" : "\n") + f;
  EM_ASM({ Module.ludoFetchLanguage(UTF8ToString($0), UTF8ToString($1).split("\n")); }, awaited_.c_str(),
         names.c_str());
}

void PageLanguage::fetched(std::string_view code, std::string_view problem) {
  if (code != awaited_) return;
  awaited_.clear();
  rt::Runtime& runtime = sdl_.runtime();
  const LanguageFacts* language = findLanguage(code);
  if (!language) return;
  if (!problem.empty()) {
    runtime.log().write("The " + std::string(code) + " catalogue and its font could not be fetched (" +
                        std::string(problem) + "): the texts stay as they are.");
    return;
  }
  if (const auto script = scriptOf(*language))
    sdl_.setScriptFont(*script, kFolder / "lang" / rt::sdl::defaultScriptFont(*script).filename());
  if (!speak(runtime, *language, kFolder / "lang")) return;
  runtime.log().write("The texts are shown in " + std::string(code) + ".");
  showAgain();
}

// The menu is built again in the language now spoken, as after a choice on its language screen.
// A board keeps its texts until the next scene: built again, it would be a new match.
void PageLanguage::showAgain() {
  rt::Runtime& runtime = sdl_.runtime();
  if (const rt::Scene* scene = runtime.scene(); scene && scene->name() == kMainMenuScene)
    runtime.loadScene(std::string(kMainMenuScene));
}

}  // namespace ludo
