// The rider on a bicycle that stands still in an engine without physics: its blend values, its
// foot-down and reverse layers, its IK goals, and its swap for a ragdoll and back.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "bicycle/bicycle_code.h"
#include "bicycle/biker_logic.h"
#include "bicycle/controlHub.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Euler.h"
#include "engine/physics/RigidBody.h"

namespace {

using bicycle::biker_logic;
using engine::AvatarIKGoal;
using engine::Object;
using engine::Vec3;

// The rider's parameters and layers; the base layer has the IK pass and the stunts.
std::shared_ptr<const engine::AnimatorController> controller() {
  using engine::AnimatorParameterType;
  engine::AnimatorController c{
      .parameters = {{.name = "lean"},
                     {.name = "moveAlong"},
                     {.name = "reverseSpeed"},
                     {.name = "pedalSpeed"},
                     {.name = "bunnyHop", .type = AnimatorParameterType::Trigger},
                     {.name = "manual", .type = AnimatorParameterType::Trigger},
                     {.name = "backflip360", .type = AnimatorParameterType::Trigger},
                     {.name = "rightflip180", .type = AnimatorParameterType::Trigger}}};
  engine::AnimatorLayer base{.name = "Riding", .ikPass = true, .states = {{.name = "Ride"}}};
  // Each stunt gets a state named after its trigger and reachable from any state, so a test can
  // tell which trigger fired from the current state's name.
  for (const char* trigger : {"bunnyHop", "manual", "backflip360", "rightflip180"}) {
    base.states.push_back({.name = trigger});
    base.anyStateTransitions.push_back({.to = trigger, .conditions = {{trigger}}});
  }
  // FootDown starts at weight 0, so a rider whose update does nothing leaves it at 0; the last
  // test relies on that.
  c.layers = {base,
              {.name = "Body", .states = {{.name = "Still"}}},
              {.name = "Reverse", .states = {{.name = "Back"}}},
              {.name = "FootDown", .defaultWeight = 0.0f, .states = {{.name = "Down"}}}};
  return std::make_shared<const engine::AnimatorController>(std::move(c));
}

// Empty bones at every path the ragdoll takes over, each a little apart.
void bones(engine::World& world, Object& owner, bool bodies) {
  // Grows by 0.01 with each bone created, so no two bones share a local position and a pose copied
  // to the wrong sibling shows up in a comparison.
  float x = 0.1f;
  for (const char* path : biker_logic::kBonePaths) {
    engine::Transform* at = &owner.transform();
    std::string_view rest = path;
    while (!rest.empty()) {
      const auto slash = rest.find('/');
      const std::string name(rest.substr(0, slash));
      // Paths share their leading parts, such as "root/Hips", so a bone that an earlier path made
      // is reused instead of being created twice.
      engine::Transform* next = at->find(name);
      if (!next) {
        Object& o = world.createObject(name, at);
        o.transform().setLocalPosition({x, 0.05f, 0.0f});
        o.transform().setLocalEulerAngles({0.0f, 0.0f, 5.0f});
        // The ragdoll template needs bodies to receive the bicycle's velocity at a crash; the
        // animated rider's bones go without.
        if (bodies) o.addComponent<engine::RigidBody>();
        next = &o.transform();
        x += 0.01f;
      }
      at = next;
      // After the last name there is no slash left, and the empty remainder ends the loop.
      rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
  }
}

// Builds a rider on a bicycle, with a ragdoll template beside them, and lets tests drive the rider
// logic by writing the hub's inputs, the class-wide speed and reverse flag, and the bicycle's
// `crashed` flag. Since the bicycle's own component is disabled, these values stay as a test sets
// them until the test, or the rider logic itself, changes them.
class BikerLogicTest : public ::testing::Test {
 protected:
  // A power of two, so the times used below are whole numbers of frames (0.125 s is 8) and the
  // steps add up without rounding drift: a rate of 8 per second is exactly 0.125 a frame.
  static constexpr float kFrame = 1.0f / 64.0f;
  engine::Engine e{{.seed = 1}};
  engine::World& w = e.world();
  bicycle::controlHub* hub = nullptr;
  Object* bike = nullptr;
  bicycle::bicycle_code* code = nullptr;
  engine::RigidBody* body = nullptr;
  Object* rider = nullptr;
  engine::Animator* animator = nullptr;
  biker_logic* logic = nullptr;
  Object* doll = nullptr;

  BikerLogicTest() {
    engine::AnimationSystem::install(e);
    hub = w.createObject("gameScenario").addComponent<bicycle::controlHub>();
    bike = &w.createObject("rigid_bike");
    body = bike->addComponent<engine::RigidBody>();
    code = bike->addComponent<bicycle::bicycle_code>();
    code->setEnabled(false);  // its state is set by hand here
    doll = &w.createObject("char_ragDoll");
    bones(w, *doll, true);
    doll->setActive(false);
    rider = &w.createObject("char_anim", &bike->transform());
    // Sets the rider apart from the template, which stays at the origin, so a ragdoll left in the
    // template's place cannot pass for one that took the rider's pose.
    rider->transform().setLocalPosition({0.0f, 0.4f, -0.2f});
    bones(w, *rider, false);
    animator = rider->addComponent<engine::Animator>();
    animator->setController(controller());
    logic = rider->addComponent<biker_logic>();
    logic->fakeCharPhysJoint = w.createObject("fakeCharPhysJoint", &bike->transform()).ref();
    logic->bikeRideOn = bike->ref();
    logic->ragDoll = doll->ref();
    logic->camPoint = w.createObject("camPoint", &bike->transform()).ref();
    logic->camPoint->transform().setLocalPosition({0.0f, 1.0f, 8.0f});
    bicycle::bicycle_code::bikeSpeed = 0.0f;
    bicycle::bicycle_code::isReverseOn = false;
  }
  ~BikerLogicTest() override {
    // Both values are class-wide and outlive the fixture, so what a test leaves in them would
    // reach later tests in the same process.
    bicycle::bicycle_code::bikeSpeed = 0.0f;
    bicycle::bicycle_code::isReverseOn = false;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) e.frame(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
  // Sets the body's velocity in m/s and the published speed in km/h together, because the disabled
  // bicycle component does not carry one over to the other. 20 km/h gives the body about 5.56 m/s
  // along z.
  void rollAt(float kmh) {
    body->setVelocity({0.0f, 0.0f, kmh / 3.6f});
    bicycle::bicycle_code::bikeSpeed = kmh;
  }
  int ragdolls() const {
    int n = 0;
    // An object already marked destroyed may still be listed among the roots, so it is left out of
    // the count. The template goes by another name and is not counted either.
    for (Object* o : w.roots()) n += o->name() == biker_logic::kRagdollName && !o->isDestroyed();
    return n;
  }
};

// The inputs are held for the given time from a start at zero. In the third row, 0.0625 s is 4
// frames of 8 / 64 = 0.125 each, which brings the lean to -0.5; the rows of a full second show
// that a value stops at its input and does not run past it.
TEST_F(BikerLogicTest, BlendValuesFollowTheInputsAtTheirRatesAndStopAtThem) {
  const struct {
    float horizontal, vertical, sideShift, forwardShift, seconds, lean, moveAlong;
  } cases[] = {
      {1.0f, 0.0f, 0.0f, 0.0f, 0.125f, 1.0f, 0.0f},     // full steering: 0 to 1 in 0.125 s
      {0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 0.5f, 0.0f},       // half steering stops at 0.5
      {-1.0f, 0.0f, 0.0f, 0.0f, 0.0625f, -0.5f, 0.0f},  // 8 per second either way
      {0.0f, 1.0f, 0.0f, 0.0f, 0.125f, 0.0f, 0.375f},   // pedalling: 3 per second
      {0.0f, 0.0f, -1.0f, 0.0f, 0.125f, -0.75f, 0.0f},  // the weight to the left: 6 per second
      {0.0f, 0.0f, 0.0f, 0.4f, 1.0f, 0.0f, 0.4f},       // the weight forward, held at the shift
  };
  for (const auto& c : cases) {
    logic->bikerLeanAngle = logic->bikerMoveAlong = 0.0f;
    hub->Horizontal = c.horizontal;
    hub->Vertical = c.vertical;
    hub->HorizontalMassShift = c.sideShift;
    hub->VerticalMassShift = c.forwardShift;
    seconds(c.seconds);
    EXPECT_NEAR(logic->bikerLeanAngle, c.lean, 1e-4f) << c.horizontal << " " << c.sideShift;
    EXPECT_NEAR(logic->bikerMoveAlong, c.moveAlong, 1e-4f) << c.vertical << " " << c.forwardShift;
    // The animator's parameter is compared only where the value should have moved; for a value
    // expected at zero, nothing is checked about the parameter.
    if (c.lean != 0.0f) {
      EXPECT_FLOAT_EQ(animator->getFloat("lean"), logic->bikerLeanAngle);
    }
    if (c.moveAlong != 0.0f) {
      EXPECT_FLOAT_EQ(animator->getFloat("moveAlong"), logic->bikerMoveAlong);
    }
  }
}

// The two sides of zero behave differently. One step is 6 / 64 = 0.09375, so a positive 0.05 is
// under a step and stays, while -0.05 still takes its step and ends at +0.04375.
TEST_F(BikerLogicTest, ReleasedInputsComeBackButLeaveAResidualUnderOneStep) {
  const float step = 6.0f * kFrame;
  const struct {
    float from, after;  // lean before and after one frame without input
  } cases[] = {{0.5f, 0.5f - step}, {-0.5f, -0.5f + step}, {0.05f, 0.05f}, {-0.05f, -0.05f + step}};
  for (const auto& c : cases) {
    logic->bikerLeanAngle = c.from;
    frames(1);
    EXPECT_NEAR(logic->bikerLeanAngle, c.after, 1e-5f) << c.from;
  }
  hub->Horizontal = 1.0f;
  hub->Vertical = 1.0f;
  seconds(1.0f);
  hub->Horizontal = hub->Vertical = 0.0f;
  // 128 frames are far more than the return needs (about 11 steps from 1 at 6 per second), so what
  // remains is the residual and not an unfinished return.
  seconds(2.0f);
  EXPECT_LT(std::fabs(logic->bikerLeanAngle), step);
  EXPECT_LT(std::fabs(logic->bikerMoveAlong), 2.0f * kFrame);
}

// The foot-down weights fit 1 - kmh / 5, which gives 0.6 at 2 km/h and 0 at 5. The reverse speed
// is kmh / 3, so 1.5 km/h gives 0.5, and 4.5 km/h gives 1.5, capped at 1 for the field and the
// playback. The rows run on one rider in order, so each also shows that the weights set by the row
// before are replaced.
TEST_F(BikerLogicTest, FootDownAndReverseLayersFollowTheSpeed) {
  const struct {
    float kmh;
    bool reverse;
    float footDown, reverseLayer, rightLeg;
    int leftLeg;
    float playback, reverseSpeed;
  } cases[] = {
      {8.0f, false, 0.0f, 0.0f, 1.0f, 1, 1.0f, 0.0f},  // riding: the normal layers
      {2.0f, false, 0.6f, 0.0f, 0.0f, 1, 1.0f, 0.0f},  // nearly stopped: the right foot goes down
      {5.0f, false, 0.0f, 0.0f, 0.0f, 1, 1.0f, 0.0f},
      {1.5f, true, 0.0f, 1.0f, 0.0f, 0, 0.5f, 0.5f},  // reverse pedalling at half speed
      {3.0f, true, 0.0f, 1.0f, 0.0f, 0, 1.0f, 1.0f},
      {4.5f, true, 0.0f, 1.0f, 0.0f, 0, 1.0f, 1.0f},  // capped at 1
      {8.0f, true, 0.0f, 0.0f, 1.0f, 1, 1.0f, 0.0f},  // fast in reverse: the normal layers
  };
  for (const auto& c : cases) {
    rollAt(c.kmh);
    bicycle::bicycle_code::isReverseOn = c.reverse;
    frames(1);
    EXPECT_NEAR(animator->getLayerWeight(biker_logic::kFootDownLayer), c.footDown, 1e-5f)
        << c.kmh << c.reverse;
    EXPECT_NEAR(animator->getLayerWeight(biker_logic::kReverseLayer), c.reverseLayer, 1e-5f)
        << c.kmh << c.reverse;
    EXPECT_NEAR(logic->IK_rightLegWeight, c.rightLeg, 1e-5f) << c.kmh << c.reverse;
    EXPECT_EQ(logic->IK_leftLegWeight, c.leftLeg) << c.kmh << c.reverse;
    EXPECT_NEAR(animator->speed, c.playback, 1e-5f) << c.kmh << c.reverse;
    EXPECT_NEAR(logic->reverseSpeed, c.reverseSpeed, 1e-5f) << c.kmh << c.reverse;
  }
  // The reverse parameter carries the uncapped value.
  rollAt(4.5f);
  bicycle::bicycle_code::isReverseOn = true;
  frames(1);
  EXPECT_NEAR(animator->getFloat("reverseSpeed"), 1.5f, 1e-5f);
}

// At zero speed the reverse pedalling stands still, with playback at 0 / 3 = 0. Clearing the flag
// there does not bring the normal layers back: the reverse layer keeps its full weight while the
// foot-down layer also stands at 1, and playback stays stopped until the bicycle rolls at riding
// speed.
TEST_F(BikerLogicTest, ReverseOffAtAStandstillKeepsTheReverseLayerUntilRidingAgain) {
  rollAt(0.0f);
  bicycle::bicycle_code::isReverseOn = true;
  frames(1);
  EXPECT_EQ(animator->speed, 0.0f);
  bicycle::bicycle_code::isReverseOn = false;
  frames(5);
  EXPECT_EQ(animator->getLayerWeight(biker_logic::kReverseLayer), 1.0f);
  EXPECT_EQ(animator->speed, 0.0f);
  EXPECT_EQ(animator->getLayerWeight(biker_logic::kFootDownLayer), 1.0f);
  rollAt(6.0f);
  frames(1);
  EXPECT_EQ(animator->getLayerWeight(biker_logic::kReverseLayer), 0.0f);
  EXPECT_EQ(animator->speed, 1.0f);
}

TEST_F(BikerLogicTest, LeaningOrPitchedTheFootStaysOnItsPedal) {
  // 340 and 348 are leans of 20 and 12 degrees the other way. The speed of 2 km/h would give an
  // upright bicycle a foot-down weight of 0.6, so the tilt alone keeps the foot up.
  for (const Vec3 tilt : {Vec3(0, 0, 20), Vec3(0, 0, 340), Vec3(12, 0, 0), Vec3(348, 0, 0)}) {
    bike->transform().setLocalEulerAngles(tilt);
    rollAt(2.0f);
    frames(1);
    EXPECT_EQ(animator->getLayerWeight(biker_logic::kFootDownLayer), 0.0f) << tilt.x << " " << tilt.z;
    EXPECT_EQ(logic->IK_rightLegWeight, 1.0f) << tilt.x << " " << tilt.z;
  }
}

TEST_F(BikerLogicTest, IKGoalsTakeTheirTargetsWithTheirWeightsAndSkipMissingOnes) {
  Object& bars = w.createObject("Handlebar", &bike->transform());
  // The turned handlebar makes the target's world pose differ from its local one, so a goal filled
  // with local values would fail the comparisons below.
  bars.transform().setLocalEulerAngles({0.0f, 15.0f, 0.0f});
  Object& right = w.createObject("IK_rightHandTarget", &bars.transform());
  right.transform().setLocalPosition({0.3f, 0.9f, 0.0f});
  Object& foot = w.createObject("IK_rightLegTarget", &bike->transform());
  foot.transform().setLocalPosition({0.15f, -0.4f, 0.0f});
  logic->IK_rightHandTarget = right.ref();
  logic->IK_rightLegTarget = foot.ref();
  rollAt(2.0f);  // the right foot is down: its goal has no weight
  frames(1);
  const auto& hand = animator->ikGoal(AvatarIKGoal::RightHand);
  EXPECT_LT(glm::distance(hand.position, right.transform().position()), 1e-5f);
  // The absolute value is needed because a quaternion and its negative stand for the same
  // rotation.
  EXPECT_GT(std::fabs(glm::dot(hand.rotation, right.transform().rotation())), 1.0f - 1e-5f);
  EXPECT_EQ(hand.positionWeight, 1.0f);
  EXPECT_EQ(hand.rotationWeight, 1.0f);
  const auto& down = animator->ikGoal(AvatarIKGoal::RightFoot);
  // The goal still receives its target's position while its weight is 0; only the weight takes the
  // foot off the pedal.
  EXPECT_LT(glm::distance(down.position, foot.transform().position()), 1e-5f);
  EXPECT_EQ(down.positionWeight, 0.0f);
  // The fixture sets no targets for the left hand and foot, so these goals must stay without
  // weight.
  for (AvatarIKGoal missing : {AvatarIKGoal::LeftHand, AvatarIKGoal::LeftFoot})
    EXPECT_EQ(animator->ikGoal(missing).positionWeight, 0.0f);
  EXPECT_FLOAT_EQ(animator->lookAtWeight(), biker_logic::kLookAtWeight);
  EXPECT_LT(glm::distance(animator->lookAtPosition(), logic->camPoint->transform().position()), 1e-5f);
}

TEST_F(BikerLogicTest, GazeTurnsToThePointOfInterestOnlyWhenClose) {
  Object& poi = w.createObject("Kicker");
  logic->poi01 = poi.ref();
  logic->distanceToPoi = 10.0f;
  const struct {
    float distance;
    // The limit is 10 m. The last row comes after the rider has been looking, so it also checks
    // that the gaze is let go again at 10.5 m.
    bool looks;
  } cases[] = {{30.0f, false}, {9.0f, true}, {10.5f, false}};
  for (const auto& c : cases) {
    poi.transform().setPosition(rider->transform().position() + Vec3(c.distance, 0.0f, 0.0f));
    frames(1);
    EXPECT_EQ(logic->lookPoint.get() == &poi, c.looks) << c.distance;
  }
}

TEST_F(BikerLogicTest, TheRiderFollowsTheJointsPitchAndYawAndKeepsItsRoll) {
  // Three different angles make a mixed-up axis visible, and the joint's 30 degrees of roll must
  // not replace the rider's own 5.
  logic->fakeCharPhysJoint->transform().setLocalEulerAngles({10.0f, 20.0f, 30.0f});
  rider->transform().setLocalEulerAngles({0.0f, 0.0f, 5.0f});
  frames(1);
  const Vec3 turn = rider->transform().localEulerAngles();
  EXPECT_NEAR(turn.x, 10.0f, 1e-3f);
  EXPECT_NEAR(turn.y, 20.0f, 1e-3f);
  EXPECT_NEAR(turn.z, 5.0f, 1e-3f);
}

// The spelling "bannyhope" is the name that fires the `bunnyHop` trigger. The trigger's own name,
// like an empty one, matches no stunt and leaves the rider in "Ride".
TEST_F(BikerLogicTest, PlayACallableByNameFiresTheStuntTriggers) {
  const struct {
    const char* name;
    const char* state;
  } cases[] = {{"bannyhope", "bunnyHop"},        {"manual", "manual"}, {"backflip360", "backflip360"},
               {"rightflip180", "rightflip180"}, {"bunnyHop", "Ride"}, {"", "Ride"}};
  for (const auto& c : cases) {
    // Puts the animator back first, so a stunt state left by the previous row cannot pass for this
    // row's result.
    animator->play("Ride");
    // The call returns true for unknown stunt names as well: the result tells that the method was
    // reached, not that a stunt started.
    EXPECT_TRUE(rider->getComponent<biker_logic>()->call("PlayA", engine::Value(std::string(c.name))));
    frames(1);
    EXPECT_EQ(animator->currentStateName(), c.state) << c.name;
  }
}

TEST_F(BikerLogicTest, TheFrameAfterACrashARagdollTakesTheRidersPoseAndTheBicyclesSpeed) {
  rollAt(20.0f);
  // Bends one leg away from the pose that rider and template share, so a copy that merely kept the
  // template's pose would fail the rotation check.
  rider->transform().find("root/Hips/lUpperLeg")->setLocalEulerAngles({40.0f, 0.0f, 0.0f});
  frames(3);
  EXPECT_EQ(ragdolls(), 0);
  code->crashed = true;
  frames(1);
  ASSERT_EQ(ragdolls(), 1);
  EXPECT_TRUE(logic->ragdollLaunched);
  EXPECT_FALSE(rider->transform().find("root/Hips")->object().activeSelf());
  Object* copy = w.find(biker_logic::kRagdollName);
  ASSERT_NE(copy, nullptr);
  for (const char* path : biker_logic::kBonePaths) {
    const engine::Transform* from = rider->transform().find(path);
    const engine::Transform* to = copy->transform().find(path);
    ASSERT_NE(to, nullptr) << path;
    EXPECT_LT(glm::distance(from->position(), to->position()), 1e-4f) << path;
    EXPECT_GT(std::fabs(glm::dot(from->rotation(), to->rotation())), 1.0f - 1e-5f) << path;
    EXPECT_LT(glm::distance(to->object().getComponent<engine::RigidBody>()->velocity(), body->velocity()),
              1e-5f)
        << path;
  }
  EXPECT_FALSE(doll->activeSelf());  // the template stays put away
  // Still crashed, and crashed again: one ragdoll.
  frames(5);
  // Dropping and raising `crashed` is not enough for a second ragdoll, because `ragdollLaunched`
  // stays set until a restart, as the next test shows.
  code->crashed = false;
  frames(1);
  code->crashed = true;
  frames(2);
  EXPECT_EQ(ragdolls(), 1);
}

TEST_F(BikerLogicTest, ARestartRemovesTheRagdollByNameAndShowsTheRider) {
  hub->restartBike = true;  // with no ragdoll yet: nothing to remove
  frames(1);
  hub->restartBike = false;
  EXPECT_TRUE(rider->transform().find("root/Hips")->object().activeSelf());
  code->crashed = true;
  frames(1);
  ASSERT_EQ(ragdolls(), 1);
  // The bicycle's component is disabled, so the test clears its crash flag by hand along with
  // asking for the restart.
  code->crashed = false;
  hub->restartBike = true;
  frames(1);
  hub->restartBike = false;
  EXPECT_EQ(ragdolls(), 0);
  EXPECT_FALSE(logic->ragdollLaunched);
  EXPECT_TRUE(rider->transform().find("root/Hips")->object().activeSelf());
  code->crashed = true;  // a new crash after the restart makes a new ragdoll
  frames(1);
  EXPECT_EQ(ragdolls(), 1);
}

TEST_F(BikerLogicTest, CreatingTheRagdollItselfCrashesTheBicycle) {
  frames(1);
  // Called directly, with no crash before it: the call itself raises `crashed` and moves the
  // body's centre of mass to 0.2 below its origin. Neither a second call nor the next frame, which
  // finds the flag up, may add another ragdoll.
  logic->createRagDoll();
  EXPECT_TRUE(code->crashed);
  EXPECT_LT(glm::distance(body->centerOfMass(), Vec3(0.0f, -0.2f, 0.0f)), 1e-5f);
  logic->createRagDoll();
  frames(1);
  EXPECT_EQ(ragdolls(), 1);
}

TEST_F(BikerLogicTest, WithoutItsJointTheRiderIsNotUpdatedAtAll) {
  // A missing joint stops the whole update, not just the turning that uses it. The inputs below
  // would otherwise change the lean, lower the foot at 2 km/h and launch a ragdoll, so each
  // expectation covers a separate part of the update.
  logic->fakeCharPhysJoint = nullptr;
  hub->Horizontal = 1.0f;
  rollAt(2.0f);
  code->crashed = true;
  frames(10);
  EXPECT_EQ(logic->bikerLeanAngle, 0.0f);
  EXPECT_EQ(animator->getLayerWeight(biker_logic::kFootDownLayer), 0.0f);
  EXPECT_EQ(ragdolls(), 0);
}

}  // namespace
