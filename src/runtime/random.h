// Random numbers: whole numbers in half-open ranges [lo, hi), from a small fast generator
// that can be seeded for repeatable matches.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace rt {

class Generator {
 public:
  // Everything a generator is: the same state draws the same numbers, in any process.
  using State = std::array<std::uint64_t, 4>;

  explicit Generator(std::uint64_t seed);
  // Goes on from a state taken earlier; none for the all-zero state, which it could never leave.
  [[nodiscard]] static std::optional<Generator> fromState(const State& state);
  [[nodiscard]] State state() const;
  // Seeded from the clock and the device's entropy.
  static Generator timeSeeded();

  // A uniform whole number in [lo, hi); lo when the range is empty.
  int range(int lo, int hi);
  // A uniform number in [0, 1).
  double uniform();
  std::uint64_t next();

 private:
  Generator() = default;
  State state_{};
};

// Mixes a seed with a stream number, so that generators made from one seed differ.
[[nodiscard]] std::uint64_t mixSeed(std::uint64_t seed, std::uint64_t stream);

}  // namespace rt
