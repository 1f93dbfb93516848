// The six shared sound effects: each scene's sound manager makes a source per effect and
// publishes it in its runtime's record of sources, so any class can play an effect without a
// reference.
#pragma once

#include <array>

#include "runtime/scene.h"
#include "runtime/sound.h"

namespace rt {
class Runtime;
}

namespace ludo {

// The current scene's sources, one record per runtime; empty until the first sound manager of
// that runtime has started.
struct SoundSources {
  rt::SoundSource* buttonAudioSource = nullptr;
  rt::SoundSource* dismissalAudioSource = nullptr;
  rt::SoundSource* diceAudioSource = nullptr;
  rt::SoundSource* winAudioSource = nullptr;
  rt::SoundSource* safeHouseAudioSource = nullptr;
  rt::SoundSource* playerAudioSource = nullptr;
  // The sound switch's choice: every source is silent while it holds. Read from the store by the
  // first sound manager of the runtime.
  bool muted = false;
  bool mutedRead = false;
};

class SoundManagerScript : public rt::Behaviour {
 public:
  SoundManagerScript() = default;
  // Clears the published sources that are this manager's, so none points into a dead scene.
  ~SoundManagerScript() override;

  // The clips come with the scene; the manager only reads them.
  rt::Clip buttonAudioClip;
  rt::Clip dismissalAudioClip;
  rt::Clip diceAudioClip;
  rt::Clip winAudioClip;
  rt::Clip safeHouseAudioClip;
  rt::Clip playerAudioClip;

  // The sources of the runtime that runs `runtime`'s scenes.
  [[nodiscard]] static SoundSources& sources(rt::Runtime& runtime);

  // Adds a source to this manager's own object, sets clip, play-on-start, loop and volume in
  // that order, and returns it.
  rt::SoundSource& AddAudio(const rt::Clip& clip, bool playOnAwake, bool loop, float volume);

  // The runtime calls this when the scene starts, before any other behaviour's start: makes the
  // six sources in declared order and publishes each before making the next.
  void start() override;

  // Plays an effect from the start; a missing source (a scene without a sound manager) is silent,
  // and so is every source while the sound is switched off.
  static void play(rt::SoundSource* source);

  // Whether the runtime's sound is switched off.
  [[nodiscard]] static bool muted(rt::Runtime& runtime);
  // Switches the runtime's sound off or on; switching off stops what is playing.
  static void setMuted(rt::Runtime& runtime, bool muted);

 private:
  struct Effect {
    rt::Clip SoundManagerScript::*clip;
    rt::SoundSource* SoundSources::*source;
  };
  // Declared order: button, dismissal, dice, win, safe house, player (move).
  static const std::array<Effect, 6> kEffects;

  std::array<rt::SoundSource*, 6> made_{};
  SoundSources* published_ = nullptr;  // where start() published them
};

}  // namespace ludo
