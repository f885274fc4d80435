#include "content/models/PhysicsBicycle.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "bicycle/bicycle_code.h"
#include "bicycle/pedalControls.h"
#include "bicycle/rear_suspensionAmmo.h"
#include "content/models/SkidMarks.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshBuilder.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::Vec3;
namespace meshes = engine::meshes;

namespace {

constexpr Color kFrame = colors::orange;
constexpr Color kFork = colors::chrome;
constexpr float kArmLength = 0.6f;  // the swing arm from its pivot to the rear axle, metres
constexpr float kTube = 0.028f;

Object& child(engine::World& world, const std::string& name, engine::Transform& parent, Vec3 at) {
  Object& o = world.createObject(name, &parent);
  o.setLayer(kPhysicsBicycleLayer);
  o.transform().setLocalPosition(at);
  return o;
}

void rimModel(ModelBuilder& b, float r) {
  const Vec3 sideways(0, 0, 90);
  b.add(meshes::ring(r - 0.085f, r - 0.05f, 0.02f, 20), place(Vec3(0), sideways), colors::rim);
  b.add(meshes::cylinder(0.035f, 0.1f, 8), place(Vec3(0), sideways), colors::darkMetal);
  for (int i = 0; i < 4; ++i) {
    const float a = static_cast<float>(i) * glm::pi<float>() / 4.0f;
    const Vec3 d(0, std::cos(a) * (r - 0.07f), std::sin(a) * (r - 0.07f));
    b.bar(-d, d, 0.01f, colors::rim);
  }
  b.box(Vec3(0, r - 0.065f, 0), Vec3(0.03f, 0.035f, 0.07f), colors::yellow);
}

// The tyre has a material of its own: the bicycle paints it to show drive and brakes.
void tyre(Object& o, ArtKit& kit, float r) {
  auto m = std::make_shared<engine::Material>(colors::tyre);
  m->name = o.name();
  ModelBuilder b(kit.palette);
  b.add(meshes::ring(r - 0.055f, r, 0.06f, 22), place(Vec3(0), Vec3(0, 0, 90)), m);
  attachModel(o, b.finish(o.name()));
}

engine::WheelCollider& wheel(engine::World& world, ArtKit& kit, Object& root, const std::string& name,
                             const std::string& visual, Vec3 at, float travel, float spring,
                             const PhysicsBicycleTuning& t) {
  Object& o = child(world, name, root.transform(), at);
  auto* w = o.addComponent<engine::WheelCollider>();
  w->radius = t.wheelRadius;
  w->suspensionDistance = travel;
  w->suspensionSpring = {.spring = spring, .damper = t.damper, .targetPosition = 0.5f};
  w->mass = 3.0f;
  w->forceAppPointDistance = 0.1f;
  w->forwardFriction = {
      .extremumSlip = 0.4f, .extremumValue = 1.2f, .asymptoteSlip = 0.8f, .asymptoteValue = 0.8f};
  w->sidewaysFriction = {
      .extremumSlip = 0.25f, .extremumValue = 1.3f, .asymptoteSlip = 0.6f, .asymptoteValue = 0.9f};
  Object& v = child(world, visual, o.transform(), {0, -travel * 0.5f, 0});
  attachModel(v, kit.model("PhysicsBicycle/Rim", [&](ModelBuilder& b) { rimModel(b, t.wheelRadius); }));
  Object& rubber = child(world, visual == "FrontWheel" ? "FrontTyre" : "RearTyre", v.transform(), Vec3(0));
  tyre(rubber, kit, t.wheelRadius);
  return *w;
}

void frameModel(ModelBuilder& b, float half) {
  const Vec3 bb(0, 0.05f, 0.05f), seat(0, 0.62f, -0.12f), headLow(0, 0.48f, half - 0.1f),
      headHigh(0, 0.68f, half - 0.08f);
  b.rod(bb, seat, kTube, kFrame).rod(bb, headLow, kTube * 1.2f, kFrame).rod(seat, headHigh, kTube, kFrame);
  b.rod(headLow, headHigh, kTube * 1.4f, kFrame);
  b.rod(seat, seat + Vec3(0, 0.12f, -0.02f), 0.016f, colors::chrome);
  b.box(seat + Vec3(0, 0.14f, 0.0f), Vec3(0.13f, 0.05f, 0.26f), colors::saddle);
  b.box(Vec3(0, 0.05f, 0.05f), Vec3(0.09f, 0.08f, 0.08f), colors::darkMetal);  // bottom bracket
}

void forkUpper(ModelBuilder& b) {
  // In the handlebar's space: its origin on the steering axis at the front collider's height.
  for (float x : {-0.07f, 0.07f}) b.rod({x, 0.3f, 0}, {x, 0.62f, 0}, 0.02f, kFork);
  b.box({0, 0.64f, 0}, {0.2f, 0.05f, 0.08f}, colors::darkMetal);
  b.rod({0, 0.64f, 0}, {0, 0.86f, -0.04f}, 0.02f, colors::darkMetal);
  b.rod({-0.32f, 0.9f, -0.06f}, {0.32f, 0.9f, -0.06f}, 0.016f, colors::darkMetal);
  for (float x : {-0.3f, 0.3f}) b.rod({x, 0.9f, -0.06f}, {x * 1.05f, 0.9f, -0.12f}, 0.024f, colors::plastic);
}

void forkLower(ModelBuilder& b) {
  // Its origin 0.15 m below the axle, as the fork's travel puts it.
  for (float x : {-0.07f, 0.07f}) b.rod({x, 0.15f, 0}, {x, 0.46f, 0}, 0.026f, colors::plastic);
}

void armModel(ModelBuilder& b) {
  for (float x : {-0.06f, 0.06f}) b.rod({x, 0, 0}, {x, 0, -kArmLength}, 0.02f, kFrame);
  b.box({0, 0, -0.05f}, {0.16f, 0.05f, 0.06f}, kFrame);
}

void crankModel(ModelBuilder& b) {
  b.add(meshes::cylinder(0.09f, 0.015f, 14), place({0.06f, 0, 0}, {0, 0, 90}), colors::darkMetal);
  b.bar({0.09f, 0, 0}, {0.09f, -0.16f, 0}, 0.025f, colors::chrome);
  b.bar({-0.09f, 0, 0}, {-0.09f, 0.16f, 0}, 0.025f, colors::chrome);
}

// A pedal turns on its own axle at the crank arm's end.
void pedalModel(ModelBuilder& b) {
  b.box(Vec3(0), {0.1f, 0.02f, 0.08f}, colors::plastic);
  b.rod({-0.05f, 0, 0}, {0.05f, 0, 0}, 0.008f, colors::chrome);
}

}  // namespace

Vec3 bicycleCrankCentre(const PhysicsBicycleTuning& t) {
  return {0.0f, 0.05f - t.originHeight, t.rearAxle + t.wheelbase * 0.5f + 0.05f};
}

Object& buildPhysicsBicycle(engine::World& world, ArtKit& kit, const Vec3& position,
                            const PhysicsBicycleTuning& t) {
  const float half = t.wheelbase * 0.5f;
  const float mid = t.rearAxle + half;  // the frame's middle, between the axles
  const float low = -t.originHeight;    // the axles' height below the body's origin
  Object& root = world.createObject("rigid_bike");
  root.setLayer(kPhysicsBicycleLayer);
  root.setTag("Player");
  root.transform().setPosition(position);
  // Frame and rider as one box, clear of the ground while the wheels carry the bicycle.
  auto* box = root.addComponent<engine::BoxCollider>();
  box->setCenter({0, 0.7f + low, mid - 0.05f});
  box->setSize({0.45f, 1.2f, 1.1f});
  auto* body = root.addComponent<engine::RigidBody>();
  body->setMass(t.mass);
  body->setInertiaTensor(t.inertia);

  Object& com = child(world, "CoM", root.transform(), {0, t.normalCoM, 0});
  // The colliders' origins sit at full compression, half the travel above the axle at rest.
  auto& front = wheel(world, kit, root, "coll_front_wheel", "FrontWheel",
                      {0, t.frontTravel * 0.5f + low, mid + half}, t.frontTravel, t.frontSpring, t);
  auto& rear = wheel(world, kit, root, "coll_rear_wheel", "RearWheel",
                     {0, t.rearTravel * 0.5f + low, mid - half}, t.rearTravel, t.rearSpring, t);

  Object& frame = child(world, "Frame", root.transform(), {0, low, mid});
  attachModel(frame, kit.model("PhysicsBicycle/Frame", [&](ModelBuilder& b) { frameModel(b, half); }));
  Object& bars = child(world, "Handlebar", root.transform(), {0, t.frontTravel * 0.5f + low, mid + half});
  attachModel(bars, kit.model("PhysicsBicycle/Handlebar", forkUpper));
  Object& lower = child(world, "ForkLower", bars.transform(), {0, -0.25f, 0});
  attachModel(lower, kit.model("PhysicsBicycle/ForkLower", forkLower));

  // The swing arm pivots where its 0.6 m reach meets the rear axle at the arm's resting angle.
  const float rest = glm::radians(-t.rearTravel * 0.5f * 100.0f - 8.0f);
  const float axleY = t.rearTravel * 0.5f * 0.95f - t.rearTravel * 0.5f;
  Object& arm =
      child(world, "SwingArm", root.transform(),
            {0, axleY + low - kArmLength * std::sin(rest), mid - half + kArmLength * std::cos(rest)});
  attachModel(arm, kit.model("PhysicsBicycle/SwingArm", armModel));
  Object& mount = child(world, "ShockMount", root.transform(), {0, 0.5f + low, mid - 0.08f});
  Object& shock = child(world, "Shock", arm.transform(), {0, 0.02f, -0.28f});
  Object& spring = child(world, "ShockSpring", shock.transform(), Vec3(0));
  spring.transform().setLocalEulerAngles({90, 0, 0});  // its length (y) along the shock's aim (z)
  attachModel(spring, kit.model("PhysicsBicycle/Shock", [](ModelBuilder& b) {
    b.rod({0, 0, 0}, {0, 0.3f, 0}, 0.03f, colors::red)
        .rod({0, 0.3f, 0}, {0, 0.42f, 0}, 0.018f, colors::chrome);
  }));
  auto* ammo = shock.addComponent<bicycle::rear_suspensionAmmo>();
  ammo->target = mount.ref();
  ammo->ammoSpring = spring.ref();
  ammo->pendulumAngle = arm.ref();

  Object& pedals = child(world, "bicycle_pedals", root.transform(), bicycleCrankCentre(t));
  pedals.setTag("BicyclePedal");
  attachModel(pedals, kit.model("PhysicsBicycle/Crank", crankModel));
  // The pedals on the crank's ends: the rider's feet stand on them.
  Object& left = child(world, "PedalLeft", pedals.transform(), {-kPedalOffset, kCrankRadius, 0});
  attachModel(left, kit.model("PhysicsBicycle/Pedal", pedalModel));
  Object& right = child(world, "PedalRight", pedals.transform(), {kPedalOffset, -kCrankRadius, 0});
  attachModel(right, kit.model("PhysicsBicycle/Pedal", pedalModel));
  // The rider ("char_anim", seated later by buildRider) becomes the crank's `veloMan`.
  auto* stunts = pedals.addComponent<bicycle::pedalControls>();
  stunts->pedalLeft = left.ref();
  stunts->pedalRight = right.ref();
  stunts->CoM = com.ref();
  stunts->stuntBike = root.ref();

  auto* bike = root.addComponent<bicycle::bicycle_code>();
  bike->coll_frontWheel = &front;
  bike->coll_rearWheel = &rear;
  bike->meshFrontWheel = world.find("rigid_bike/coll_front_wheel/FrontWheel/FrontTyre")->ref();
  bike->meshRearWheel = world.find("rigid_bike/coll_rear_wheel/RearWheel/RearTyre")->ref();
  bike->CoM = com.ref();
  bike->rearPendulumn = arm.ref();
  bike->steeringWheel = bars.ref();
  bike->suspensionFront_down = lower.ref();
  // Fallen: leaning past 60 degrees (a held turn at 20 km/h leans about 50, a swerve at full
  // speed with the weight thrown in goes past), or pitched past 75 (a wheelie stays well below).
  bike->crashAngle01 = 60.0f;
  bike->crashAngle02 = 300.0f;
  bike->crashAngle03 = 75.0f;
  bike->crashAngle04 = 285.0f;
  bike->normalCoM = t.normalCoM;
  bike->CoMWhenCrahsed = t.CoMWhenCrahsed;
  bike->frontBrakePower = t.frontBrakePower;
  bike->LegsPower = t.legsPower;
  bike->airRes = t.airRes;
  addSkidFeedback(world, kit, root);
  return root;
}

}  // namespace content
