// What the desktop window and the browser page do alike: start the game from options, and
// read the keyboard.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "runtime/house_ads.h"
#include "runtime/sdl/house_ad_overlay.h"
#include "runtime/sdl/sdl_runtime.h"
#include "scenes/keyboard_control.h"

namespace rt {
class Runtime;
}

namespace ludo {

// Long enough for a watcher to see what the automatic player is about to press.
inline constexpr double kAutoplayDelay = 0.3;

// Writes the match settings as the menu's buttons would, with the level the menu would apply,
// and names the scene to open first.
[[nodiscard]] std::string chooseFirstScene(const LaunchOptions& o, rt::Runtime& runtime);

// The automatic player's seed: the fixed one, or a fresh one.
[[nodiscard]] std::uint64_t autoplaySeed(const LaunchOptions& o);

// What the game tells the window: its pictures, its title, its settings folder's names and the
// values it stores.
void setGameOptions(rt::sdl::SdlRuntime::Options& options);

// Whether the game could have stored this value under this key: a level is one of the menu's.
[[nodiscard]] bool storableSetting(std::string_view key, std::string_view value);

// The house advertisements advertise this game: its four tokens on its blue, with its yellow.
// Its texts are shown in `language`.
[[nodiscard]] std::unique_ptr<rt::sdl::HouseAdOverlay> houseAdOverlay(rt::HouseAds& house,
                                                                      const rt::Language& language);

// The key a player pressed, as the game's keyboard control reads it; empty for other keys.
[[nodiscard]] std::optional<KeyboardControl::Key> keyboardKey(SDL_Keycode key);

}  // namespace ludo
