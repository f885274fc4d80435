/*
 * Sets the needle's z angle each frame to the body's vertical velocity, unscaled and unsmoothed;
 * without a needle or a body nothing moves.
 */
#include "ride/rigidSpeed.h"

#include "engine/core/Object.h"
#include "engine/math/Euler.h"
#include "engine/physics/RigidBody.h"

namespace ride {

void rigidSpeed::reflect(engine::Reflector<rigidSpeed>& r) { r.field("needle", &rigidSpeed::needle); }

void rigidSpeed::update() {
  auto* body = object().getComponent<engine::RigidBody>();
  if (!needle || !body) return;
  needle->transform().setRotation(engine::quatFromEuler(0.0f, 0.0f, body->velocity().y));
}

}  // namespace ride
