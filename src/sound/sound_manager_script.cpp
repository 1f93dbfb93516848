// Creating, publishing and playing the six shared sound sources.
#include "sound/sound_manager_script.h"

#include "runtime/runtime.h"

namespace ludo {

const std::array<SoundManagerScript::Effect, 6> SoundManagerScript::kEffects{{
    {&SoundManagerScript::buttonAudioClip, &SoundSources::buttonAudioSource},
    {&SoundManagerScript::dismissalAudioClip, &SoundSources::dismissalAudioSource},
    {&SoundManagerScript::diceAudioClip, &SoundSources::diceAudioSource},
    {&SoundManagerScript::winAudioClip, &SoundSources::winAudioSource},
    {&SoundManagerScript::safeHouseAudioClip, &SoundSources::safeHouseAudioSource},
    {&SoundManagerScript::playerAudioClip, &SoundSources::playerAudioSource},
}};

SoundSources& SoundManagerScript::sources(rt::Runtime& runtime) { return runtime.context<SoundSources>(); }

SoundManagerScript::~SoundManagerScript() {
  // The sources die with this scene; a scene without its own manager must find the record
  // empty (and stay silent) rather than play through a dangling pointer.
  if (!published_) return;
  for (std::size_t i = 0; i < kEffects.size(); ++i)
    if (made_[i] && published_->*kEffects[i].source == made_[i]) published_->*kEffects[i].source = nullptr;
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
  published_ = &sources(runtime());
  for (std::size_t i = 0; i < kEffects.size(); ++i) {
    made_[i] = &AddAudio(this->*kEffects[i].clip, false, false, 1.0f);
    published_->*kEffects[i].source = made_[i];
  }
}

void SoundManagerScript::play(rt::SoundSource* source) {
  if (source) source->play();
}

}  // namespace ludo
