// xoshiro256** seeded through splitmix64; bounded draws without bias.
#include "runtime/random.h"

#include <chrono>
#include <random>

namespace rt {

namespace {
// Advances x in place, so repeated calls on one variable give a sequence.
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// k must be 1 to 63; 0 would shift by 64, which is undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

// The multiplier is odd and each mixing step can be undone, so different streams of one seed
// always give different results.
std::uint64_t mixSeed(std::uint64_t seed, std::uint64_t stream) {
  std::uint64_t x = seed ^ (stream * 0xD1B54A32D192ED03ull);
  return splitmix(x);
}

Generator::Generator(std::uint64_t seed) {
  // The four words come from different x values and so differ from each other, which rules out the
  // all-zero state.
  for (auto& s : state_) s = splitmix(seed);
}

std::optional<Generator> Generator::fromState(const State& state) {
  if (state == State{}) return std::nullopt;
  Generator g;
  g.state_ = state;
  return g;
}

Generator::State Generator::state() const { return state_; }

Generator Generator::timeSeeded() {
  std::random_device device;
  const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return Generator(now ^ (static_cast<std::uint64_t>(device()) << 32) ^ device());
}

std::uint64_t Generator::next() {
  const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  // The order matters: later lines read words already changed here, while t holds the old
  // state_[1].
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

int Generator::range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened first, as hi - lo can overflow an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  // Rejection of the uneven top of the 64-bit range keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // With a span of 10 the limit ends in 610, so draws ending in 610 to 615 are repeated.
  std::uint64_t x;
  do x = next();
  while (x >= limit);
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(x % span));
}

// Keeps the top 53 bits, which a double holds exactly, so the largest result stays below 1.
double Generator::uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

}  // namespace rt
