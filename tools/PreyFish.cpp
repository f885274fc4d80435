/*
 * Moves the fish round its circle each frame, then offers it to the hunter if the mouth is near
 * and attacking. Once caught, update() returns at once and leaves the transform to the hunter.
 */
#include "tools/PreyFish.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace tools {

void PreyFish::reflect(engine::Reflector<PreyFish>& r) {
  r.field("hunter", &PreyFish::hunter)
      .field("hunterMouth", &PreyFish::hunterMouth)
      .field("centre", &PreyFish::centre)
      .field("radius", &PreyFish::radius)
      .field("speed", &PreyFish::speed)
      .field("phase", &PreyFish::phase)
      .field("catchDistance", &PreyFish::catchDistance);
}

void PreyFish::update() {
  if (caught_) return;
  // Distance over radius is an angle in radians: speed 1 on radius 2 gives 0.5, about 28.6
  // degrees, a second. The test avoids dividing by zero.
  if (radius > 0.0f) phase += speed / radius * time().deltaTime * engine::mathf::kRad2Deg;
  const float a = phase * engine::mathf::kDeg2Rad;
  transform().setPosition(centre + engine::Vec3(std::cos(a) * radius, 0.0f, std::sin(a) * radius));
  // Nose along the circle (the model looks along its right axis).
  transform().setEulerAngles({0.0f, -phase - 90.0f, 0.0f});

  if (!hunter) return;
  const engine::Vec3 mouth =
      hunterMouth ? hunterMouth->transform().position() : hunter->transform().position();
  if (glm::length(mouth - transform().position()) > catchDistance) return;
  const auto* animator = hunter->getComponent<engine::Animator>();
  if (!animator || !animator->getBool("Attack")) return;
  hunter->sendMessage("EatPrey", engine::ObjectRef(object()));
  // The hunter may refuse while it holds another prey. A fish still without a parent swims on and
  // asks again, so it must have no parent while free.
  caught_ = transform().parent() != nullptr;
}

}  // namespace tools
