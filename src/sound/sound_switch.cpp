// Turning the effects off and on, and keeping the choice.
#include "sound/sound_switch.h"

#include <string>

#include "runtime/language.h"
#include "runtime/runtime.h"
#include "sound/sound_manager_script.h"

namespace ludo {

// Links three places that hold the choice: the settings store, the runtime's shared muted flag and
// the label. start() trusts the flag, which the first sound manager fills through storedOff();
// toggle() updates all three.
bool SoundSwitch::storedOff(rt::Runtime& runtime) {
  return runtime.settings().getString(kKey).value_or(std::string()) == kOff;
}

void SoundSwitch::start() {
  if (label) label->setText(rt::tr(runtime(), SoundManagerScript::muted(runtime()) ? kOffLabel : kOnLabel));
}

void SoundSwitch::toggle() {
  const bool off = !SoundManagerScript::muted(runtime());
  SoundManagerScript::setMuted(runtime(), off);
  runtime().settings().setString(kKey, off ? kOff : kOn);
  if (label) label->setText(rt::tr(runtime(), off ? kOffLabel : kOnLabel));
  // Must follow setMuted(): play() skips a source whose volume is still 0.
  if (!off) SoundManagerScript::play(SoundManagerScript::sources(runtime()).buttonAudioSource);
}

}  // namespace ludo
