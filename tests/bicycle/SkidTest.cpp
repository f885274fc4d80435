// The skid sound and the skid marks on a bicycle rolling over flat ground at a set speed, with
// the simulation's outputs (the rear wheel's sideways grip, the front brake torque and the
// published speed) written by hand instead of by the simulation.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "bicycle/SkidRules.h"
#include "bicycle/bicycle_code.h"
#include "bicycle/bike_sound.h"
#include "bicycle/skidMarks.h"
#include "bicycle/skidMarksDestroy.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace {

using bicycle::bicycle_code;
using engine::Vec3;

constexpr float kFullBrake = 1200.0f;  // N·m: the front brake at full input
constexpr float kStartAlpha = 0.75f;
constexpr float kStep = engine::Time::kFixedStep;

// The bicycle is a box on two wheel colliders 1 m apart, moved along +z. The simulation component
// is present but disabled: the sound and the marks read its fields and its static speed, and set()
// writes these in its place.
class SkidTest : public ::testing::Test {
 protected:
  SkidTest() {
    engine::Log::setEchoToStderr(false);
    engine.world().createObject("road").addComponent<engine::PlaneCollider>();
    engine::Object& b = engine.world().createObject("bike");
    b.transform().setPosition({0, 0.65f, 0});
    b.addComponent<engine::BoxCollider>()->setSize({0.3f, 0.3f, 1.2f});
    body = b.addComponent<engine::RigidBody>();
    body->setMass(100.0f);
    // Without this the box could tip or turn, and the tests need the wheels on the ground and the
    // track straight along z.
    body->setFreezeRotation(true);
    front = wheel(b, "coll_front_wheel", 0.5f);
    rear = wheel(b, "coll_rear_wheel", -0.5f);
    bike = b.addComponent<bicycle_code>();
    bike->coll_frontWheel = front;
    bike->coll_rearWheel = rear;
    bike->frontBrakePower = kFullBrake;
    bike->setEnabled(false);  // the test writes what the simulation would

    engine::Object& holder = engine.world().createObject("Templates");
    // The template lives under an inactive parent, so its own skidMarksDestroy does not run and
    // laid() does not count it. The detection cases that expect no marks depend on this.
    holder.setActive(false);
    decal = &engine.world().createObject("SkidMark", &holder.transform());
    decal->addComponent<bicycle::skidMarksDestroy>();
    engine::Object& strip = engine.world().createObject("skidTemplateMesh", &decal->transform());
    strip.addComponent<engine::MeshRenderer>(
        engine::meshes::shared(engine::meshes::plane(0.06f, 0.24f)),
        std::make_shared<engine::Material>(engine::Color(0.1f, 0.1f, 0.1f, kStartAlpha), engine::Shading::Lit,
                                           engine::BlendMode::Transparent));

    sound = b.addComponent<bicycle::bike_sound>();
    sound->skid = std::make_shared<const engine::AudioClip>(engine::ClipSynth::noise({.seconds = 3.0f}));
    marks = b.addComponent<bicycle::skidMarks>();
    marks->skidMarkDecal = decal->ref();
    // Grip and zero brake torque are set before the settling frames, so no skid is recorded before
    // a test begins.
    grip();
    for (int i = 0; i < 50; ++i) frame();  // settled on its wheels
  }
  // bikeSpeed is static and outlives the fixture, so it is put back to zero for whichever test
  // runs next. The log echo is process-wide in the same way.
  ~SkidTest() override {
    bicycle_code::bikeSpeed = 0.0f;
    engine::Log::setEchoToStderr(true);
  }

  // Builds one wheel as a child of the bike, at offset z along it: +0.5 for the front and -0.5 for
  // the rear.
  engine::WheelCollider* wheel(engine::Object& b, const char* name, float z) {
    engine::Object& o = engine.world().createObject(name, &b.transform());
    o.transform().setLocalPosition({0, -0.25f, z});
    auto* w = o.addComponent<engine::WheelCollider>();
    w->radius = 0.3f;
    w->suspensionDistance = 0.2f;
    w->suspensionSpring = {20000.0f, 2000.0f, 0.5f};
    w->forwardFriction.stiffness = 0.0f;  // it rolls on at the speed the test gives it
    return w;
  }

  // What the simulation would leave: s = the rear wheel's sideways grip, b = the front brake
  // torque, v = the published speed (km/h).
  void set(float s, float b, float v) {
    rear->sidewaysFriction.stiffness = s;
    front->brakeTorque = b;
    bicycle_code::bikeSpeed = v;
  }
  // Full sideways grip, no front brake, and 18 km/h, which equals the 5 m/s the body is really
  // moved at.
  void grip() { set(1.0f, 0.0f, 18.0f); }
  // Sets the forward speed again before each step, so friction and braking cannot slow the bike
  // and each step covers 0.1 m. The vertical velocity is kept, because the suspension needs it to
  // settle.
  void frame() {
    const Vec3 v = body->velocity();
    body->setVelocity({0.0f, v.y, speed});
    engine.frame(kStep);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Marks come back ordered by z. The bike only rolls towards +z, so for marks of one wheel this
  // is also the order in which they were laid, oldest first.
  std::vector<engine::Object*> laid() {
    std::vector<engine::Object*> out;
    for (auto* d : engine.world().findObjectsOfType<bicycle::skidMarksDestroy>()) out.push_back(&d->object());
    std::sort(out.begin(), out.end(), [](const engine::Object* a, const engine::Object* b) {
      return a->transform().position().z < b->transform().position().z;
    });
    return out;
  }
  // The visible strip is the mark's first child, as in the template, so the fading colour is read
  // from that child's material.
  static float alpha(engine::Object& mark) {
    auto* r = mark.transform().children().front()->object().getComponent<engine::MeshRenderer>();
    return r->sharedMaterial()->color.a;
  }

  engine::Engine engine;
  // The systems are added while the members are built, before the constructor body creates
  // colliders, bodies and sounds.
  engine::PhysicsWorld& physics = engine.addSystem(std::make_unique<engine::PhysicsWorld>());
  engine::AudioSystem& audio = engine.addSystem(std::make_unique<engine::AudioSystem>(
      engine, engine::AudioSettings{.output = engine::AudioOutput::Loopback}));
  float speed = 5.0f;  // metres per second: 0.1 m a physics step
  engine::RigidBody* body = nullptr;
  engine::WheelCollider *front = nullptr, *rear = nullptr;
  bicycle_code* bike = nullptr;
  engine::Object* decal = nullptr;
  bicycle::bike_sound* sound = nullptr;
  bicycle::skidMarks* marks = nullptr;
};

enum class Recorded { None, Rear, Front };

struct DetectionCase {
  const char* name;
  float stiffness, torque, kmh;
  bool rearSound, frontSound;
  Recorded mark;  // where the first skidding step recorded its place
};

class SkidDetection : public SkidTest, public ::testing::WithParamInterface<DetectionCase> {};

// Runs a single step, so the flags, the sound and the recorded place all come from the same first
// reading of the inputs.
TEST_P(SkidDetection, SoundAndMarksStartOnTheSameThresholds) {
  const DetectionCase& c = GetParam();
  set(c.stiffness, c.torque, c.kmh);
  frame();
  EXPECT_EQ(sound->isSkidingRear, c.rearSound);
  EXPECT_EQ(sound->isSkidingFront, c.frontSound);
  EXPECT_EQ(sound->skidSound->isPlaying(), c.rearSound || c.frontSound);
  // Where along the bicycle, give or take the step or two it rolled since the contact.
  const float z = marks->lastSkidMarkPos.z - body->position().z;
  switch (c.mark) {
    // Nothing has been recorded, so the place still has its initial zero value.
    case Recorded::None: EXPECT_EQ(marks->lastSkidMarkPos, Vec3(0.0f)); break;
    // The tolerance of 0.25 m covers the rolling since contact, yet is too small to confuse wheels
    // that stand 1 m apart.
    case Recorded::Rear: EXPECT_NEAR(z, -0.5f, 0.25f); break;
    // With both wheels sliding the front is expected too: it is handled after the rear and
    // overwrites the place the rear has just recorded.
    case Recorded::Front: EXPECT_NEAR(z, 0.5f, 0.25f); break;
  }
  // The first skidding step only records; with both wheels the front mark already points at
  // the rear one's place.
  EXPECT_EQ(laid().size(), c.rearSound && c.frontSound ? 1u : 0u);
}

// The values sit on either side of each threshold. A stiffness of exactly 0.5 still grips; a
// torque of 1190 of 1200 locks the front wheel but 1189.5 does not; exactly 1 km/h counts as
// standing still.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, SkidDetection,
    ::testing::Values(
        DetectionCase{"RearBelowHalfGrip", 0.49f, 0.0f, 18.0f, true, false, Recorded::Rear},
        DetectionCase{"RearAtHalfGrip", 0.5f, 0.0f, 18.0f, false, false, Recorded::None},
        DetectionCase{"FrontTenBelowFull", 1.0f, kFullBrake - 10.0f, 18.0f, false, true, Recorded::Front},
        DetectionCase{"FrontMoreThanTenBelow", 1.0f, kFullBrake - 10.5f, 18.0f, false, false, Recorded::None},
        DetectionCase{"BothAtOneKmh", 0.2f, kFullBrake, 1.0f, false, false, Recorded::None},
        DetectionCase{"BothAboveOneKmh", 0.2f, kFullBrake, 1.1f, true, true, Recorded::Front}),
    [](const auto& c) { return std::string(c.param.name); });

// A torque of 1195 is inside the starting range, which begins at 1190, but below the full 1200.
// With the inputs held constant the sound therefore alternates: on in frames 0 and 2, off in
// frames 1 and 3.
TEST_F(SkidTest, APartialFrontBrakeStartsTheSoundInOneFrameAndStopsItInTheNext) {
  set(1.0f, kFullBrake - 5.0f, 18.0f);
  for (int i = 0; i < 4; ++i) {
    frame();
    const bool on = i % 2 == 0;
    EXPECT_EQ(sound->isSkidingFront, on) << "frame " << i;
    EXPECT_EQ(sound->skidSound->isPlaying(), on) << "frame " << i;
  }
  EXPECT_EQ(sound->skidSound->mixerGroup, "Effects") << "the sound switch governs it";
}

TEST_F(SkidTest, OneSourceForBothWheels_StoppingOneSilencesBoth) {
  set(0.3f, kFullBrake, 18.0f);
  frame();
  ASSERT_TRUE(sound->isSkidingRear && sound->isSkidingFront);
  set(0.3f, 0.0f, 18.0f);  // the front lets go, the rear still slides
  // Letting go of the front stops the shared source. The rear flag is still set from before, and
  // the source is not started again for it, so the flag and the sound disagree from here on.
  frame();
  EXPECT_TRUE(sound->isSkidingRear);
  EXPECT_FALSE(sound->skidSound->isPlaying());
  set(0.3f, kFullBrake, 0.8f);  // slowed to a walk: everything stops
  frame();
  EXPECT_FALSE(sound->isSkidingRear || sound->isSkidingFront);
}

// Eleven skidding steps give ten marks, since a mark needs an earlier place to point at.
// Neighbours lie 5 m/s * 0.02 s = 0.1 m apart.
TEST_F(SkidTest, MarksFormAChainEachPointingAtThePreviousOne) {
  set(0.3f, 0.0f, 18.0f);
  frames(11);
  const auto chain = laid();
  ASSERT_EQ(chain.size(), 10u) << "the first skidding step only records";
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const engine::Transform& t = chain[i]->transform();
    EXPECT_NEAR(t.position().y, bicycle::skidMarks::kLift, 0.003f) << "2 cm above the ground";
    EXPECT_FLOAT_EQ(t.localScale().x, bicycle::skidMarks::kRearWidth);
    // A dot product above 0.999 allows less than 3 degrees between the mark's forward axis and the
    // track.
    EXPECT_GT(glm::dot(t.forward(), Vec3(0, 0, -1)), 0.999f) << "pointing back along the track";
    if (i > 0) {
      EXPECT_NEAR(t.position().z - chain[i - 1]->transform().position().z, speed * kStep, 0.005f);
    }
  }
  EXPECT_EQ(chain.front()->name(), "SkidMark(Clone)");
}

// The last recorded place survives a pause in skidding. Three front steps therefore give three
// marks and not two: the first already has the rear skid's end to point at.
TEST_F(SkidTest, FrontMarksAreNarrowerAndANewSkidPointsBackToWhereTheLastEnded) {
  set(0.3f, 0.0f, 18.0f);
  frames(5);
  const Vec3 rearEnd = marks->lastSkidMarkPos;
  grip();
  frames(10);  // a metre without skidding
  set(1.0f, kFullBrake, 18.0f);
  frames(3);
  std::vector<engine::Object*> fronts;
  // Rear marks from the first skid are still lying, so the width is used to pick out the front
  // ones.
  for (engine::Object* m : laid())
    if (m->transform().localScale().x == bicycle::skidMarks::kFrontWidth) fronts.push_back(m);
  ASSERT_EQ(fronts.size(), 3u);
  const engine::Transform& first = fronts.front()->transform();
  const Vec3 back = glm::normalize(rearEnd - first.position());
  EXPECT_GT(glm::dot(first.forward(), back), 0.999f);
  // Ten steps of grip and the first front step cover about 1.1 m, and the front wheel is 1 m ahead
  // of the rear one, so the gap is near 2 m.
  EXPECT_GT(glm::length(rearEnd - first.position()), 1.5f) << "a metre travelled plus the wheelbase";
  EXPECT_FLOAT_EQ(decal->transform().localScale().x, bicycle::skidMarks::kFrontWidth)
      << "the template keeps the width last used";
}

TEST_F(SkidTest, AMarkFadesEveryPhysicsStepAndGoesAfterThirtySeconds) {
  set(0.3f, 0.0f, 18.0f);
  // Two skidding steps: the first records a place, the second lays the one mark this test follows.
  frames(2);
  grip();
  frame();
  ASSERT_EQ(laid().size(), 1u);
  engine::Object& mark = *laid().front();
  const float a0 = alpha(mark);
  EXPECT_LT(a0, kStartAlpha);
  frames(100);
  EXPECT_NEAR(alpha(mark), a0 - 100 * 0.001f, 1e-4f);
  // 30 s of steps in all, less the ones run so far: the mark is still there just before.
  frames(static_cast<int>(30.0f / kStep) - 102);
  ASSERT_EQ(laid().size(), 1u);
  const float lost = kStartAlpha - alpha(*laid().front());
  // The loss is 0.001 * 1500 = 1.5, twice the starting alpha of 0.75, so the value is expected to
  // run on below zero and not to stop there.
  EXPECT_NEAR(lost, 0.001f * 30.0f / kStep, 0.005f) << "0.03 x the step rate";
  frames(2);
  EXPECT_TRUE(laid().empty());
}

// 45 s of skidding lays about 2250 marks, one a step, while each lives for 1500 steps. The count
// must level off near 1500, with a step or two allowed for when marks are added and removed.
TEST_F(SkidTest, ALongSkidKeepsAtMostThirtySecondsOfMarks) {
  set(0.3f, 0.0f, 18.0f);
  const int perLifetime = static_cast<int>(30.0f / kStep);  // 1500 at 50 steps a second
  std::size_t most = 0;
  for (int second = 0; second < 45; ++second) {
    frames(static_cast<int>(1.0f / kStep));
    // The peak is sampled once a second, after the marks have passed through many additions and
    // removals.
    most = std::max(most, laid().size());
  }
  EXPECT_LE(most, static_cast<std::size_t>(perLifetime + 1));
  EXPECT_GE(laid().size(), static_cast<std::size_t>(perLifetime - 2));
}

// The rules as plain functions: the rear limit excludes 0.5, the front one includes 90 of 100, ten
// below full, and moving needs more than 1 km/h.
TEST(SkidRules, ThresholdsIncludeOrExcludeTheirEnds) {
  EXPECT_TRUE(bicycle::skid::rearSlides(0.4999f));
  EXPECT_FALSE(bicycle::skid::rearSlides(0.5f));
  EXPECT_TRUE(bicycle::skid::frontLocks(90.0f, 100.0f));
  EXPECT_FALSE(bicycle::skid::frontLocks(89.9f, 100.0f));
  EXPECT_FALSE(bicycle::skid::moving(1.0f));
  EXPECT_TRUE(bicycle::skid::moving(1.05f));
}

}  // namespace
