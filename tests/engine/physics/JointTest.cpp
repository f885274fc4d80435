#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SixDofSpringJoint.h"
#include "engine/physics/SpringJoint.h"

namespace {

using engine::Quat;
using engine::Vec3;
using engine::test::PhysicsTest;

constexpr float kDegrees = 180.0f / 3.14159265f;

// The angle between two unit directions, degrees.
float degreesBetween(const Vec3& a, const Vec3& b) {
  return std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)) * kDegrees;
}

// How far a rotation turns, whatever the axis, degrees.
float turnOf(const Quat& q) { return 2.0f * std::acos(std::min(1.0f, std::fabs(q.w))) * kDegrees; }

// Hears the joint's break report.
class BreakListener : public engine::Component {
 public:
  void OnJointBreak(float force) { heard.push_back(force); }
  static void reflect(engine::Reflector<BreakListener>& r) {
    r.operation("OnJointBreak", &BreakListener::OnJointBreak);
  }
  std::vector<float> heard;
};

class LogCapture {
 public:
  LogCapture() : id_(engine::Log::addSink([this](const engine::LogLine& l) { lines.push_back(l.text); })) {}
  ~LogCapture() { engine::Log::removeSink(id_); }
  bool has(const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != l.npos; });
  }
  std::vector<std::string> lines;

 private:
  int id_;
};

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
  EXPECT_NEAR(joint->currentDistance(),
              glm::length(dragger.transform().position() - crate.transform().position()), 0.05f);

  dragger.getComponent<engine::SpringJoint>()->setEnabled(false);  // the button is released
  const float z = crate.transform().position().z;
  runSeconds(1.0f);
  EXPECT_LT(crate.transform().position().z - z, 0.3f) << "let go, the drag stops it";
}

// A crate on a spring from a hook in the ceiling falls through the slack, then settles where
// the spring holds its weight: its slack length plus m·g / k below the hook.
TEST_F(PhysicsTest, CrateOnASpringSettlesWhereTheSpringHoldsItsWeight) {
  engine::Object& crate = box("crate", Vec3(0.0f, 2.7f, 0.0f), Vec3(0.2f), true);
  auto* spring = crate.addComponent<engine::SpringJoint>();
  spring->autoConfigureConnectedAnchor = false;
  spring->connectedAnchor = Vec3(0.0f, 3.0f, 0.0f);  // the hook, in the world
  spring->spring = 100.0f;
  spring->damper = 5.0f;
  spring->maxDistance = 0.5f;
  runSeconds(0.2f);
  EXPECT_LT(crate.transform().position().y, 2.6f) << "falling through the slack";
  runSeconds(5.0f);
  const float hangs = 0.5f + 9.81f / 100.0f;
  EXPECT_NEAR(crate.transform().position().y, 3.0f - hangs, 0.01f);
  EXPECT_NEAR(spring->currentDistance(), hangs, 0.01f);
  EXPECT_NEAR(crate.transform().position().x, 0.0f, 0.01f);
}

}  // namespace

namespace {

// A door 1 m wide on a hinge up its left edge, driven by its motor until a limit stops it.
struct HingeCase {
  float motorSpeed;  // degrees per second
  float stopsAt;     // degrees
};
std::ostream& operator<<(std::ostream& os, const HingeCase& c) {
  return os << "motor " << c.motorSpeed << " deg/s";
}
class HingeLimitTest : public PhysicsTest, public ::testing::WithParamInterface<HingeCase> {};

TEST_P(HingeLimitTest, MotorTurnsTheDoorUntilItsLimitStopsIt) {
  physics.setGravity(Vec3(0.0f));
  engine::Object& door = box("door", Vec3(0.5f, 1.0f, 0.0f), Vec3(1.0f, 2.0f, 0.1f), true);
  auto* hinge = door.addComponent<engine::HingeJoint>();
  hinge->anchor = Vec3(-0.5f, 0.0f, 0.0f);
  hinge->axis = Vec3(0.0f, 1.0f, 0.0f);
  hinge->useLimits = true;
  hinge->minAngle = -30.0f;
  hinge->maxAngle = 60.0f;
  hinge->useMotor = true;
  hinge->motorSpeed = GetParam().motorSpeed;
  hinge->motorTorque = 50.0f;
  runSeconds(0.2f);
  EXPECT_GT(hinge->angle() * GetParam().motorSpeed, 0.0f) << "turning the motor's way";
  runSeconds(2.0f);
  EXPECT_NEAR(hinge->angle(), GetParam().stopsAt, 2.0f);
  // The angle is the door's own turn about the axis, and it turns about its hinge only.
  const Quat q = door.transform().rotation();
  EXPECT_NEAR(2.0f * std::atan2(q.y, q.w) * kDegrees, GetParam().stopsAt, 2.0f);
  const Vec3 edge = door.transform().transformPoint(hinge->anchor);
  EXPECT_LT(glm::length(edge - Vec3(0.0f, 1.0f, 0.0f)), 0.01f) << "the hinge stays where it was";
}

INSTANTIATE_TEST_SUITE_P(BothWays, HingeLimitTest,
                         ::testing::Values(HingeCase{90.0f, 60.0f}, HingeCase{-90.0f, -30.0f}));

// An upper arm hanging from a shoulder, flung about each of the cone's ways in turn.
struct ConeCase {
  const char* name;
  Vec3 spin;    // radians per second, world
  bool twist;   // measure the twist about the arm, not its swing
  float limit;  // degrees
};
std::ostream& operator<<(std::ostream& os, const ConeCase& c) { return os << c.name; }
class ConeTwistLimitTest : public PhysicsTest, public ::testing::WithParamInterface<ConeCase> {};

TEST_P(ConeTwistLimitTest, FlungArmStopsAtItsLimit) {
  physics.setGravity(Vec3(0.0f));
  engine::Object& arm = box("upperArm", Vec3(0.0f), Vec3(0.2f, 1.0f, 0.2f), true);
  auto* shoulder = arm.addComponent<engine::ConeTwistJoint>();
  shoulder->anchor = Vec3(0.0f, 0.5f, 0.0f);
  shoulder->axis = Vec3(0.0f, -1.0f, 0.0f);          // down the arm
  shoulder->secondaryAxis = Vec3(1.0f, 0.0f, 0.0f);  // so the third axis is z
  shoulder->swingLimit1 = 20.0f;
  shoulder->swingLimit2 = 40.0f;
  shoulder->twistLimit = 30.0f;
  run(1);
  arm.getComponent<engine::RigidBody>()->setAngularVelocity(GetParam().spin);
  float most = 0.0f;
  for (int i = 0; i < 100; ++i) {
    run(1);
    const Quat q = arm.transform().rotation();
    const float angle = GetParam().twist ? turnOf(q) : degreesBetween(q * Vec3(0, -1, 0), Vec3(0, -1, 0));
    most = std::max(most, angle);
  }
  EXPECT_NEAR(most, GetParam().limit, 4.0f) << GetParam().name;
  const Vec3 top = arm.transform().transformPoint(shoulder->anchor);
  EXPECT_LT(glm::length(top - Vec3(0.0f, 0.5f, 0.0f)), 0.02f) << "the shoulder holds";
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, ConeTwistLimitTest,
    ::testing::Values(ConeCase{"swing towards the second axis", Vec3(0, 0, 4), false, 20.0f},
                      ConeCase{"swing towards the third axis", Vec3(4, 0, 0), false, 40.0f},
                      ConeCase{"twist", Vec3(0, 4, 0), true, 30.0f}));

// A shelf fixed to the wall (the world) and a box fixed under it: gravity moves neither.
TEST_F(PhysicsTest, FixedJointsHoldAgainstTheirWeight) {
  engine::Object& shelf = box("shelf", Vec3(0.0f, 2.0f, 0.0f), Vec3(1.0f, 0.1f, 0.4f), true);
  shelf.getComponent<engine::RigidBody>()->setMass(4.0f);
  shelf.addComponent<engine::FixedJoint>()->anchor = Vec3(-0.5f, 0.0f, 0.0f);
  engine::Object& crate = box("crate", Vec3(0.3f, 1.7f, 0.0f), Vec3(0.4f), true);
  crate.getComponent<engine::RigidBody>()->setMass(2.0f);
  auto* glue = crate.addComponent<engine::FixedJoint>();
  glue->connectedBody = shelf.getComponent<engine::RigidBody>();
  runSeconds(2.0f);
  EXPECT_TRUE(glue->isHolding());
  EXPECT_LT(glm::length(shelf.transform().position() - Vec3(0.0f, 2.0f, 0.0f)), 0.02f);
  EXPECT_LT(glm::length(crate.transform().position() - Vec3(0.3f, 1.7f, 0.0f)), 0.03f);
  EXPECT_LT(turnOf(shelf.transform().rotation()), 2.0f);
  EXPECT_LT(turnOf(crate.transform().rotation()), 2.0f);
}

// A weight on a six-way spring joint, knocked along or about the spring's axis, comes back to
// rest: hanging, it settles where the spring holds its weight, m·g / k below the rest place.
struct SpringCase {
  const char* name;
  Vec3 velocity, spin;  // the knock: metres per second, radians per second
};
std::ostream& operator<<(std::ostream& os, const SpringCase& c) { return os << c.name; }
class SixDofSpringTest : public PhysicsTest, public ::testing::WithParamInterface<SpringCase> {};

TEST_P(SixDofSpringTest, KnockedWeightSettlesBackAtRest) {
  engine::Object& weight = box("weight", Vec3(0.0f, 2.0f, 0.0f), Vec3(0.3f), true);
  auto* body = weight.getComponent<engine::RigidBody>();
  body->setMass(2.0f);
  auto* spring = weight.addComponent<engine::SixDofSpringJoint>();
  spring->axis = Vec3(0.0f, 1.0f, 0.0f);
  spring->secondaryAxis = Vec3(1.0f, 0.0f, 0.0f);
  spring->linearLowerLimit = Vec3(1.0f, 0.0f, 0.0f);  // free up and down, held across
  spring->linearUpperLimit = Vec3(-1.0f, 0.0f, 0.0f);
  spring->linearSpring = Vec3(200.0f, 0.0f, 0.0f);
  spring->linearDamper = Vec3(8.0f, 0.0f, 0.0f);
  spring->angularLowerLimit = Vec3(1.0f, 0.0f, 0.0f);  // free to turn about the vertical, held otherwise
  spring->angularUpperLimit = Vec3(-1.0f, 0.0f, 0.0f);
  spring->angularSpring = Vec3(2.0f, 0.0f, 0.0f);
  spring->angularDamper = Vec3(0.1f, 0.0f, 0.0f);
  run(1);
  body->setVelocity(GetParam().velocity);
  body->setAngularVelocity(GetParam().spin);
  run(10);
  const bool moved = weight.transform().position().y > 2.05f || turnOf(weight.transform().rotation()) > 10.0f;
  EXPECT_TRUE(moved) << GetParam().name << ": the knock moves it first";
  runSeconds(5.0f);
  const float sag = 2.0f * 9.81f / 200.0f;
  EXPECT_NEAR(weight.transform().position().y, 2.0f - sag, 0.01f) << GetParam().name;
  EXPECT_NEAR(weight.transform().position().x, 0.0f, 0.01f) << GetParam().name;
  EXPECT_LT(turnOf(weight.transform().rotation()), 2.0f) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(AlongAndAbout, SixDofSpringTest,
                         ::testing::Values(SpringCase{"knocked up", Vec3(0, 3, 0), Vec3(0.0f)},
                                           SpringCase{"spun", Vec3(0.0f), Vec3(0, 6, 0)}));

// A lamp hangs from the ceiling on a joint that breaks at 20 N: 1 kg (9.8 N) hangs on, 3 kg
// (29.4 N) breaks it at once.
struct BreakCase {
  float mass;  // kilograms
  bool breaks;
};
std::ostream& operator<<(std::ostream& os, const BreakCase& c) { return os << c.mass << " kg"; }
class JointBreakTest : public PhysicsTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(JointBreakTest, BreaksPastItsForceAndSaysSo) {
  LogCapture log;
  engine::Object& lamp = box("lamp", Vec3(0.0f, 3.0f, 0.0f), Vec3(0.3f), true);
  lamp.getComponent<engine::RigidBody>()->setMass(GetParam().mass);
  auto* joint = lamp.addComponent<engine::FixedJoint>();
  joint->anchor = Vec3(0.0f, 0.15f, 0.0f);
  joint->breakForce = 20.0f;
  auto* listener = lamp.addComponent<BreakListener>();
  runSeconds(1.0f);
  if (!GetParam().breaks) {
    EXPECT_EQ(lamp.getComponent<engine::FixedJoint>(), joint);
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_NEAR(lamp.transform().position().y, 3.0f, 0.01f);
    return;
  }
  EXPECT_EQ(lamp.getComponent<engine::FixedJoint>(), nullptr) << "a broken joint is gone";
  ASSERT_EQ(listener->heard.size(), 1u);
  EXPECT_EQ(listener->heard[0], 20.0f);
  EXPECT_TRUE(log.has("FixedJoint on \"lamp\" broke: it took more than its break force of 20 N"));
  EXPECT_LT(lamp.transform().position().y, 3.0f - 4.0f) << "falling freely for a second";
}

INSTANTIATE_TEST_SUITE_P(LightAndHeavy, JointBreakTest,
                         ::testing::Values(BreakCase{1.0f, false}, BreakCase{3.0f, true}));

// Two links of a chain under one root: the lower hangs from the upper, which hangs from the
// ceiling.
struct Chain {
  engine::Object* root;
  engine::Object* upper;
  engine::Object* lower;
  engine::HingeJoint* link;  // on the lower, connected to the upper
};
Chain hangChain(engine::World& world) {
  Chain c;
  c.root = &world.createObject("chain");
  auto make = [&](const char* name, float y) -> engine::Object& {
    engine::Object& o = world.createObject(name, &c.root->transform());
    o.transform().setPosition(Vec3(0.0f, y, 0.0f));
    o.addComponent<engine::BoxCollider>()->setSize(Vec3(0.1f, 1.0f, 0.1f));
    o.addComponent<engine::RigidBody>();
    return o;
  };
  c.upper = &make("upper", 3.5f);
  c.upper->addComponent<engine::FixedJoint>()->anchor = Vec3(0.0f, 0.5f, 0.0f);
  c.lower = &make("lower", 2.5f);
  c.link = c.lower->addComponent<engine::HingeJoint>();
  c.link->anchor = Vec3(0.0f, 0.5f, 0.0f);
  c.link->connectedBody = c.upper->getComponent<engine::RigidBody>();
  return c;
}

// Destroying either body of a joint takes the joint with it; nothing dangles, the rest falls.
struct DestroyCase {
  const char* name;
  bool ownBody;  // the joint's own rigid body, or its connected body's whole object
};
std::ostream& operator<<(std::ostream& os, const DestroyCase& c) { return os << c.name; }
class JointBodyGoneTest : public PhysicsTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(JointBodyGoneTest, JointGoesWithItsBody) {
  LogCapture log;
  Chain c = hangChain(engine.world());
  run(5);
  ASSERT_TRUE(c.link->isHolding());
  if (GetParam().ownBody)
    engine.world().destroy(*c.lower->getComponent<engine::RigidBody>());
  else
    engine.world().destroy(*c.upper);
  run(3);
  EXPECT_EQ(c.lower->getComponent<engine::HingeJoint>(), nullptr) << GetParam().name;
  EXPECT_TRUE(
      log.has(GetParam().ownBody ? "its rigid body was destroyed" : "its connected body was destroyed"));
  if (!GetParam().ownBody) {
    runSeconds(0.5f);
    EXPECT_LT(c.lower->transform().position().y, 2.0f) << "the lower link falls free";
  }
}

INSTANTIATE_TEST_SUITE_P(EitherBody, JointBodyGoneTest,
                         ::testing::Values(DestroyCase{"own body", true},
                                           DestroyCase{"connected body", false}));

// A body taken out of the physics for a while: the joint lets go, then holds again as it was.
TEST_F(PhysicsTest, JointLetsGoWhileItsBodyIsOutAndHoldsAgain) {
  Chain c = hangChain(engine.world());
  run(5);
  c.upper->setActive(false);
  run(10);
  EXPECT_FALSE(c.link->isHolding());
  EXPECT_LT(c.lower->transform().position().y, 2.4f) << "the lower link drops";
  c.upper->setActive(true);
  c.lower->getComponent<engine::RigidBody>()->setPosition(Vec3(0.0f, 2.5f, 0.0f));
  c.lower->getComponent<engine::RigidBody>()->setVelocity(Vec3(0.0f));
  runSeconds(1.0f);
  EXPECT_TRUE(c.link->isHolding());
  EXPECT_NEAR(c.lower->transform().position().y, 2.5f, 0.02f) << "held where it rested before";
}

// A copied jointed pair joins its own copies, not the template's bodies.
TEST_F(PhysicsTest, CopiedJointHoldsTheCopiedBody) {
  Chain c = hangChain(engine.world());
  run(2);
  engine::Object* copy = engine.world().instantiate(*c.root, Vec3(5.0f, 0.0f, 0.0f), Quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->transform().children().size(), 2u);
  engine::Object& upperCopy = copy->transform().children()[0]->object();
  engine::Object& lowerCopy = copy->transform().children()[1]->object();
  auto* link = lowerCopy.getComponent<engine::HingeJoint>();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->connectedBody.get(), upperCopy.getComponent<engine::RigidBody>());
  runSeconds(1.0f);
  EXPECT_TRUE(link->isHolding());
  EXPECT_TRUE(c.link->isHolding());
  EXPECT_NEAR(lowerCopy.transform().position().x, 5.0f, 0.02f);
  EXPECT_NEAR(lowerCopy.transform().position().y, 2.5f, 0.02f);
}

}  // namespace

namespace {

// A joint that cannot hold yet says why once, and holds when it can.
struct WaitCase {
  const char* name;
  bool connectToItself;  // else: no rigid body on its object at first
  const char* says;
};
std::ostream& operator<<(std::ostream& os, const WaitCase& c) { return os << c.name; }
class JointWaitTest : public PhysicsTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(JointWaitTest, SaysWhatItWaitsForAndHoldsOnceItCan) {
  LogCapture log;
  engine::Object& lamp = box("lamp", Vec3(0.0f, 3.0f, 0.0f), Vec3(0.3f), GetParam().connectToItself);
  auto* joint = lamp.addComponent<engine::FixedJoint>();
  if (GetParam().connectToItself) joint->connectedBody = lamp.getComponent<engine::RigidBody>();
  run(5);
  EXPECT_FALSE(joint->isHolding()) << GetParam().name;
  EXPECT_TRUE(log.has(GetParam().says)) << GetParam().name;
  if (GetParam().connectToItself)
    joint->connectedBody = nullptr;
  else
    lamp.addComponent<engine::RigidBody>();
  run(1);
  const float heldAt = lamp.transform().position().y;  // where it took hold
  runSeconds(1.0f);
  EXPECT_TRUE(joint->isHolding()) << GetParam().name;
  EXPECT_NEAR(lamp.transform().position().y, heldAt, 0.01f) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Causes, JointWaitTest,
    ::testing::Values(WaitCase{"no body", false, "FixedJoint on \"lamp\": the object has no rigid body"},
                      WaitCase{"joined to itself", true,
                               "FixedJoint on \"lamp\" waits for a connected body other than its own"}));

}  // namespace
