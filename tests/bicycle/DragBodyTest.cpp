// The mouse drag tool: a crate on the floor in front of the camera, picked up and pulled along.

#include <gtest/gtest.h>

#include "bicycle/DragBody.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Camera.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The camera stands at the origin, 0.5 m up, and looks along +z at a 1 m crate centred 6 m away.
// The ray through the middle of the screen therefore meets the crate's near face at 5.5 m, the
// distance the first test relies on.
class DragBodyTest : public ::testing::Test {
 protected:
  DragBodyTest() {
    // The slab is 1 m thick and centred at -0.5, so its top lies at y = 0 and the crate rests with
    // its centre at 0.5.
    floor.addComponent<engine::BoxCollider>()->setSize({40, 1, 40});
    floor.transform().setPosition({0, -0.5f, 0});
    crate.transform().setPosition({0, 0.5f, 6});
    crate.addComponent<engine::BoxCollider>()->setSize(Vec3(1));
    crateBody = crate.addComponent<engine::RigidBody>();
    crateBody->setMass(1.0f);  // light: the spring lifts it well clear
    // These two values differ from each other and from the 10 and 5 used while dragging, so a
    // restore that mixes them up is noticed.
    crateBody->setDrag(0.3f);
    crateBody->setAngularDrag(0.7f);
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, 0.5f, 0});
    camera.addComponent<engine::Camera>();
    tool = camera.addComponent<bicycle::DragBody>();
    frames(20);  // the crate settles
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.frame(engine::Time::kFixedStep);
  }
  Vec2 centre() { return {e.input().screenWidth() * 0.5f, e.input().screenHeight() * 0.5f}; }

  engine::Engine e;
  // The physics system is added before any object exists, and the constructor then adds colliders
  // and bodies to a world that already has it.
  engine::PhysicsWorld& physics = e.addSystem(std::make_unique<engine::PhysicsWorld>());
  engine::Object& floor = e.world().createObject("floor");
  engine::Object& crate = e.world().createObject("crate");
  engine::Object& camera = e.world().createObject("MainCamera");
  engine::RigidBody* crateBody = nullptr;
  bicycle::DragBody* tool = nullptr;
};

TEST_F(DragBodyTest, PicksUpABodyPullsItAlongAndGivesItsDragBack) {
  e.input().pointerDown(centre());
  frames(1);
  ASSERT_TRUE(tool->dragging());
  ASSERT_NE(tool->dragger(), nullptr);
  EXPECT_EQ(tool->dragger()->name(), "Body dragger");
  auto* joint = tool->dragger()->getComponent<engine::SpringJoint>();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->spring, 50.0f);
  EXPECT_EQ(joint->damper, 5.0f);
  EXPECT_EQ(joint->maxDistance, 0.2f);
  EXPECT_EQ(joint->connectedBody.get(), crateBody);
  EXPECT_TRUE(tool->dragger()->getComponent<engine::RigidBody>()->isKinematic());
  // While held, the body carries the tool's own drag values instead of 0.3 and 0.7; the release
  // below must put the old ones back.
  EXPECT_EQ(crateBody->drag(), 10.0f);
  EXPECT_EQ(crateBody->angularDrag(), 5.0f);

  // The mouse moves up: the dragger follows the ray 5.5 m out and the crate is lifted after it.
  for (int i = 1; i <= 60; ++i) {
    // The pointer climbs 4 pixels a frame, 240 in all, so the crate is drawn up gradually instead
    // of being jerked by one jump.
    e.input().pointerMove(centre() + Vec2(0.0f, 4.0f * i));
    frames(1);
  }
  frames(60);
  // The distance is measured from the camera, not from the crate: it must stay what it was at the
  // grab although the ray now points upwards.
  EXPECT_NEAR(glm::length(tool->dragger()->transform().position() - Vec3(0, 0.5f, 0)), 5.5f, 0.05f);
  EXPECT_GT(crate.transform().position().y, 1.0f);
  EXPECT_TRUE(joint->isHolding());

  e.input().pointerUp(centre());
  frames(1);
  EXPECT_FALSE(tool->dragging());
  EXPECT_FALSE(joint->isHolding());
  EXPECT_EQ(crateBody->drag(), 0.3f);
  EXPECT_EQ(crateBody->angularDrag(), 0.7f);
  frames(60);
  EXPECT_LT(crate.transform().position().y, 0.6f) << "let go, it falls";

  // A second grab uses the same dragger.
  engine::Object* first = tool->dragger();
  // The crate has been dropped and may not lie exactly where it began, so the aim is a little
  // below the middle.
  e.input().pointerDown(centre() + Vec2(0.0f, -20.0f));
  frames(1);
  EXPECT_TRUE(tool->dragging());
  EXPECT_EQ(tool->dragger(), first);
  e.input().pointerUp(centre());
  frames(1);
}

// The floor has a collider but no rigid body, the sky has nothing to hit, and the crate is made
// kinematic for the last case. A press on each must leave the tool idle.
TEST_F(DragBodyTest, GrabsNothingThatThePhysicsDoesNotMove) {
  const struct {
    const char* name;
    Vec2 offset;  // from the screen's middle, pixels
    bool kinematic;
  } cases[] = {{"the floor", {0.0f, -300.0f}, false},
               {"the sky", {0.0f, 300.0f}, false},
               {"a kinematic crate", {0.0f, 0.0f}, true}};
  for (const auto& c : cases) {
    crateBody->setIsKinematic(c.kinematic);
    e.input().pointerDown(centre() + c.offset);
    frames(1);
    EXPECT_FALSE(tool->dragging()) << c.name;
    // A grab would have raised the drag to 10, so an unchanged 0.3 shows that the body was not
    // touched even briefly.
    EXPECT_EQ(crateBody->drag(), 0.3f) << c.name;
    e.input().pointerUp(centre() + c.offset);
    frames(1);
  }
}

}  // namespace
