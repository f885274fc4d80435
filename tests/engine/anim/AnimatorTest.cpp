/*
 * Checks the Animator's state machine, layers, clip blending and arm and head posing. A controller
 * built in code is given to the animator, parameters or weights are set, and frames are run before
 * the state name and the local x are read. The states of the sample controller hold x at different
 * constants, so x shows which states and layers took part and with what weight. The posing tests
 * build a small arm from plain objects; one goes through the animator's hook and the last calls
 * the solver directly, with no frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using namespace engine;

constexpr float kFrame = 0.05f;

// A clip holding x at `value` (for one second) on the animated object.
AnimationClipHandle holdX(std::string name, float value, WrapMode wrap = WrapMode::Loop) {
  // The clip lasts one second and loops by default, so a state that uses it can be held for as
  // long as a test needs.
  AnimationClip c{.name = std::move(name), .wrapMode = wrap};
  c.add("", AnimatedChannel::PositionX, AnimationCurve::constant(value, 1.0f));
  return std::make_shared<const AnimationClip>(std::move(c));
}

// Ride (x = 0) -> "bunnyHop" -> Hop (x = 1, half a second) -> back to Ride at its end.
// Layer "FootDown" holds x = 10; the bool "Attack" leads to Bite (x = 5) and back when off.
std::shared_ptr<AnimatorController> rider(float crossFade = 0.0f) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "rider";
  // The trigger is used up by the transition that takes it, while the bool stays as set until it
  // is changed. The third entry gives no type and is set as a float in the tests.
  c->parameters = {{.name = "bunnyHop", .type = AnimatorParameterType::Trigger},
                   {.name = "Attack", .type = AnimatorParameterType::Bool},
                   {.name = "lean"}};
  AnimationClip hop{.name = "hop"};
  hop.add("", AnimatedChannel::PositionX, AnimationCurve::constant(1.0f, 0.5f));
  // Only the way from Ride to Hop takes the given fade time. Hop's way back has no condition, just
  // an exit time of 1.0, which counts in clip lengths and so means 0.5 s here.
  c->layers.push_back(AnimatorLayer{
      .name = "Base",
      .states = {{.name = "Ride",
                  .motions = {{holdX("ride", 0)}},
                  .transitions = {{.to = "Hop", .conditions = {{"bunnyHop"}}, .duration = crossFade},
                                  {.to = "Bite", .conditions = {{"Attack"}}}}},
                 {.name = "Hop",
                  .motions = {{std::make_shared<const AnimationClip>(hop)}},
                  .transitions = {{.to = "Ride", .hasExitTime = true, .exitTime = 1.0f}}},
                 {.name = "Bite",
                  .motions = {{holdX("bite", 5)}},
                  .transitions = {{.to = "Ride", .conditions = {{"Attack", ConditionMode::IfNot}}}}}}});
  // The weight starts at 0, so tests of the base layer read its x unchanged until they raise it
  // with setLayerWeight(1, ...).
  c->layers.push_back(AnimatorLayer{.name = "FootDown",
                                    .defaultWeight = 0.0f,
                                    .states = {{.name = "Down", .motions = {{holdX("down", 10)}}}}});
  return c;
}

struct AnimatorFixture : ::testing::Test {
  Engine engine;
  AnimationSystem& system = AnimationSystem::install(engine);
  Object& charAnim = engine.world().createObject("char_anim");
  // The animator has no controller yet; each test sets the one it needs before it runs frames.
  Animator* animator = charAnim.addComponent<Animator>();

  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(kFrame);
  }
  float x() const { return charAnim.transform().localPosition().x; }
};

TEST_F(AnimatorFixture, TriggerMovesToTheNextStateAndExitTimeBringsItBack) {
  animator->setController(rider());
  run(2);
  EXPECT_EQ(animator->currentStateName(), "Ride");
  animator->setTrigger("bunnyHop");
  // With no fade, one frame is enough both to change the state and to show its pose.
  run(1);
  EXPECT_EQ(animator->currentStateName(), "Hop");
  EXPECT_FLOAT_EQ(x(), 1.0f);
  // Twelve frames are 0.6 s, a little more than the 0.5 s hop, which leaves room for the frame
  // that shows its start.
  run(12);  // the half-second hop ends
  EXPECT_EQ(animator->currentStateName(), "Ride");
  EXPECT_FLOAT_EQ(x(), 0.0f);
  run(5);
  EXPECT_EQ(animator->currentStateName(), "Ride") << "the trigger was used up by the first hop";
}

TEST_F(AnimatorFixture, TriggerWaitsUntilATransitionUsesIt) {
  animator->setController(rider());
  animator->setBool("Attack", true);
  run(1);
  EXPECT_EQ(animator->currentStateName(), "Bite");
  animator->setTrigger("bunnyHop");  // nothing leaves Bite on this trigger
  run(3);
  EXPECT_EQ(animator->currentStateName(), "Bite");
  animator->setBool("Attack", false);
  // Two moves are needed, Bite to Ride and then Ride to Hop, and two frames must be enough for
  // both.
  run(2);
  EXPECT_EQ(animator->currentStateName(), "Hop") << "back in Ride, the waiting trigger fires";
}

TEST_F(AnimatorFixture, CrossFadeBlendsTheTwoStates) {
  animator->setController(rider(0.2f));
  run(1);
  animator->setTrigger("bunnyHop");
  run(3);  // the fade began on the first of these frames: 0.1 s into 0.2 s
  EXPECT_TRUE(animator->isInTransition());
  // Half way through the fade, x is the even mix of Ride's 0 and Hop's 1.
  EXPECT_NEAR(x(), 0.5f, 1e-4f);
  // Three more frames bring the fade to 0.25 s, past its length of 0.2 s.
  run(3);
  EXPECT_FALSE(animator->isInTransition());
  EXPECT_EQ(animator->currentStateName(), "Hop");
}

TEST_F(AnimatorFixture, LayerWeightBlendsOverTheLayersBelow) {
  animator->setController(rider());
  // The base holds 0 and the upper layer 10, so x is ten times the weight. The weights go up, down
  // to 0 and up again, so that anything left over from an earlier one would show.
  const struct { float weight, x; } cases[] = {{0.6f, 6.0f}, {1.0f, 10.0f}, {0.0f, 0.0f}, {0.25f, 2.5f}};
  for (const auto& c : cases) {
    animator->setLayerWeight(1, c.weight);
    // Blending over the last frame's result instead of the base pose would give 6, 8.4 and 9.36 at
    // weight 0.6. Three frames make such a drift visible.
    run(3);  // the same value every frame: the blend does not creep
    EXPECT_NEAR(x(), c.x, 1e-4f) << c.weight;
    EXPECT_FLOAT_EQ(animator->getLayerWeight(1), c.weight);
  }
  animator->setLayerWeight(0, 0.0f);
  EXPECT_FLOAT_EQ(animator->getLayerWeight(0), 1.0f) << "the first layer always counts fully";
}

TEST_F(AnimatorFixture, BlendParameterMixesNeighbouringClips) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{.name = "lean"}};
  // Each clip holds x at its own threshold, so the mix equals the parameter: 0.25 takes three
  // quarters of mid and one quarter of right. Beyond -1 and 1 the end clip plays alone.
  c->layers.push_back(
      {.name = "Base",
       .states = {{.name = "Lean",
                   .motions = {{holdX("left", -1), -1}, {holdX("mid", 0), 0}, {holdX("right", 1), 1}},
                   .blendParameter = "lean"}}});
  animator->setController(c);
  for (const float lean : {-2.0f, -1.0f, -0.5f, 0.25f, 1.0f, 3.0f}) {
    animator->setFloat("lean", lean);
    run(1);
    EXPECT_NEAR(x(), std::clamp(lean, -1.0f, 1.0f), 1e-4f) << lean;
  }
}

TEST_F(AnimatorFixture, PlaybackSpeedScalesStateTime) {
  animator->setController(rider());
  animator->setTrigger("bunnyHop");
  run(1);
  animator->speed = 0.5f;
  run(11);  // shown at its start, then a quarter second of hop at half speed
  // Ten of the eleven frames move the state on: 10 × 0.05 s × 0.5 = 0.25 s, which is half of the
  // 0.5 s clip.
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);
  animator->speed = 0.0f;
  run(10);
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorFixture, UnknownNamesAreLoggedOnceAndIgnored) {
  LogCapture log;
  animator->setController(rider());
  for (int i = 0; i < 3; ++i) animator->setFloat("moveAlong", 1.0f);
  animator->setTrigger("Attack");  // a bool, not a trigger
  animator->setLayerWeight(3, 1.0f);
  // One warning for the unknown name despite three calls, one for the wrong type and one for a
  // layer that does not exist.
  EXPECT_EQ(log.count(LogLevel::Warning), 3);
  EXPECT_EQ(animator->getFloat("moveAlong"), 0.0f);
  EXPECT_FALSE(animator->getBool("Attack"));

  // A new controller is built here, so the change below does not touch the one already in use.
  auto broken = rider();
  broken->layers[0].states[0].transitions.push_back(
      {.to = "Nowhere", .conditions = {{"lean", ConditionMode::Greater}}});
  animator->setController(broken);
  // The bad target is reported while the controller is being set, before any frame. Raising lean
  // afterwards must not lead out of Ride.
  EXPECT_TRUE(log.contains(LogLevel::Error, "unknown state \"Nowhere\""));
  animator->setFloat("lean", 1.0f);
  run(2);
  EXPECT_EQ(animator->currentStateName(), "Ride");
}

// A rider's arm: shoulder at the origin, elbow 1 m down and slightly forward, hand 1 m below it.
struct Arm {
  // These refer to transforms owned by the world, so an Arm must not be used after its objects are
  // destroyed.
  Transform& shoulder;
  Transform& elbow;
  Transform& hand;
  Transform& head;
};
Arm buildArm(World& world, Object& root) {
  auto& shoulder = world.createObject("rShoulder", &root.transform());
  auto& elbow = world.createObject("rForearm", &shoulder.transform());
  // Positions are relative to the parent, so the hand rests at (0, -2, 0.1). The small step
  // forward keeps the three joints off one line, which gives the arm a plane to bend in. Stretched
  // out, it reaches √1.01 + 1, about 2.005.
  elbow.transform().setLocalPosition(Vec3(0, -1, 0.1f));
  auto& hand = world.createObject("rHand", &elbow.transform());
  hand.transform().setLocalPosition(Vec3(0, -1, 0));
  auto& head = world.createObject("Head", &root.transform());
  head.transform().setLocalPosition(Vec3(0, 0.5f, 0));
  return {shoulder.transform(), elbow.transform(), hand.transform(), head.transform()};
}

TEST_F(AnimatorFixture, IKPassCallsTheHooksAndReachesTheGoals) {
  auto c = rider();
  // Only the first layer asks for the pass. The second leaves it off, so the hook must be called
  // with 0 alone.
  c->layers[0].ikPass = true;
  animator->setController(c);
  // Paths start at the animator's object and run shoulder, elbow, hand. The joints are created
  // after this line, so they must exist by the first frame, when the paths are needed.
  animator->rig.rightHand = {"rShoulder", "rShoulder/rForearm", "rShoulder/rForearm/rHand"};
  animator->rig.head = "Head";
  Arm arm = buildArm(engine.world(), charAnim);

  // The grip is √2.29, about 1.51, from the shoulder and so within reach. The look point is level
  // with the head and to its side, a quarter turn from where it faces.
  const Vec3 grip(0.6f, -1.2f, 0.7f);
  const Vec3 look(5.0f, 0.5f, 0.0f);
  std::vector<int> layers;
  // A separate component owns the hook, so it can be destroyed later while the animator lives on.
  auto* owner = charAnim.addComponent<Component>();
  animator->addIKHandler(*owner, [&](int layer) {
    layers.push_back(layer);
    animator->setIKPosition(AvatarIKGoal::RightHand, grip);
    animator->setIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
    animator->setLookAtPosition(look);
    animator->setLookAtWeight(1.0f);
  });
  run(1);
  EXPECT_EQ(layers, (std::vector<int>{0})) << "only layers with an IK pass";
  EXPECT_NEAR(glm::length(arm.hand.position() - grip), 0.0f, 1e-3f);
  // The upper bone runs from (0, 0, 0) to (0, -1, 0.1), hence √1.01. Posing may turn the joints
  // but not stretch them.
  EXPECT_NEAR(glm::length(arm.elbow.position() - arm.shoulder.position()), std::sqrt(1.01f), 1e-4f)
      << "bones keep their length";
  EXPECT_NEAR(glm::dot(arm.head.forward(), glm::normalize(look - arm.head.position())), 1.0f, 1e-4f);

  // Out of reach: the arm points straight at the goal.
  animator->addIKHandler(*owner,
                         [&](int) { animator->setIKPosition(AvatarIKGoal::RightHand, Vec3(0, 0, 10)); });
  // The added hook sets only a position; the weight of 1 comes from the first one. The goal is 10
  // away, far beyond the reach of about 2.
  run(1);
  EXPECT_NEAR(glm::dot(glm::normalize(arm.hand.position() - arm.shoulder.position()), axis::forward), 1.0f,
              1e-3f);

  // The hook ends with its owner.
  engine.world().destroy(*owner);
  // One frame passes before the list is cleared, so a call in the frame right after the destroy is
  // not held against the test. The next frame must add nothing.
  run(1);
  layers.clear();
  run(1);
  EXPECT_TRUE(layers.empty());
}

TEST(TwoBoneIK, HalfWeightGoesHalfWayAndZeroLookAtWeightLeavesTheHead) {
  Engine engine;
  Object& root = engine.world().createObject("root");
  Arm arm = buildArm(engine.world(), root);
  const Vec3 start = arm.hand.position();
  const Vec3 goal(0.5f, -1.5f, 0.5f);
  // The solver takes no weight here, so half weight is expressed by moving the target half way, to
  // (0.25, -1.75, 0.3). That is about 1.79 from the shoulder and can be reached.
  solveTwoBoneIK(arm.shoulder, arm.elbow, arm.hand, start + (goal - start) * 0.5f);
  EXPECT_NEAR(glm::length(arm.hand.position() - (start + goal) * 0.5f), 0.0f, 1e-3f);
  const Quat before = arm.head.rotation();
  lookTowards(arm.head, Vec3(3, 0, 0), 0.0f);
  // Compared exactly: at weight 0 the rotation must not change even by a rounding error.
  EXPECT_EQ(arm.head.rotation(), before);
}

}  // namespace
