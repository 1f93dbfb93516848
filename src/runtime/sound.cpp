// Sound sources over an audio backend, and the recording backend of the headless runtime.
#include "runtime/sound.h"

#include <algorithm>

namespace rt {

// The channel is held for the source's whole life, so the backend must outlive the source.
SoundSource::SoundSource(AudioBackend& backend) : backend_(&backend), channel_(backend.openChannel()) {}

SoundSource::~SoundSource() { backend_->closeChannel(channel_); }

void SoundSource::play() {
  // Without a clip the channel is left alone, and whatever it was playing goes on.
  if (clip.empty()) return;
  backend_->play(channel_, clip, volume, loop);
}

void SoundSource::stop() { backend_->stop(channel_); }

bool SoundSource::isPlaying() const { return backend_->isPlaying(channel_); }

int RecordingAudio::openChannel() {
  // The lowest closed channel is reused first: with 0 and 2 open, the next is 1.
  for (std::size_t i = 0; i < channels_.size(); ++i)
    if (!channels_[i].open) {
      channels_[i] = Channel{true, -1, false};
      return static_cast<int>(i);
    }
  channels_.push_back(Channel{true, -1, false});
  return static_cast<int>(channels_.size() - 1);
}

// The slot is reset but not removed, so the numbers of other channels still hold.
void RecordingAudio::closeChannel(int channel) { channels_.at(static_cast<std::size_t>(channel)) = Channel{}; }

void RecordingAudio::play(int channel, const Clip& clip, float, bool loop) {
  // Whether it cut its own clip short matters only to a kept play.
  const bool restarted = keep_ && isPlaying(channel);
  Channel& c = channels_.at(static_cast<std::size_t>(channel));
  // Overwrites the old end, which is why `restarted` is read first. A half-second clip played at
  // 2.0 ends at 2.5.
  c.endsAt = *clock_ + clip.seconds;
  c.loop = loop;
  ++played_;
  if (keep_) plays_.push_back({clip.id, *clock_, restarted, channel});
}

void RecordingAudio::stop(int channel) {
  Channel& c = channels_.at(static_cast<std::size_t>(channel));
  // A negative end silences looping and single plays alike.
  c.endsAt = -1;
  c.loop = false;
}

bool RecordingAudio::isPlaying(int channel) const {
  const Channel& c = channels_.at(static_cast<std::size_t>(channel));
  // A loop plays until stopped, whatever its length; a single play is over at exactly its end
  // time.
  return c.open && (c.loop ? c.endsAt >= 0 : *clock_ < c.endsAt);
}

// Sees only kept plays, unlike played().
int RecordingAudio::count(const std::string& clip) const {
  return static_cast<int>(std::count_if(plays_.begin(), plays_.end(), [&](const Play& p) { return p.clip == clip; }));
}

}  // namespace rt
