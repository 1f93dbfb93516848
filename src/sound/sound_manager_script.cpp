// Creating, publishing and playing the six shared sound sources.
#include "sound/sound_manager_script.h"

#include "runtime/runtime.h"
#include "sound/sound_switch.h"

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
  if (!published_->mutedRead) {
    published_->mutedRead = true;
    published_->muted = SoundSwitch::storedOff(runtime());
  }
  if (published_->muted)
    for (rt::SoundSource* source : made_) source->volume = 0;
}

// A silenced source is never started, so the backend is not asked to mix silence.
void SoundManagerScript::play(rt::SoundSource* source) {
  if (source && source->volume > 0) source->play();
}

bool SoundManagerScript::muted(rt::Runtime& runtime) { return sources(runtime).muted; }

void SoundManagerScript::setMuted(rt::Runtime& runtime, bool muted) {
  SoundSources& record = sources(runtime);
  record.muted = muted;
  record.mutedRead = true;
  for (rt::SoundSource* SoundSources::*member :
       {&SoundSources::buttonAudioSource, &SoundSources::dismissalAudioSource, &SoundSources::diceAudioSource,
        &SoundSources::winAudioSource, &SoundSources::safeHouseAudioSource, &SoundSources::playerAudioSource}) {
    rt::SoundSource* source = record.*member;
    if (!source) continue;
    source->volume = muted ? 0.0f : 1.0f;
    if (muted) source->stop();
  }
}

}  // namespace ludo
