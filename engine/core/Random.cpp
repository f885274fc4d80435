/*
 * Draws integers and floats from one seeded generator, so the order of calls affects the results.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
  // Also keeps the subtraction below from overflowing.
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(gen_);
}

float Random::range(float minInclusive, float maxInclusive) {
  if (minInclusive > maxInclusive) std::swap(minInclusive, maxInclusive);
  // 24 random bits spread over [0, 1] with both ends reachable.
  const auto bits = static_cast<std::uint32_t>(gen_() >> 40);
  // The largest draw, 16777215, divided by 16777215 gives exactly 1.
  const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
  return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace engine
