// Starting from options: what they open, the automatic player's seed, what the window and the
// house advertisements show of the game; and the keys it understands.
#include "app/launch.h"

#include "match/colours.h"
#include "menu/main_menu_script.h"
#include "scenes/game_scenes.h"

namespace ludo {

// Translates between the parsed options or SDL's types and what the game and its runtime expect,
// keeping little state of its own. A kept match takes precedence over seats, and with neither the
// Opening stays at its defaults, which stands for the menu. The storing rule defined here is also
// handed to the window's runtime by setGameOptions.
Opening opening(const LaunchOptions& o) {
  Opening opening;
  opening.continueKept = o.resume;
  if (!o.resume && o.players != 0) opening.seats = o.seatList();
  return opening;
}

RunPlayers::Options runPlayers(const LaunchOptions& o, bool keyboard) {
  return RunPlayers::Options{keyboard, o.autoplay, o.seed};
}

// Only the level key is restricted; under another key any value passes, because the first test
// already settles it.
bool storableSetting(std::string_view key, std::string_view value) {
  return key != MainMenuScript::kLevelKey || MainMenuScript::levelValue(value).has_value();
}

void setGameOptions(rt::sdl::SdlRuntime::Options& options) {
  options.settingRule = storableSetting;
  options.artist = &gameArtist();
  options.title = kGameTitle;
  options.dataOrganisation = kDataOrganisation;
  options.dataApplication = kDataApplication;
  options.logFileName = kLogFileName;
}

std::unique_ptr<rt::sdl::HouseAdOverlay> houseAdOverlay(rt::HouseAds& house, const rt::Language& language) {
  rt::sdl::HouseAdOverlay::Artwork artwork;
  // Each token colour goes in the slot given by index(c), so the artwork does not depend on the
  // order of kColours.
  for (Colour c : kColours) artwork.tokens[index(c)] = colourFacts(c).base;
  artwork.header = colourFacts(Colour::Blue).base;
  artwork.badge = colourFacts(Colour::Yellow).base;
  return std::make_unique<rt::sdl::HouseAdOverlay>(house, artwork, &language);
}

std::optional<KeyboardControl::Key> keyboardKey(SDL_Keycode key) {
  using Key = ludo::KeyboardControl::Key;
  switch (key) {
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_TAB:
      // The key code does not carry modifiers, so Shift is asked of SDL at the time of the call.
      // Call this while handling the key event, or Shift may have changed.
      return (SDL_GetModState() & KMOD_SHIFT) ? Key::Previous : Key::Next;
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Press;
    case SDLK_1:
    case SDLK_KP_1:
      return Key::Token1;
    case SDLK_2:
    case SDLK_KP_2:
      return Key::Token2;
    case SDLK_3:
    case SDLK_KP_3:
      return Key::Token3;
    case SDLK_4:
    case SDLK_KP_4:
      return Key::Token4;
    default:
      return std::nullopt;
  }
}

}  // namespace ludo
