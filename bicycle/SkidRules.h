#pragma once
// When a wheel of the physics bicycle skids, read the same way by the skid sound and the skid
// marks: the rear wheel once its sideways grip has dropped below half (the held rear brake wears
// it down), the front wheel while its brake is within 10 of the full front brake, and neither
// at walking pace or slower.

namespace bicycle::skid {

inline constexpr float kRearStiffness = 0.5f;  // sideways friction stiffness below which the rear slides
inline constexpr float kFrontMargin = 10.0f;   // N·m below the full front brake that still locks it
inline constexpr float kLeastSpeed = 1.0f;     // km/h; at this speed or slower nothing skids

inline bool moving(float speedKmh) { return speedKmh > kLeastSpeed; }
inline bool rearSlides(float sidewaysStiffness) { return sidewaysStiffness < kRearStiffness; }
inline bool frontLocks(float brakeTorque, float frontBrakePower) {
  return brakeTorque >= frontBrakePower - kFrontMargin;
}

}  // namespace bicycle::skid
