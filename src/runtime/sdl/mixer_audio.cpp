// SDL2_mixer channels and chunks behind the game's sound sources.
#include "runtime/sdl/mixer_audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/platform.h"

namespace rt::sdl {

std::unique_ptr<MixerAudio> MixerAudio::open(Log& log) {
  auto audio = deferred();
  if (!audio->start(log)) return nullptr;
  return audio;
}

std::unique_ptr<MixerAudio> MixerAudio::deferred() { return std::unique_ptr<MixerAudio>(new MixerAudio()); }

bool MixerAudio::start(Log& log) {
  if (started_) return true;
  // Audio has a subsystem of its own so that a missing device never stops the window.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.write(std::string("No audio device (") + SDL_GetError() + "): the game plays silently.");
    return false;
  }
  // A short buffer keeps the dice sound in step with the press; 1024 frames is 23 ms.
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    log.write(std::string("No audio device (") + Mix_GetError() + "): the game plays silently.");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_QuerySpec(&frequency_, &format_, &outChannels_);
  Mix_AllocateChannels(static_cast<int>(inUse_.size()));
  started_ = true;
  return true;
}

MixerAudio::~MixerAudio() {
  if (!started_) return;
  Mix_HaltChannel(-1);
  for (auto& [key, c] : chunks_) Mix_FreeChunk(c->chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudio::openChannel() {
  for (std::size_t i = 0; i < inUse_.size(); ++i)
    if (!inUse_[i]) {
      inUse_[i] = true;
      return static_cast<int>(i);
    }
  inUse_.push_back(true);
  // Growing never halts the channels that are playing.
  if (started_) Mix_AllocateChannels(static_cast<int>(inUse_.size()));
  return static_cast<int>(inUse_.size() - 1);
}

void MixerAudio::closeChannel(int channel) {
  if (channel < 0 || channel >= static_cast<int>(inUse_.size())) return;
  if (started_) Mix_HaltChannel(channel);
  inUse_[static_cast<std::size_t>(channel)] = false;
}

Mix_Chunk* MixerAudio::chunkFor(const Clip& clip) {
  // A clip without samples plays nothing: the mixer only plays what it is given.
  const std::vector<std::int16_t>* samples = clip.sampleData();
  if (!samples || samples->empty() || clip.sampleRate <= 0) return nullptr;
  const auto key = std::make_pair(clip.id, static_cast<const void*>(samples));
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second->chunk;

  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format_, static_cast<Uint8>(outChannels_), frequency_) <
      0)
    return nullptr;
  const int bytes = static_cast<int>(samples->size() * sizeof(std::int16_t));
  auto chunk = std::make_unique<Chunk>();
  chunk->data.resize(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(chunk->data.data(), samples->data(), static_cast<std::size_t>(bytes));
  cvt.buf = chunk->data.data();
  cvt.len = bytes;
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  const Uint32 converted = cvt.needed ? static_cast<Uint32>(cvt.len_cvt) : static_cast<Uint32>(bytes);
  chunk->data.resize(converted);
  chunk->chunk = Mix_QuickLoad_RAW(chunk->data.data(), converted);
  if (!chunk->chunk) return nullptr;
  Mix_Chunk* out = chunk->chunk;
  chunks_.emplace(key, std::move(chunk));
  return out;
}

void MixerAudio::play(int channel, const Clip& clip, float volume, bool loop) {
  if (!started_ || channel < 0 || channel >= static_cast<int>(inUse_.size())) return;
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return;
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  // Playing on a busy channel halts what it played: the clip starts again from its beginning.
  Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void MixerAudio::stop(int channel) {
  if (!started_ || channel < 0 || channel >= static_cast<int>(inUse_.size())) return;
  Mix_HaltChannel(channel);
}

bool MixerAudio::isPlaying(int channel) const {
  if (!started_ || channel < 0 || channel >= static_cast<int>(inUse_.size())) return false;
  return Mix_Playing(channel) != 0;
}

}  // namespace rt::sdl
