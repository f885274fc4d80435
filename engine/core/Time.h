#pragma once
// The engine's clock. Simulation reads time from here, never from the wall clock.

namespace engine {

struct Time {
  static constexpr float kFixedStep = 0.02f;               // seconds of scaled time per physics step
  static constexpr float kMaximumFrameTime = 1.0f / 3.0f;  // a long stall counts as this much

  float time = 0.0f;               // scaled seconds since start
  float deltaTime = 0.0f;          // scaled seconds of this frame (the fixed step inside a step)
  float unscaledTime = 0.0f;       // real seconds since start (fixed in a headless run)
  float unscaledDeltaTime = 0.0f;  // real seconds of this frame, capped
  float timeScale = 1.0f;          // 0 stops timers, sequences and physics; 1 is normal speed
  float fixedDeltaTime = kFixedStep;
  float fixedTime = 0.0f;    // scaled time at the start of the current physics step
  long long frameCount = 0;  // frames begun so far
  bool inFixedStep = false;
  // Above 0, every frame lasts exactly this many real seconds to the game, however long it
  // really took (a recorded picture sequence stays smooth while each picture takes its time).
  float captureDeltaTime = 0.0f;

  // Advances the clock by one frame of `realSeconds` (capped) and returns the scaled step.
  float beginFrame(float realSeconds);
};

}  // namespace engine
