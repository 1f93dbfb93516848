// Random numbers: whole numbers in half-open ranges [lo, hi), from a small fast generator
// that can be seeded for repeatable matches.
#pragma once

#include <cstdint>

namespace rt {

class Generator {
 public:
  explicit Generator(std::uint64_t seed);
  // Seeded from the clock and the device's entropy.
  static Generator timeSeeded();

  // A uniform whole number in [lo, hi); lo when the range is empty.
  int range(int lo, int hi);
  // A uniform number in [0, 1).
  double uniform();
  std::uint64_t next();

 private:
  std::uint64_t state_[4];
};

// Mixes a seed with a stream number, so that generators made from one seed differ.
[[nodiscard]] std::uint64_t mixSeed(std::uint64_t seed, std::uint64_t stream);

}  // namespace rt
