#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/physics/SpringJoint.h"
#include "PhysicsFixture.h"

namespace {

using engine::Vec3;
using engine::test::PhysicsTest;

// The mouse drag tool: a kinematic dragger on a spring pulls the grabbed body along.
TEST_F(PhysicsTest, KinematicDraggerPullsTheBodyOnItsSpring) {
  road();
  engine::Object& crate = box("crate", Vec3(0, 0.5f, 0), Vec3(1.0f), true);
  auto* crateBody = crate.getComponent<engine::RigidBody>();
  crateBody->setDrag(10);
  crateBody->setAngularDrag(5);
  engine::Object& dragger = make("Body dragger", Vec3(0, 0.5f, 0));
  dragger.addComponent<engine::RigidBody>()->setIsKinematic(true);
  auto* joint = dragger.addComponent<engine::SpringJoint>();
  joint->spring = 50.0f;
  joint->damper = 5.0f;
  joint->maxDistance = 0.2f;
  joint->connectedBody = crateBody;
  run(5);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << "slack: nothing pulls yet";

  for (int i = 0; i < 150; ++i) {
    dragger.transform().setPosition(Vec3(0, 0.5f, 0.02f * i));  // the mouse drags it along at 1 m/s
    run(1);
  }
  const float lag = dragger.transform().position().z - crate.transform().position().z;
  EXPECT_GT(crate.transform().position().z, 1.5f);
  EXPECT_GT(lag, 0.2f) << "the spring is stretched past its slack";
  EXPECT_LT(lag, 1.5f);
  EXPECT_NEAR(joint->currentDistance(), glm::length(dragger.transform().position() - crate.transform().position()),
              0.05f);

  dragger.getComponent<engine::SpringJoint>()->setEnabled(false);  // the button is released
  const float z = crate.transform().position().z;
  runSeconds(1.0f);
  EXPECT_LT(crate.transform().position().z - z, 0.3f) << "let go, the drag stops it";
}

}  // namespace
