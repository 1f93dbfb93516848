// A real "Main Menu" on the headless runtime over the file settings store in a fresh folder.
// Each launch stands for a new process: a new runtime, whose match settings and sound sources
// start afresh.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "menu/main_menu_script.h"
#include "runtime/headless/headless_runtime.h"

namespace ludo::menu_test {

// A folder of its own, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class MenuFixture : public ::testing::Test {
 protected:
  MenuFixture();
  ~MenuFixture() override;

  // A new launch on `dataDir`: a new runtime, the menu started.
  rt::HeadlessRuntime& launch(rt::HeadlessRuntime::Options options = {});
  // The menu started again in the same process, as on a return from the board.
  void reopenMenu();

  [[nodiscard]] rt::HeadlessRuntime& game() { return *game_; }
  [[nodiscard]] MainMenuScript& menu();
  // The match settings of the launch's runtime.
  [[nodiscard]] MatchSettings& settings() { return MainMenuScript::settings(game().runtime()); }
  [[nodiscard]] rt::SceneObject& object(std::string_view name);
  [[nodiscard]] bool shown(std::string_view name);
  // The picture of the named object's image; none without an image.
  [[nodiscard]] rt::Picture picture(std::string_view name);
  // Presses the named object and runs the frame that delivers the press.
  void press(std::string_view name);
  [[nodiscard]] int buttonSounds() { return game().audio().count("button"); }

  [[nodiscard]] std::filesystem::path settingsFile() const;
  // The settings file's bytes; nothing when there is no such file.
  [[nodiscard]] std::optional<std::string> storedFile() const;
  void writeStoredFile(std::string_view bytes) const;

  TempDir temp;
  // Where launches keep their settings; a test may point it elsewhere before launching.
  std::filesystem::path dataDir = temp.path() / "data";
  // The scenes a launch runs; a test may give a menu of its own before launching.
  std::function<rt::SceneRegistry()> scenes;

 private:
  std::unique_ptr<rt::HeadlessRuntime> game_;
};

}  // namespace ludo::menu_test
