/*
 * Rides a two-wheeled rigid body on a road and checks balance, braking, leaning, front lift and
 * repeatability. The fixture constructor builds the whole bicycle, so a test only changes torque,
 * brake, steering and the centre of mass between runs. Most rides start with a second of settling
 * on the suspension before torque is applied. The replay test constructs its fixture by hand and
 * compares the final poses exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Object.h"
#include "engine/math/Euler.h"
#include "engine/physics/WheelCollider.h"

namespace {

using engine::Vec3;

// A bicycle as the stunt park builds it: one body on two wheel colliders, balanced by a centre
// of mass well below the axles, ridden with rear torque and braked at the front.
class BicycleTest : public engine::test::PhysicsTest {
 protected:
  BicycleTest() {
    road();
    bike = &make("rigid_bike", Vec3(0, 0.45f, 0));
    auto* frame = bike->addComponent<engine::BoxCollider>();
    frame->setSize(Vec3(0.2f, 0.5f, 1.2f));
    frame->setCenter(Vec3(0, 0.4f, 0));
    body = bike->addComponent<engine::RigidBody>();
    body->setMass(90);
    // The sign of z picks both the object name and the member that receives the collider; the
    // axles end up 1.2 m apart.
    for (float z : {0.6f, -0.6f}) {
      engine::Object& w =
          engine.world().createObject(z > 0 ? "coll_front_wheel" : "coll_rear_wheel", &bike->transform());
      w.transform().setLocalPosition(Vec3(0, 0, z));
      auto* wc = w.addComponent<engine::WheelCollider>();
      wc->radius = 0.33f;
      wc->suspensionDistance = 0.15f;
      wc->suspensionSpring = {30000.0f, 2000.0f, 0.5f};
      wc->mass = 10.0f;
      (z > 0 ? front : rear) = wc;
    }
    body->setCenterOfMass(Vec3(0, -0.6f, 0));
  }
  // Folds the angle into a signed range around zero, so a slight lean of 358 degrees reads as -2
  // and can be compared with small limits.
  float roll() const {
    const float z = engine::eulerFromQuat(bike->transform().rotation()).z;
    return z > 180.0f ? z - 360.0f : z;
  }
  float pitch() const {
    const float x = engine::eulerFromQuat(bike->transform().rotation()).x;
    return x > 180.0f ? x - 360.0f : x;
  }

  engine::Object* bike = nullptr;
  engine::RigidBody* body = nullptr;
  engine::WheelCollider* front = nullptr;
  engine::WheelCollider* rear = nullptr;
};

TEST_F(BicycleTest, RidesUprightAndStopsOnTheFrontBrake) {
  runSeconds(1.0f);
  EXPECT_TRUE(front->isGrounded() && rear->isGrounded());
  rear->motorTorque = 60.0f;  // below what the tyre can pass on: no wheelspin
  runSeconds(3.0f);
  EXPECT_GT(body->velocity().z, 3.0f);
  // Rolling without slip ties wheel speed to road speed: at 3 m/s a 0.33 m wheel turns 3 / 2.073 ×
  // 60, about 87 rpm.
  EXPECT_NEAR(rear->rpm(), body->velocity().z / (2.0f * 3.14159265f * 0.33f) * 60.0f, 5.0f);
  EXPECT_LT(std::fabs(roll()), 1.0f);
  EXPECT_LT(std::fabs(bike->transform().position().x), 0.05f) << "straight on";

  rear->motorTorque = 0.0f;
  front->brakeTorque = 400.0f;
  runSeconds(4.0f);
  EXPECT_LT(glm::length(body->velocity()), 0.1f);
  EXPECT_TRUE(front->isGrounded() && rear->isGrounded());
  EXPECT_LT(std::fabs(roll()), 1.0f);
}

// Weight to one side: the bicycle leans that way and rides on, on both wheels.
TEST_F(BicycleTest, LeansTowardsTheShiftedCentreOfMass) {
  body->setCenterOfMass(Vec3(0, -1.0f, 0));
  runSeconds(1.0f);
  rear->motorTorque = 60.0f;
  runSeconds(1.0f);
  // The centre sits 0.1 m aside and 1 m down, so it hangs plumb at a lean of about atan(0.1), or
  // 5.7 degrees, inside the band checked below.
  body->setCenterOfMass(Vec3(0.1f, -1.0f, 0));
  runSeconds(2.0f);
  EXPECT_LT(roll(), -2.0f) << "a lean to the right turns about the forward axis the negative way";
  EXPECT_GT(roll(), -20.0f);
  EXPECT_TRUE(front->isGrounded() && rear->isGrounded());
  EXPECT_GT(body->velocity().z, 2.0f);
}

TEST_F(BicycleTest, CentreOfMassOverTheRearAxleLiftsTheFrontUnderTorque) {
  runSeconds(1.0f);
  rear->motorTorque = 60.0f;
  runSeconds(1.0f);
  // The centre is now only 0.05 m ahead of the rear axle, so 90 kg holds the nose down with
  // roughly 44 N·m against 200 N·m of drive.
  body->setCenterOfMass(Vec3(0, -0.3f, -0.55f));
  rear->motorTorque = 200.0f;
  float highest = 0.0f;
  bool frontLeft = false;
  for (int i = 0; i < 50; ++i) {
    run(1);
    // Nose up is negative pitch, so the highest point is the minimum.
    highest = std::min(highest, pitch());
    frontLeft = frontLeft || !front->isGrounded();
  }
  EXPECT_TRUE(frontLeft);
  EXPECT_LT(highest, -5.0f) << "nose up";
}

// Same start, same inputs, same ride: the headless runs replay exactly.
struct Replay : BicycleTest {
  // An empty body makes the fixture concrete, so a plain TEST can construct it. GoogleTest does
  // not call SetUp on such an object; ride() relies on the constructors alone.
  void TestBody() override {}
  std::pair<Vec3, engine::Quat> ride() {
    runSeconds(1.0f);
    rear->motorTorque = 60.0f;
    front->steerAngle = 4.0f;
    runSeconds(2.0f);
    body->setCenterOfMass(Vec3(0.05f, -0.8f, -0.1f));
    runSeconds(1.0f);
    return {bike->transform().position(), bike->transform().rotation()};
  }
};

TEST(BicycleReplay, TwoRunsMatchToTheBit) {
  // Each temporary dies at the end of its statement, so the two rides never exist side by side.
  const auto a = Replay().ride();
  const auto b = Replay().ride();
  EXPECT_EQ(a.first, b.first);
  EXPECT_EQ(a.second, b.second);
}

}  // namespace
