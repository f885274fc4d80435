#pragma once
// The ride's physics layers. The bicycle stays on the default layer and meets everything; the
// rest only needs to meet the bicycle, and traffic each other (two cars that touch both go), so
// the ride keeps traffic, its close-call strips and the things on the road apart.

namespace engine {
class PhysicsWorld;
}

namespace content {

// Layer 8 holds the rider's own model (kept out of the handlebar view).
inline constexpr int kTrafficLayer = 9;     // traffic vehicles' bodies
inline constexpr int kPickupLayer = 10;     // coins, power pick-ups, road-block gates
inline constexpr int kCloseCallLayer = 11;  // the strips beside each vehicle that score a close call

// Parts the layers above in the physics; the bicycle's layer meets them all.
void keepRideLayersApart(engine::PhysicsWorld& physics);

}  // namespace content
