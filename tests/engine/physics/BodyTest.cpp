/*
 * Checks rigid bodies against hand-computed results: resting heights, contact reports, mass
 * properties, forces, limits, drag and sleep. Tests place objects through the fixture, set body
 * properties, advance the simulation with run or runSeconds, then read the transform or body back.
 * Contact tests share one journal of strings among their listeners, and tests of refused input
 * capture the log before making the bad call. Expected values follow from the 0.02 s step, so
 * changing the step length means reworking them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace {

using engine::Vec3;
using engine::test::Listener;
using engine::test::PhysicsTest;

// The tutorial case: a box dropped onto the road falls, lands and comes to rest on it.
struct GroundCase {
  // Becomes the test's name suffix through the generator below, so it must be unique and made of
  // letters, digits or underscores.
  const char* name;
  int kind;  // 0 plane, 1 mesh, 2 static box
};

class BoxRestsOnGround : public PhysicsTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(BoxRestsOnGround, FallsAndComesToRest) {
  engine::Object& ground = make("road");
  switch (GetParam().kind) {
    case 0: ground.addComponent<engine::PlaneCollider>(); break;
    case 1:
      // Two triangles form a 100 m square. Their index order makes the normals point up by the
      // right-hand rule; keep it when editing the corners.
      ground.addComponent<engine::MeshCollider>()->setMesh(
          {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}}, {0, 2, 1, 0, 3, 2});
      break;
    default:
      // Half the 1 m thickness below zero puts the top face at y = 0, level with the other two
      // grounds, so one expected height serves all three.
      ground.transform().setPosition(Vec3(0, -0.5f, 0));
      ground.addComponent<engine::BoxCollider>()->setSize(Vec3(100, 1, 100));
  }
  engine::Object& crate = box("crate", Vec3(0, 4, 0), Vec3(1.0f), true);
  auto* rb = crate.getComponent<engine::RigidBody>();

  run(10);
  EXPECT_LT(crate.transform().position().y, 4.0f) << "it falls";
  // The drop of 3.5 m takes about 0.85 s, which leaves the rest of the time for settling. A 1 m
  // cube then rests with its centre at 0.5.
  runSeconds(3.0f);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(glm::length(rb->velocity()), 0.05f);
  EXPECT_NEAR(crate.transform().position().x, 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Grounds, BoxRestsOnGround,
                         ::testing::Values(GroundCase{"Plane", 0}, GroundCase{"Mesh", 1},
                                           GroundCase{"Box", 2}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, SphereAndCapsuleComeToRestOnTheirShape) {
  road();
  engine::Object& ball = make("ball", Vec3(0, 3, 0));
  ball.addComponent<engine::SphereCollider>()->setRadius(0.3f);
  ball.addComponent<engine::RigidBody>();
  engine::Object& post = make("post", Vec3(5, 3, 0));
  auto* capsule = post.addComponent<engine::CapsuleCollider>();
  capsule->setRadius(0.25f);
  capsule->setHeight(2.0f);
  capsule->setDirection(2);  // lying along z
  // Without the freeze the capsule could turn. Lying down, its centre rests one radius up, at
  // 0.25; standing, it would be at 1.0.
  post.addComponent<engine::RigidBody>()->setFreezeRotation(true);
  runSeconds(3.0f);
  EXPECT_NEAR(ball.transform().position().y, 0.3f, 0.02f);
  EXPECT_NEAR(post.transform().position().y, 0.25f, 0.02f);
}

// Traffic: frozen, moved by its own step, yet it reports the bicycle running into it.
TEST_F(PhysicsTest, FrozenBodyStaysPutButReportsContact) {
  std::vector<std::string> journal;
  engine::Object& car = box("trafficCar", Vec3(0, 1, 5), Vec3(2, 2, 4), true);
  car.setTag("trafficCar");
  auto* carBody = car.getComponent<engine::RigidBody>();
  carBody->setConstraints(engine::kFreezeAll);
  car.addComponent<Listener>(&journal);

  engine::Object& bike = box("bike", Vec3(0, 1, 0), Vec3(0.5f, 1, 1.5f), true);
  auto* bikeBody = bike.getComponent<engine::RigidBody>();
  bikeBody->setUseGravity(false);
  bike.addComponent<Listener>(&journal);
  for (int i = 0; i < 50; ++i) {  // the bicycle's own step drives it on, frame by frame
    // The faces start 2.25 m apart and close at 0.12 m a step, so contact comes after about 19
    // steps. Setting the velocity again each time keeps the box pressing on, and the counts of one
    // below show that lasting contact is not reported as new hits.
    bikeBody->setVelocity(Vec3(0, 0, 6));
    run(1);
  }
  EXPECT_NEAR(car.transform().position().z, 5.0f, 1e-4f);
  EXPECT_NEAR(car.transform().position().y, 1.0f, 1e-4f) << "no gravity pulls a frozen body";
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "trafficCar hit:bike"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "bike hit:trafficCar"), 1);

  // Moved by its own step, it carries on reporting at its new place.
  journal.clear();
  // The jump of 25 m ends the contact without either body being pushed away, so the next steps
  // must report the parting.
  car.transform().setPosition(Vec3(0, 1, 30));
  run(2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "bike part:trafficCar"), 1);
  EXPECT_NEAR(car.transform().position().z, 30.0f, 1e-4f);
}

TEST_F(PhysicsTest, TwoOverlappingFrozenBodiesBothHearOfIt) {
  std::vector<std::string> journal;
  // Boxes 2 m wide with centres 1 m apart overlap from the start, so the hit must be reported
  // though neither body moves.
  for (float x : {0.0f, 1.0f}) {
    engine::Object& car = box(x == 0.0f ? "carA" : "carB", Vec3(x, 1, 0), Vec3(2, 2, 4), true);
    car.getComponent<engine::RigidBody>()->setConstraints(engine::kFreezeAll);
    car.addComponent<Listener>(&journal);
  }
  run(1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "carA hit:carB"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "carB hit:carA"), 1);
}

TEST_F(PhysicsTest, CentreOfMassMovesWithoutMovingTheBody) {
  road();
  engine::Object& bike = box("bike", Vec3(0, 0.5f, 0), Vec3(0.4f, 1, 2), true);
  auto* rb = bike.getComponent<engine::RigidBody>();
  rb->setMass(80);
  run(1);
  // Read before the centre moves and written back afterwards, so the later check compares against
  // a value the test set itself.
  const Vec3 inertia = rb->inertiaTensor();
  // With m = 80, h = 1 and d = 2 this is 80 / 12 × 5, about 33.3 kg·m².
  EXPECT_NEAR(inertia.x, 80.0f / 12.0f * (1 + 4), 0.05f);  // a box's: m/12 (h² + d²)
  const Vec3 before = bike.transform().position();
  rb->setCenterOfMass(Vec3(0, -0.3f, 0.2f));
  rb->setInertiaTensor(inertia);
  EXPECT_NEAR(glm::length(bike.transform().position() - before), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(rb->worldCenterOfMass() - bike.transform().transformPoint(Vec3(0, -0.3f, 0.2f))),
              0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(rb->inertiaTensor() - inertia), 0.0f, 1e-4f) << "a set tensor stays as set";
  runSeconds(1.0f);
  EXPECT_NEAR(bike.transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, ForcesOfOneStepAndImpulses) {
  engine::Object& a = box("a", Vec3(0, 10, 0), Vec3(1.0f), true);
  engine::Object& b = box("b", Vec3(5, 10, 0), Vec3(1.0f), true);
  auto* ra = a.getComponent<engine::RigidBody>();
  auto* rb = b.getComponent<engine::RigidBody>();
  for (auto* r : {ra, rb}) {
    r->setMass(2);
    r->setUseGravity(false);
  }
  // Gravity is off and no force is applied yet, so both boxes are still at rest when the two kinds
  // of push are compared.
  run(1);
  ra->addForce(Vec3(100, 0, 0));  // one step of 0.02 s: 100 N × 0.02 s / 2 kg = 1 m/s
  rb->addForce(Vec3(3, 0, 0), engine::ForceMode::VelocityChange);
  EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-5f) << "a velocity change acts at once";
  run(1);
  EXPECT_NEAR(ra->velocity().x, 1.0f, 1e-4f);
  run(5);
  EXPECT_NEAR(ra->velocity().x, 1.0f, 1e-4f) << "a force lasts one step";
}

// A stunt's one-step torque can be far past what the spin limit allows: within that step the
// body still turns no faster than the limit, and the step's force still acts.
TEST_F(PhysicsTest, AOneStepTorqueTurnsNoFasterThanTheSpinLimit) {
  // Unlimited, the large torques would give 2.5e6 × 0.02 × 3 = 150,000 rad/s, so they must stop at
  // 7 whichever their sign. The small one gives 6 rad/s, below the limit, and must come through
  // unchanged.
  const struct {
    float torque;  // newton-metres about x for one step
    float spin;    // radians per second after it
  } cases[] = {{2.5e6f, 7.0f}, {-2.5e6f, 7.0f}, {100.0f, 100.0f * 0.02f / (2.0f / 6.0f)}};
  for (const auto& c : cases) {
    engine::Object& a = box("a", Vec3(0, 10, 0), Vec3(1.0f), true);
    auto* r = a.getComponent<engine::RigidBody>();
    r->setMass(2);  // a 1 m cube: 1/3 kg·m² about each axis
    r->setUseGravity(false);
    // Angular drag would lower the spin and spoil the exact figure expected of the small torque.
    r->setAngularDrag(0.0f);
    run(1);
    const engine::Quat before = a.transform().rotation();
    r->addTorque(Vec3(c.torque, 0, 0));
    r->addForce(Vec3(0, 100, 0));
    run(1);
    EXPECT_NEAR(glm::length(r->angularVelocity()), c.spin, 1e-3f) << c.torque;
    // The angle between two orientations is twice the arc cosine of their dot product. The
    // absolute value is needed because q and -q are the same rotation, and the minimum keeps
    // rounding from passing acos a value above 1, which would give NaN.
    const float turned =
        2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(before, a.transform().rotation()))));
    // At 7 rad/s one step may turn the cube 0.14 rad.
    EXPECT_LT(turned, c.spin * 0.02f + 1e-3f) << c.torque;
    // 100 N for 0.02 s on 2 kg gives 1 m/s, so limiting the spin must not swallow the linear push.
    EXPECT_NEAR(r->velocity().y, 1.0f, 1e-4f) << c.torque;
    // Every case starts at the same spot, so the old cube is destroyed and a step run before the
    // next is made.
    engine.world().destroy(a);
    run(1);
  }
}

TEST_F(PhysicsTest, TimeScaleZeroStopsThePhysics) {
  engine::Object& crate = box("crate", Vec3(0, 4, 0), Vec3(1.0f), true);
  engine.time().timeScale = 0.0f;
  run(20);
  // The count covers the whole test, so no step may have run at all, not merely one that moved
  // nothing.
  EXPECT_EQ(physics.stepCount(), 0);
  EXPECT_FLOAT_EQ(crate.transform().position().y, 4.0f);
}

TEST_F(PhysicsTest, DragAboveOneSlowsAsGameTuningExpects) {
  engine::Object& a = box("a", Vec3(0.0f), Vec3(1.0f), true);
  auto* r = a.getComponent<engine::RigidBody>();
  r->setUseGravity(false);
  r->setDrag(10);
  r->setVelocity(Vec3(0, 0, 10));
  run(1);
  // Drag divides the speed: 10 / 1.2 is 8.33 m/s. Subtracting the drag share instead would give
  // 8.0, far outside the tolerance.
  EXPECT_NEAR(r->velocity().z, 10.0f / (1.0f + 10.0f * 0.02f), 1e-3f);
}

TEST_F(PhysicsTest, BadNumbersAreRefusedWithALogLine) {
  engine::LogCapture log;
  engine::Object& a = box("a", Vec3(0.0f), Vec3(1.0f), true);
  auto* r = a.getComponent<engine::RigidBody>();
  r->setVelocity(Vec3(std::nanf(""), 0, 0));
  r->setMass(-3);
  run(1);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "not a number"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "mass -3"));
  EXPECT_TRUE(std::isfinite(a.transform().position().y));
  // The refused mass leaves the body with the 1 kg it had before the call.
  EXPECT_FLOAT_EQ(r->mass(), 1.0f);
}

// A ball left rolling slowly on the road: under the default thresholds it rolls on awake; with
// raised ones it sleeps after two seconds and stays exactly where it stopped. A copy of the ball
// keeps its thresholds, and bad ones are refused with a log line.
struct SleepCase {
  const char* name;
  float velocity, angularVelocity;  // < 0: the defaults
  bool sleeps;
};

class SlowBall : public PhysicsTest, public ::testing::WithParamInterface<SleepCase> {};

TEST_P(SlowBall, SleepsOnlyBelowItsThresholds) {
  const SleepCase& c = GetParam();
  engine::LogCapture log;
  road();
  engine::Object& mold = make("ball", Vec3(0, 0.3f, 0));
  mold.addComponent<engine::SphereCollider>()->setRadius(0.3f);
  auto* moldBody = mold.addComponent<engine::RigidBody>();
  // The good values go in first and the bad call follows, so the check on the copy shows both that
  // refusal kept the earlier thresholds and that instantiate carried them over.
  if (c.velocity >= 0.0f) moldBody->setSleepThresholds(c.velocity, c.angularVelocity);
  moldBody->setSleepThresholds(-1.0f, std::nanf(""));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "sleep thresholds"));
  engine::Object& ball = *engine.world().instantiate(mold, Vec3(0, 0.3f, 0), engine::identityRotation());
  // The template sits where the copy was placed, so it goes before the simulation runs.
  engine.world().destroy(mold);
  auto* rb = ball.getComponent<engine::RigidBody>();
  EXPECT_FLOAT_EQ(rb->sleepVelocity(), c.velocity >= 0.0f ? c.velocity : 0.05f);
  rb->setVelocity(Vec3(0.3f, 0, 0));
  // Spin times radius, 1 × 0.3, matches the forward 0.3 m/s, so the ball rolls without sliding.
  // Both speeds lie under the raised thresholds of 0.5 and 2.0, while 0.3 is well above the
  // default 0.05.
  rb->setAngularVelocity(Vec3(0, 0, -1.0f));  // rolling along x
  runSeconds(3.0f);
  // Three seconds outlast the two-second wait for sleep, so a sleeping ball must hold exactly this
  // position through the next second.
  const Vec3 at = ball.transform().position();
  runSeconds(1.0f);
  EXPECT_EQ(rb->isSleeping(), c.sleeps);
  if (c.sleeps)
    EXPECT_EQ(ball.transform().position(), at);
  else
    EXPECT_GT(glm::distance(ball.transform().position(), at), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, SlowBall,
                         ::testing::Values(SleepCase{"Defaults", -1.0f, -1.0f, false},
                                           SleepCase{"Raised", 0.5f, 2.0f, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
