/*
 * Moves the real and the scaled clock forward together, once per frame.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

float Time::beginFrame(float realSeconds) {
  const float real =
      std::clamp(captureDeltaTime > 0.0f ? captureDeltaTime : realSeconds, 0.0f, kMaximumFrameTime);
  // A negative timeScale counts as 0, so a frame never moves time backwards.
  const float scale = std::max(timeScale, 0.0f);
  unscaledDeltaTime = real;
  unscaledTime += real;
  deltaTime = real * scale;
  time += deltaTime;
  ++frameCount;
  return deltaTime;
}

}  // namespace engine
