// Sound sources and the audio backend they play through. A play starts the clip from its
// beginning; playing a source that is playing restarts its clip.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>


namespace rt {

struct Clip {
  std::string id;
  double seconds = 0;
  // Mono signed 16-bit samples at `sampleRate`; the headless runtime needs only the length.
  std::shared_ptr<const std::vector<std::int16_t>> samples;
  int sampleRate = 44100;
  // Or where the samples are made when the clip first plays (so a screen is built without making
  // any): a function of the id whose samples live as long as the process.
  const std::vector<std::int16_t>& (*makeSamples)(std::string_view id) = nullptr;
  [[nodiscard]] bool empty() const { return id.empty(); }
  // The samples, made now where they are made on first play; null for a clip without any.
  [[nodiscard]] const std::vector<std::int16_t>* sampleData() const {
    if (samples) return samples.get();
    return makeSamples ? &makeSamples(id) : nullptr;
  }
};

// What a runtime's audio does. Each source has a channel of its own, so a play restarts only
// that source's clip while other effects overlap.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual int openChannel() = 0;
  virtual void closeChannel(int channel) = 0;
  virtual void play(int channel, const Clip& clip, float volume, bool loop) = 0;
  virtual void stop(int channel) = 0;
  [[nodiscard]] virtual bool isPlaying(int channel) const = 0;
};

class SoundSource {
 public:
  explicit SoundSource(AudioBackend& backend);
  SoundSource(const SoundSource&) = delete;
  SoundSource& operator=(const SoundSource&) = delete;
  ~SoundSource();

  Clip clip;
  bool playOnAwake = true;
  bool loop = false;
  float volume = 1.0f;

  void play();
  void stop();
  [[nodiscard]] bool isPlaying() const;

 private:
  AudioBackend* backend_;
  int channel_;
};

// Plays nothing; for a machine without an audio device.
class SilentAudio final : public AudioBackend {
 public:
  int openChannel() override { return next_++; }
  void closeChannel(int) override {}
  void play(int, const Clip&, float, bool) override {}
  void stop(int) override {}
  [[nodiscard]] bool isPlaying(int) const override { return false; }

 private:
  int next_ = 0;
};

// Notes every play for tests; a clip counts as playing for its length on the runtime's clock.
class RecordingAudio final : public AudioBackend {
 public:
  struct Play {
    std::string clip;
    double time;
    bool restarted;  // the channel was still playing this or another clip
    int channel;
  };
  explicit RecordingAudio(const double* clock) : clock_(clock) {}

  int openChannel() override;
  void closeChannel(int channel) override;
  void play(int channel, const Clip& clip, float volume, bool loop) override;
  void stop(int channel) override;
  [[nodiscard]] bool isPlaying(int channel) const override;

  [[nodiscard]] const std::vector<Play>& plays() const { return plays_; }
  [[nodiscard]] int count(const std::string& clip) const;
  void clear() {
    plays_.clear();
    played_ = 0;
  }
  // Every play is noted unless told otherwise; a long simulation needs only how many there were.
  void setKeepPlays(bool keep) { keep_ = keep; }
  [[nodiscard]] std::int64_t played() const { return played_; }

 private:
  struct Channel {
    bool open = false;
    double endsAt = -1;
    bool loop = false;
  };
  const double* clock_;
  std::vector<Channel> channels_;
  std::vector<Play> plays_;
  bool keep_ = true;
  std::int64_t played_ = 0;
};

}  // namespace rt
