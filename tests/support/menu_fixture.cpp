// The menu fixture: temporary data folders, launches and presses by object name.
#include "support/menu_fixture.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "runtime/settings_store.h"
#include "scenes/game_scenes.h"

namespace ludo::menu_test {

TempDir::TempDir() {
  // mkdtemp replaces the X's in place, so the string must be writable and holds the real folder
  // name only after the call.
  std::string pattern = (std::filesystem::temp_directory_path() / "ludo-menu-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

MenuFixture::MenuFixture() = default;

MenuFixture::~MenuFixture() { game_.reset(); }

rt::HeadlessRuntime& MenuFixture::launch(rt::HeadlessRuntime::Options options) {
  // The old runtime goes before the new one is built, so two never work on the same folder at
  // once.
  game_.reset();
  // Overrides any folder the caller put in the options.
  options.dataDir = dataDir;
  game_ = std::make_unique<rt::HeadlessRuntime>(scenes ? scenes() : gameScenes(), options);
  EXPECT_TRUE(game_->load(kMainMenuScene));
  return *game_;
}

void MenuFixture::reopenMenu() { EXPECT_TRUE(game().load(kMainMenuScene)); }

MainMenuScript& MenuFixture::menu() {
  auto* script = object("Menu Controller").behaviour<MainMenuScript>();
  EXPECT_NE(script, nullptr);
  return *script;
}

rt::SceneObject& MenuFixture::object(std::string_view name) {
  rt::SceneObject* found = game().scene().find(name);
  if (!found) throw std::runtime_error("no object named " + std::string(name) + " in " + game().scene().name());
  return *found;
}

bool MenuFixture::shown(std::string_view name) { return object(name).activeInHierarchy(); }

// An object without an image gives an empty picture, but a missing object still throws.
rt::Picture MenuFixture::picture(std::string_view name) {
  rt::Image* image = object(name).image();
  return image ? image->picture() : rt::Picture{};
}

void MenuFixture::press(std::string_view name) {
  game().press(object(name));
  game().step();
}

std::filesystem::path MenuFixture::settingsFile() const {
  return dataDir / std::string(rt::FileSettingsStore::kFileName);
}

std::optional<std::string> MenuFixture::storedFile() const {
  std::error_code ec;
  // A missing file or folder gives nothing here, while an existing empty file gives an empty
  // string.
  if (!std::filesystem::is_regular_file(settingsFile(), ec)) return std::nullopt;
  std::ifstream in(settingsFile(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void MenuFixture::writeStoredFile(std::string_view bytes) const {
  // TempDir makes only the parent folder, so `dataDir` may not exist before the first launch.
  std::filesystem::create_directories(dataDir);
  // Truncating replaces the earlier contents whole, and binary mode keeps the bytes exactly as
  // given.
  std::ofstream out(settingsFile(), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace ludo::menu_test
