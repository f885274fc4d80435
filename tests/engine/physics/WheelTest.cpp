/*
 * Checks wheel colliders through a small cart: suspension, drive and brake torque, sideways grip,
 * steering, ground detection, and the reaction on movable ground. The fixture builds the cart
 * slightly above its resting height, so most tests let it settle before setting wheel inputs and
 * running on. Results are read from the cart's body and from the wheels, and compared with simple
 * statics or with bounds on speed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "PhysicsFixture.h"
#include "engine/core/Object.h"
#include "engine/physics/WheelCollider.h"

namespace {

using engine::Vec3;

// A test cart: a 100 kg box on four wheel colliders, on a flat road.
class CartTest : public engine::test::PhysicsTest {
 protected:
  static constexpr float kMass = 100.0f;
  static constexpr float kSpring = 20000.0f;
  static constexpr float kTravel = 0.3f;
  static constexpr float kRadius = 0.35f;

  CartTest() {
    road();
    // Fully extended wheels would reach 0.6 - 0.3 - 0.35 = -0.05, just below the road. They touch
    // from the start, and the cart only sinks a little to its rest height of about 0.49.
    cart = &make("cart", Vec3(0, 0.6f, 0));
    cart->addComponent<engine::BoxCollider>()->setSize(Vec3(1.6f, 0.4f, 3.0f));
    body = cart->addComponent<engine::RigidBody>();
    body->setMass(kMass);
    for (float x : {-0.7f, 0.7f})
      for (float z : {-1.2f, 1.2f}) {
        // The wheels are children without a body of their own, so the forces they produce act on
        // the cart's body.
        engine::Object& w = engine.world().createObject("wheel", &cart->transform());
        w.transform().setLocalPosition(Vec3(x, 0, z));
        auto* wc = w.addComponent<engine::WheelCollider>();
        wc->radius = kRadius;
        wc->suspensionDistance = kTravel;
        wc->suspensionSpring = {kSpring, 1000.0f, 0.5f};
        wheels.push_back(wc);
      }
  }
  void settle() { runSeconds(3.0f); }
  void forEach(auto f) {
    for (auto* w : wheels) f(*w);
  }

  engine::Object* cart = nullptr;
  engine::RigidBody* body = nullptr;
  std::vector<engine::WheelCollider*> wheels;
};

TEST_F(CartTest, SettlesAtTheCompressionItsSpringsPredict) {
  settle();
  // Each spring carries a quarter of the weight, 981 / 4 = 245.25 N, which takes 245.25 / 20000 =
  // 0.0123 m. This is added to half the travel, the 0.5 given in the spring settings, where the
  // spring bears no load: 0.15 + 0.0123 = 0.1623 m.
  const float predicted = 0.5f * kTravel + kMass * 9.81f / 4.0f / kSpring;
  for (auto* w : wheels) {
    EXPECT_TRUE(w->isGrounded());
    EXPECT_NEAR(w->compression(), predicted, 0.002f);
    engine::WheelHit hit;
    ASSERT_TRUE(w->getGroundHit(hit));
    EXPECT_NEAR(hit.force, kMass * 9.81f / 4.0f, 5.0f);
    EXPECT_EQ(hit.collider->object().name(), "road");
  }
  // The wheel hangs below its mount by the travel that is not compressed, so the mount sits at
  // 0.35 + 0.3 - 0.1623 = 0.4877 above the road.
  EXPECT_NEAR(cart->transform().position().y, kRadius + kTravel - predicted, 0.003f);
  EXPECT_LT(glm::length(body->velocity()), 0.01f);
}

TEST_F(CartTest, MotorDrivesBrakeStopsAndRpmMatchesTheSpeed) {
  settle();
  // Four wheels at 30 / 0.35 N each push with about 343 N, or roughly 3.4 m/s² for 100 kg. The
  // bounds of 1.5 m/s gained in each second leave ample room for losses.
  forEach([](engine::WheelCollider& w) { w.motorTorque = 30.0f; });
  runSeconds(1.0f);
  const float v1 = body->velocity().z;
  runSeconds(1.0f);
  const float v2 = body->velocity().z;
  EXPECT_GT(v1, 1.5f);
  EXPECT_GT(v2, v1 + 1.5f) << "it keeps accelerating under motor torque";
  EXPECT_NEAR(std::fabs(body->velocity().x), 0.0f, 0.01f) << "straight ahead";
  // Speed over circumference gives turns per second. At 6 m/s and a circumference of 2.2 m that is
  // 2.73, or about 164 rpm. The match holds only while the tyres roll with little slip, hence the
  // 3 % margin.
  const float expectedRpm = v2 / (2.0f * std::numbers::pi_v<float> * kRadius) * 60.0f;
  forEach([&](engine::WheelCollider& w) { EXPECT_NEAR(w.rpm(), expectedRpm, expectedRpm * 0.03f); });

  forEach([](engine::WheelCollider& w) {
    // Torques stay set until changed, so the motor has to be cleared or it would work against the
    // brake.
    w.motorTorque = 0.0f;
    w.brakeTorque = 300.0f;
  });
  runSeconds(2.5f);
  EXPECT_LT(std::fabs(body->velocity().z), 0.05f);
  forEach([](engine::WheelCollider& w) { EXPECT_NEAR(w.rpm(), 0.0f, 0.5f); });
  const float stoppedAt = cart->transform().position().z;
  runSeconds(1.0f);
  EXPECT_NEAR(cart->transform().position().z, stoppedAt, 0.01f) << "the brake holds it";
}

// The rear brake of the physics bicycle takes the sideways grip away: the wheels slide.
struct SlideCase {
  const char* name;
  float stiffness;
  bool slides;
};

class CartSlide : public CartTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(CartSlide, SidewaysGripFollowsTheStiffness) {
  settle();
  // GetParam is static, so the lambda can call it without capturing anything.
  forEach([](engine::WheelCollider& w) { w.sidewaysFriction.stiffness = GetParam().stiffness; });
  // Pure sideways motion: with no grip nearly all of the 3 m/s must survive one second, with full
  // grip almost none.
  body->setVelocity(Vec3(3, 0, 0));
  runSeconds(1.0f);
  if (GetParam().slides)
    EXPECT_GT(body->velocity().x, 2.9f);
  else
    EXPECT_LT(std::fabs(body->velocity().x), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Stiffness, CartSlide,
                         ::testing::Values(SlideCase{"FullGrip", 1.0f, false},
                                           SlideCase{"NoGrip", 0.0f, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CartTest, SteeredFrontWheelsTurnTheCart) {
  settle();
  forEach([](engine::WheelCollider& w) { w.motorTorque = 20.0f; });
  for (auto* w : wheels)
    if (w->transform().localPosition().z > 0) w->steerAngle = 15.0f;
  runSeconds(2.0f);
  EXPECT_GT(body->velocity().x, 0.3f) << "a positive steer angle turns right";
  Vec3 p;
  engine::Quat q;
  // The constructor's loops go through x first and z inside, so index 1 is the wheel at x = -0.7,
  // z = 1.2, one of the steered front pair.
  wheels[1]->getWorldPose(p, q);
  EXPECT_NEAR(p.y, kRadius, 0.05f) << "the wheel is drawn on the ground";
}

TEST_F(CartTest, WheelsInTheAirFindNoGround) {
  // Even fully extended, the wheels end at 5 - 0.65 = 4.35 above the road, and one frame of
  // falling cannot close that.
  cart->transform().setPosition(Vec3(0, 5, 0));
  run(1);
  forEach([](engine::WheelCollider& w) {
    EXPECT_FALSE(w.isGrounded());
    engine::WheelHit hit;
    EXPECT_FALSE(w.getGroundHit(hit));
  });
}

// A cart on a loose deck (a see-saw's plank, a pallet): what its wheels do to the cart, they do
// reversed to the deck. The deck floats without gravity, so only the wheels move it.
TEST_F(CartTest, WheelsPushBackOnAMovableGround) {
  engine::Object& deck = box("deck", Vec3(0, 1.0f, 0), Vec3(4.0f, 0.2f, 6.0f), true);
  auto* deckBody = deck.getComponent<engine::RigidBody>();
  deckBody->setMass(200.0f);
  deckBody->setUseGravity(false);
  // Keeps the deck level, so uneven wheel loads cannot tip it and only its linear motion is
  // measured.
  deckBody->setFreezeRotation(true);
  // Its weight presses the deck down ...
  cart->transform().setPosition(Vec3(0, 1.7f, 0));
  // The deck's top is at 1.1, so the cart stands 0.6 above it, the same start as on the road. Its
  // springs press down at once, and the deck has no gravity that could explain the sinking.
  runSeconds(0.5f);
  EXPECT_LT(deckBody->velocity().y, -0.05f);
  // ... and driving forward pushes it back, while the cart moves ahead.
  deckBody->setConstraints(engine::kFreezeRotation | engine::kFreezePositionY);
  // Clears the sinking speed from the first half, so that any motion along z afterwards comes from
  // the drive.
  deckBody->setVelocity(Vec3(0.0f));
  forEach([](engine::WheelCollider& w) { w.motorTorque = 100.0f; });
  runSeconds(1.0f);
  EXPECT_LT(deckBody->velocity().z, -0.1f);
  EXPECT_GT(body->velocity().z, 0.1f);
}

}  // namespace
