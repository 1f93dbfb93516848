// Creating, publishing and playing the six shared sound sources.
#include "sound/sound_manager_script.h"

namespace ludo {

const std::array<SoundManagerScript::Effect, 6> SoundManagerScript::kEffects{{
    {&SoundManagerScript::buttonAudioClip, &SoundManagerScript::buttonAudioSource},
    {&SoundManagerScript::dismissalAudioClip, &SoundManagerScript::dismissalAudioSource},
    {&SoundManagerScript::diceAudioClip, &SoundManagerScript::diceAudioSource},
    {&SoundManagerScript::winAudioClip, &SoundManagerScript::winAudioSource},
    {&SoundManagerScript::safeHouseAudioClip, &SoundManagerScript::safeHouseAudioSource},
    {&SoundManagerScript::playerAudioClip, &SoundManagerScript::playerAudioSource},
}};

SoundManagerScript::~SoundManagerScript() {
  // The sources die with this scene; a scene without its own manager must find the fields
  // empty (and stay silent) rather than play through a dangling pointer.
  for (std::size_t i = 0; i < kEffects.size(); ++i)
    if (made_[i] && *kEffects[i].source == made_[i]) *kEffects[i].source = nullptr;
}

rt::SoundSource& SoundManagerScript::AddAudio(const rt::Clip& clip, bool playOnAwake, bool loop, float volume) {
  rt::SoundSource& source = object().addSoundSource();
  source.clip = clip;
  source.playOnAwake = playOnAwake;
  source.loop = loop;
  source.volume = volume;
  return source;
}

void SoundManagerScript::start() {
  for (std::size_t i = 0; i < kEffects.size(); ++i) {
    made_[i] = &AddAudio(this->*kEffects[i].clip, false, false, 1.0f);
    *kEffects[i].source = made_[i];
  }
}

void SoundManagerScript::play(rt::SoundSource* source) {
  if (source) source->play();
}

void SoundManagerScript::resetSources() {
  for (const Effect& e : kEffects) *e.source = nullptr;
}

}  // namespace ludo
