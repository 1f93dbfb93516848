// The recipes of the six sound effects and the small synthesiser that plays them: each clip is a
// list of notes (sung glides, wooden knocks, bell strikes), mixed, faded at its ends and levelled.
#include "scenes/sound_clips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <numbers>

namespace ludo {
namespace {

constexpr double rate = clipSampleRate;
// -3 dBFS leaves the mixer headroom when two effects overlap.
constexpr double peakLevel = 0.7079;
// Long enough that neither end of a clip clicks, short enough not to blunt the first strike.
constexpr double clipFadeIn = 0.003;
constexpr double clipFadeOut = 0.006;

// A fixed-seed generator, so the noise and the dice's scatter are the same on every run.
class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : state_(seed) {}

  // Uniform in [lo, hi).
  double between(double lo, double hi) {
    state_ = state_ * 1664525u + 1013904223u;
    // The low bits of an LCG repeat quickly; keep the top 24.
    return lo + (hi - lo) * static_cast<double>(state_ >> 8) / 16777216.0;
  }

 private:
  std::uint32_t state_;
};

struct Partial {
  double ratio;  // of the note's pitch
  double gain;
  double damping;  // how many times faster than the fundamental this partial dies away
};
using Timbre = std::array<Partial, 4>;

// A free wooden bar's modes are inharmonic; that, and the fast loss of the upper ones, is what
// makes a knock sound like wood rather than a tuned instrument.
constexpr Timbre wood{{{1.0, 1.0, 1.0}, {2.76, 0.45, 2.0}, {5.40, 0.20, 3.5}, {8.93, 0.08, 5.0}}};
// A glockenspiel-like strike: harmonic, with a slightly sharp top partial for shimmer.
constexpr Timbre bell{{{1.0, 1.0, 1.0}, {2.0, 0.35, 1.6}, {3.0, 0.15, 2.2}, {4.2, 0.08, 3.0}}};
// Nearly a sine: a blip that does not tire the ear on every tap.
constexpr Timbre soft{{{1.0, 1.0, 1.0}, {2.0, 0.18, 1.5}, {3.0, 0.05, 2.0}, {}}};
// A full row of low harmonics keeps a glide audible on a phone speaker even as it falls low.
constexpr Timbre horn{{{1.0, 1.0, 1.0}, {2.0, 0.40, 1.0}, {3.0, 0.22, 1.0}, {4.0, 0.10, 1.0}}};
// No tone at all: a note that is only its noise strike.
constexpr Timbre toneless{};

// One sound event of a clip.
struct Note {
  double at;       // onset, seconds from the start of the clip
  double seconds;  // how long it sounds, release included
  double hzFrom;
  double hzTo;  // the pitch glides exponentially from hzFrom to hzTo over `seconds`
  double gain;
  double attack;  // seconds
  double decay;   // time constant of the fall-off, seconds; 0 holds the level
  Timbre timbre;
  // Every note ends on a ramp, so a note cut inside a clip does not click; ringing notes take
  // a longer one, so they die away instead of stopping.
  double release = 0.005;
  double noise = 0;  // level of a noise strike at the onset: the tick of a hard contact
  double noiseDecay = 0.003;
  double noiseLowHz = 1000;  // the strike's noise is kept to this band
  double noiseHighHz = 7000;
};

using Notes = std::vector<Note>;

// A sung tone that may glide: the button's blip, the dismissal's whoop.
Note glide(double at, double seconds, double hzFrom, double hzTo, double decay, double release, const Timbre& timbre) {
  return {at, seconds, hzFrom, hzTo, 1.0, 0.004, decay, timbre, release};
}

// A short wooden strike with a tick of noise on top.
Note knock(double at, double hz, double gain, double decay, double noise) {
  return {at, std::min(0.12, 6 * decay), hz, hz * 0.97, gain, 0.0006, decay, wood, 0.005, noise, 0.003, 800, 5000};
}

// A burst of noise with no tone: a die sliding between two hits.
Note scrape(double at, double gain) {
  return {at, 0.03, 1, 1, gain, 0.004, 0.006, toneless, 0.005, 2.5, 0.006, 1500, 6000};
}

// Notes struck one after another and left ringing to `end`: the chime and the fanfare.
Notes arpeggio(std::initializer_list<double> hz, double step, double end, double decay) {
  Notes notes;
  double at = 0.0;
  for (double pitch : hz) {
    notes.push_back({at, end - at, pitch, pitch, 1.0, 0.002, decay, bell, 0.05, 0.15, 0.002, 3000, 12000});
    at += step;
  }
  // The last note is the one that stays with the player, so it rings longest.
  notes.back().decay *= 1.8;
  return notes;
}

// A die thrown on a board: hits that come quicker and softer as it settles, each a knock at a
// scattered pitch, with scrapes of noise where it slides in between.
Notes diceRattle() {
  Lcg lcg(0xD1CEu);
  Notes notes;
  // The first hit waits for the clip's fade-in, which would otherwise swallow its strike.
  double at = 0.003;
  double gap = 0.075;
  double gain = 1.0;
  while (at < 0.40) {
    notes.push_back(knock(at, lcg.between(1100, 2100), gain, 0.009, 2.0));
    if (gap > 0.04) {
      notes.push_back(scrape(at + gap * lcg.between(0.3, 0.6), gain * 0.5));
    }
    at += gap * lcg.between(0.8, 1.2);
    gap *= 0.84;
    gain *= 0.87;
  }
  return notes;
}

// A rising major arpeggio, then a few tiny high bells scattered over its tail.
Notes winFanfare() {
  constexpr double end = 0.9;
  Notes notes = arpeggio({523.25, 659.26, 783.99, 1046.50}, 0.10, end, 0.14);
  Lcg lcg(0x57A2u);
  constexpr std::array sparkle{2093.0, 2637.0, 3136.0, 4186.0};
  for (double at = 0.36; at < 0.78; at += lcg.between(0.05, 0.09)) {
    const double hz = sparkle[static_cast<std::size_t>(lcg.between(0, sparkle.size()))];
    notes.push_back({at, end - at, hz, hz, lcg.between(0.10, 0.18), 0.001, 0.035, soft});
  }
  return notes;
}

struct Recipe {
  std::string_view id;
  double seconds;
  Notes (*notes)();
};

const std::array recipes{
    Recipe{"button", 0.075, [] { return Notes{glide(0.0, 0.075, 720, 1080, 0.022, 0.005, soft)}; }},
    Recipe{"dismissal", 0.35, [] { return Notes{glide(0.0, 0.35, 880, 180, 0.25, 0.08, horn)}; }},
    Recipe{"dice", 0.45, diceRattle},
    Recipe{"win", 0.9, winFanfare},
    // B5 then E6: a rising fourth, bright and restful.
    Recipe{"safe-house", 0.25,
           [] {
             return arpeggio({987.77, 1318.51}, 0.075, 0.25, 0.07);
           }},
    Recipe{"player", 0.12, [] { return Notes{knock(0.003, 440, 1.0, 0.022, 0.8)}; }},
};

// Raised-cosine ramp: 0 at x = 0, 1 from x = length on, with no corner at either end.
double ramp(double x, double length) {
  if (x >= length) return 1.0;
  if (x <= 0.0) return 0.0;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * x / length);
}

// One-pole low-pass coefficient for a cutoff in hertz.
double onePole(double hz) { return 1.0 - std::exp(-2.0 * std::numbers::pi * hz / rate); }

void addNote(const Note& note, std::uint32_t seed, std::vector<double>& mix) {
  const auto first = static_cast<std::size_t>(std::lround(note.at * rate));
  const auto count = static_cast<std::size_t>(std::lround(note.seconds * rate));
  const double glidePerSecond = std::log(note.hzTo / note.hzFrom) / note.seconds;
  const double low = onePole(note.noiseLowHz);
  const double high = onePole(note.noiseHighHz);
  Lcg lcg(seed);
  double phase = 0.0;
  double belowHigh = 0.0;
  double belowHighTwice = 0.0;
  double belowLow = 0.0;
  for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double hz = note.hzFrom * std::exp(glidePerSecond * t);
    double tone = 0.0;
    for (const Partial& p : note.timbre) {
      // A partial above Nyquist would fold back as a stray low whistle.
      if (p.gain == 0.0 || hz * p.ratio >= rate / 2) continue;
      const double fall = note.decay > 0.0 ? std::exp(-t * p.damping / note.decay) : 1.0;
      tone += p.gain * fall * std::sin(phase * p.ratio);
    }
    double strike = 0.0;
    if (note.noise > 0.0) {
      // Band-pass as a difference of low-passes: cheap and stable. The upper edge is
      // taken twice so the strike is a clack rather than a hiss.
      const double white = lcg.between(-1.0, 1.0);
      belowHigh += high * (white - belowHigh);
      belowHighTwice += high * (belowHigh - belowHighTwice);
      belowLow += low * (belowHighTwice - belowLow);
      strike = note.noise * (belowHighTwice - belowLow) * std::exp(-t / note.noiseDecay);
    }
    const double envelope = ramp(t, note.attack) * ramp(note.seconds - t, note.release);
    mix[first + i] += note.gain * envelope * (tone + strike);
    phase += 2.0 * std::numbers::pi * hz / rate;
  }
}

const Recipe* findRecipe(std::string_view id) {
  const auto found = std::find_if(recipes.begin(), recipes.end(), [id](const Recipe& r) { return r.id == id; });
  return found == recipes.end() ? nullptr : &*found;
}

}  // namespace

std::vector<std::int16_t> synthesizeClip(std::string_view id) {
  const Recipe* recipe = findRecipe(id);
  if (recipe == nullptr) return {};

  std::vector<double> mix(static_cast<std::size_t>(std::lround(recipe->seconds * rate)), 0.0);
  const Notes notes = recipe->notes();
  for (std::size_t i = 0; i < notes.size(); ++i) {
    addNote(notes[i], 0x1D0u + static_cast<std::uint32_t>(i), mix);
  }
  for (std::size_t i = 0; i < mix.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double left = static_cast<double>(mix.size() - 1 - i) / rate;
    mix[i] *= ramp(t, clipFadeIn) * ramp(left, clipFadeOut);
  }

  // Level every clip to the same peak so none of them is startling and none clips.
  double peak = 0.0;
  for (double s : mix) peak = std::max(peak, std::abs(s));
  const double scale = peak > 0.0 ? peakLevel * 32767.0 / peak : 0.0;
  std::vector<std::int16_t> samples(mix.size());
  std::transform(mix.begin(), mix.end(), samples.begin(),
                 [scale](double s) { return static_cast<std::int16_t>(std::lround(s * scale)); });
  return samples;
}

const std::vector<std::int16_t>& clipSamples(std::string_view id) {
  // Built whole on first use; a function-local static makes that one-time build thread-safe.
  static const auto cache = [] {
    std::array<std::vector<std::int16_t>, recipes.size()> clips;
    for (std::size_t i = 0; i < recipes.size(); ++i) clips[i] = synthesizeClip(recipes[i].id);
    return clips;
  }();
  static const std::vector<std::int16_t> unknown;
  const Recipe* recipe = findRecipe(id);
  return recipe == nullptr ? unknown : cache[static_cast<std::size_t>(recipe - recipes.data())];
}

void prepareClips() { (void)clipSamples("button"); }

double clipSeconds(std::string_view id) {
  // The length of the samples synthesizeClip makes, without making them.
  const Recipe* recipe = findRecipe(id);
  return recipe == nullptr ? 0.0 : static_cast<double>(std::lround(recipe->seconds * rate)) / rate;
}

}  // namespace ludo
