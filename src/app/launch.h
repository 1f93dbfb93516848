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
#include "players/run_players.h"
#include "runtime/house_ads.h"
#include "runtime/sdl/house_ad_overlay.h"
#include "runtime/sdl/sdl_runtime.h"
#include "scenes/game_run.h"
#include "scenes/keyboard_control.h"

namespace rt {
class Runtime;
}

namespace ludo {

// What the options open: the kept match (--continue), a match of their seats at the level the
// menu would apply, or the menu.
[[nodiscard]] Opening opening(const LaunchOptions& o);

// Who presses in the run the options ask for; `keyboard`: whether keys reach the game.
[[nodiscard]] RunPlayers::Options runPlayers(const LaunchOptions& o, bool keyboard);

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
