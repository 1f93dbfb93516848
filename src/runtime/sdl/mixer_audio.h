// The audio backend over SDL2_mixer: one mixer channel per sound source, so a play restarts
// only that source's clip while the others play on. Each clip carries its samples, converted
// once to the device's format.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/sound.h"

namespace rt {
class Log;
}

namespace rt::sdl {

class MixerAudio final : public AudioBackend {
 public:
  // Opens the audio device; null, with one line in `log`, when there is none to open.
  [[nodiscard]] static std::unique_ptr<MixerAudio> open(Log& log);
  // A backend whose device is opened later with start(): finding a device can take a while, and
  // the first frame need not wait for it. Until then, and for good if start() fails, it is
  // silent: channels are handed out and plays are dropped.
  [[nodiscard]] static std::unique_ptr<MixerAudio> deferred();
  // Opens the device; false, with one line in `log`, when there is none.
  bool start(Log& log);
  [[nodiscard]] bool started() const { return started_; }
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;
  ~MixerAudio() override;

  int openChannel() override;
  void closeChannel(int channel) override;
  void play(int channel, const Clip& clip, float volume, bool loop) override;
  void stop(int channel) override;
  [[nodiscard]] bool isPlaying(int channel) const override;

  [[nodiscard]] int channelsAllocated() const { return static_cast<int>(inUse_.size()); }

 private:
  struct Chunk {
    std::vector<Uint8> data;  // owned here: a chunk made from memory does not free it
    Mix_Chunk* chunk = nullptr;
  };
  MixerAudio() = default;
  Mix_Chunk* chunkFor(const Clip& clip);

  bool started_ = false;
  int frequency_ = 0;
  Uint16 format_ = 0;
  int outChannels_ = 0;
  std::vector<bool> inUse_;
  std::map<std::pair<std::string, const void*>, std::unique_ptr<Chunk>> chunks_;
};

}  // namespace rt::sdl
