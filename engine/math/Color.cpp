/*
 * Blends two colours channel by channel, alpha included, with the factor limited to 0..1.
 */
#include "engine/math/Color.h"

#include "engine/math/Mathf.h"

namespace engine {

Color lerp(const Color& a, const Color& b, float t) {
  t = mathf::clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
