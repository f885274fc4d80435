#pragma once
// The one source of random numbers of an engine. Seeded, so a headless run repeats exactly.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) : gen_(seed) {}
  void seed(std::uint64_t s) { gen_.seed(s); }

  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive] (either order).
  float range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1].
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
