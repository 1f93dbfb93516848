// The sound switch of the menu and the board: one tap turns every effect off or on, its label
// says which, and the choice is kept in the settings store across starts.
#pragma once

#include <string_view>

#include "runtime/language.h"
#include "runtime/scene.h"

namespace rt {
class Runtime;
}

namespace ludo {

class SoundSwitch : public rt::Behaviour {
 public:
  // The stored key and its two values. Copies of the game that predate the switch read the
  // level beside it and leave the key alone.
  static constexpr std::string_view kKey = "Sound";
  static constexpr std::string_view kOn = "on";
  static constexpr std::string_view kOff = "off";
  // TRANSLATORS: a small button in the menu's and the board's corner (two short words).
  static constexpr std::string_view kOnLabel = rt::marked("SOUND ON");
  // TRANSLATORS: the same button once the sound is switched off.
  static constexpr std::string_view kOffLabel = rt::marked("SOUND OFF");

  rt::Text* label = nullptr;

  // Whether the store asks for silence: only the exact value "off" does, so a missing or odd
  // value leaves the sound on.
  [[nodiscard]] static bool storedOff(rt::Runtime& runtime);

  // The runtime calls this when the scene starts: the label shows the stored choice.
  void start() override;
  // The switch's button: turns the sound off or on, stores it and shows it; turning it on plays
  // the button sound, so the tap is heard.
  void toggle();
};

}  // namespace ludo
