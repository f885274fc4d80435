/*
 * Builds the cyclist twice from one skeleton: as the animated rider on the bicycle and as the
 * ragdoll that stands in for it. skeleton() creates the bone objects parent first, unrotated and
 * with their pieces, so the riding pose's joint positions can be used directly in a bone's own
 * space. For the ragdoll, addRagdollPhysics then adds bodies, colliders and joints, working
 * outward from the hips. For the rider, buildRider adds the animator, its controller and
 * biker_logic, and ties them to markers on the handlebar and pedals, so the bicycle has to exist
 * first.
 */
#include "content/models/Rider.h"

#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "bicycle/biker_logic.h"
#include "bicycle/pedalControls.h"
#include "content/models/PhysicsBicycle.h"
#include "content/models/RiderAnimation.h"
#include "content/models/RiderSkeleton.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshBuilder.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::Vec3;
using namespace rider;
namespace meshes = engine::meshes;

namespace {

constexpr Color kJersey = colors::blue;
constexpr Color kStripe = colors::yellow;
constexpr Color kShorts = colors::navy;
constexpr Color kHelmet = colors::red;
constexpr Color kGlove = colors::plastic;
constexpr Color kShoe = colors::white;

// The bones carry no rotation at rest, so the difference of two joint positions is also the
// child's place in the bone's own space.
Vec3 offset(const std::array<Vec3, kBoneCount>& j, int bone, int child) { return j[child] - j[bone]; }

bool isLeft(int bone) {
  return bone == kLShoulder || bone == kLArm || bone == kLForearm || bone == kLHand || bone == kLUpperLeg ||
         bone == kLLeg || bone == kLFoot;
}

// The pieces drawn on one bone, in its own space (the riding pose's axes).
void bonePieces(ModelBuilder& b, int bone, const std::array<Vec3, kBoneCount>& j) {
  const float s = isLeft(bone) ? -1.0f : 1.0f;
  switch (bone) {
    case kHips: b.box({0, 0.02f, -0.01f}, {0.33f, 0.17f, 0.22f}, kShorts); break;
    case kSpine: b.rod(Vec3(0), offset(j, kSpine, kChest), 0.13f, kJersey, 8); break;
    case kChest: {
      const Vec3 top = offset(j, kChest, kNeck);
      b.rod(Vec3(0), top * 0.92f, 0.155f, kJersey, 8);
      b.rod(top * 0.35f, top * 0.5f, 0.158f, kStripe, 8);
      b.box(top * 0.9f, {0.36f, 0.08f, 0.15f}, kJersey);  // the shoulders' line
      break;
    }
    case kNeck: b.rod(Vec3(0), offset(j, kNeck, kHead), 0.05f, colors::skin); break;
    case kHead:
      b.add(meshes::sphere(0.1f, 12, 8), place({0, 0.1f, 0.03f}), colors::skin);
      // Helmet: a shell over the top and back, a stripe and a visor.
      b.add(meshes::sphere(0.118f, 12, 8), place({0, 0.15f, 0.0f}, Vec3(0), {1.0f, 0.78f, 1.18f}), kHelmet);
      b.box({0, 0.235f, -0.01f}, {0.04f, 0.03f, 0.22f}, colors::white);
      b.box({0, 0.17f, 0.135f}, {0.2f, 0.025f, 0.06f}, colors::plastic, {-15, 0, 0});
      b.box({-0.035f, 0.11f, 0.125f}, {0.025f, 0.02f, 0.01f}, colors::plastic);  // eyes
      b.box({0.035f, 0.11f, 0.125f}, {0.025f, 0.02f, 0.01f}, colors::plastic);
      break;
    case kLShoulder:
    // Limb bones are numbered from the body outward, so bone + 1 is the next joint; here the ball
    // sits on the upper arm's joint. The arm, leg and IK code below relies on the same numbering.
    case kRShoulder: b.add(meshes::sphere(0.07f, 8, 6), place(offset(j, bone, bone + 1)), kJersey); break;
    case kLArm:
    case kRArm: {
      const Vec3 elbow = offset(j, bone, bone + 1);
      b.rod(Vec3(0), elbow * 0.55f, 0.058f, kJersey);  // the sleeve
      b.rod(elbow * 0.55f, elbow, 0.045f, colors::skin);
      break;
    }
    case kLForearm:
    case kRForearm: b.rod(Vec3(0), offset(j, bone, bone + 1), 0.04f, colors::skin); break;
    case kLHand:
    case kRHand: b.box({0.0f, -0.01f, 0.05f}, {0.07f, 0.07f, 0.11f}, kGlove); break;
    case kLUpperLeg:
    case kRUpperLeg: {
      const Vec3 knee = offset(j, bone, bone + 1);
      b.rod(Vec3(0), knee * 0.8f, 0.078f, kShorts, 8);
      b.rod(knee * 0.8f, knee, 0.06f, colors::skin);
      break;
    }
    case kLLeg:
    case kRLeg: {
      const Vec3 ankle = offset(j, bone, bone + 1);
      b.rod(Vec3(0), ankle * 0.75f, 0.055f, colors::skin);
      b.rod(ankle * 0.75f, ankle, 0.045f, colors::white);  // socks
      break;
    }
    case kLFoot:
    case kRFoot:
      b.box({0.0f, -0.045f, 0.05f}, {0.1f, 0.08f, 0.25f}, kShoe);
      b.box({0.0f, -0.08f, 0.05f}, {0.105f, 0.015f, 0.26f}, colors::shoe);
      break;
    default: break;
  }
  (void)s;
}

// A shape on its own child, turned so that its long axis (y) runs from `a` to `b`.
Object& shapeFrom(engine::World& world, Object& bone, const Vec3& a, const Vec3& b) {
  // A capsule lies along one of its object's axes, so a slanting limb needs a child object to
  // carry the turn; the bone itself must stay unrotated for the rest of the skeleton.
  Object& o = world.createObject("Shape", &bone.transform());
  o.setLayer(kRagdollLayer);
  o.transform().setLocalPosition((a + b) * 0.5f);
  o.transform().setLocalRotation(engine::fromToRotation(engine::axis::up, b - a));
  return o;
}

void capsule(engine::World& world, Object& bone, const Vec3& a, const Vec3& b, float radius) {
  auto* c = shapeFrom(world, bone, a, b).addComponent<engine::CapsuleCollider>();
  c->setRadius(radius);
  // The height takes in both round caps, so their centres fall on `a` and `b`: a 0.3 m stretch
  // with radius 0.05 gives 0.4 m. Direction 1 is y, the axis shapeFrom turned along the limb.
  c->setHeight(glm::length(b - a) + 2.0f * radius);
  c->setDirection(1);
  c->setFriction(0.8f);
}

float bendDegrees(const Vec3& upper, const Vec3& lower) {
  // 0 is a straight limb. Rounding can push the dot product of two unit vectors just past 1, where
  // acos gives NaN, hence the clamp. Neither vector may have zero length.
  return glm::degrees(
      std::acos(std::clamp(glm::dot(glm::normalize(upper), glm::normalize(lower)), -1.0f, 1.0f)));
}

// A knee or an elbow: it bends further or straightens from the riding pose, never past straight.
void hinge(Object& bone, Object& parent, const Vec3& upper, const Vec3& lower, float mostBend) {
  auto* h = bone.addComponent<engine::HingeJoint>();
  h->connectedBody = parent.getComponent<engine::RigidBody>();
  // The cross product vanishes for a straight limb, so the riding pose has to keep elbows and
  // knees bent.
  h->axis = glm::normalize(glm::cross(upper, lower));  // a positive turn bends it further
  h->secondaryAxis = glm::normalize(lower);
  const float rest = bendDegrees(upper, lower);
  h->useLimits = true;
  // The joint counts its angle from the riding pose, so the limits are shifted by the bend already
  // there. With a rest of 70° and mostBend 145 they are -67 and 75, a true bend of 3° to 145°.
  h->minAngle = -(rest - 3.0f);
  h->maxAngle = mostBend - rest;
}

void cone(Object& bone, Object& parent, const Vec3& along, float swing1, float swing2, float twist) {
  auto* c = bone.addComponent<engine::ConeTwistJoint>();
  // The parent's body is looked up now, so body() must already have run on the parent;
  // addRagdollPhysics keeps that order.
  c->connectedBody = parent.getComponent<engine::RigidBody>();
  c->axis = glm::normalize(along);
  // The second axis must not run along the first: a limb lying nearly along x takes the up axis
  // instead.
  c->secondaryAxis = std::fabs(c->axis.x) < 0.9f ? engine::axis::right : engine::axis::up;
  c->swingLimit1 = swing1;
  c->swingLimit2 = swing2;
  c->twistLimit = twist;
}

engine::RigidBody& body(Object& bone, float mass) {
  auto* rb = bone.addComponent<engine::RigidBody>();
  rb->setMass(mass);
  rb->setDrag(1.0f);
  rb->setAngularDrag(5.0f);  // limbs come to rest instead of flapping on
  // A limb lying on the ground still shivers in its joints' limits and contacts: a fallen
  // rider this slow is at rest, and sleeps instead of twitching and creeping on for ever.
  rb->setSleepThresholds(0.5f, 2.0f);
  return *rb;
}

// The ragdoll's bodies and joints on its skeleton `bones`.
void addRagdollPhysics(engine::World& world, const std::array<Object*, kBoneCount>& bones,
                       const std::array<Vec3, kBoneCount>& j) {
  Object& hips = *bones[kHips];
  // Eleven bodies, 67 kg in all. The spine, neck, shoulders, hands and feet have none and follow
  // the nearest body above them in the tree, which is why the chest is joined straight to the
  // hips.
  body(hips, 12.0f);
  auto* pelvis = hips.addComponent<engine::BoxCollider>();
  pelvis->setCenter({0, 0.02f, -0.01f});
  pelvis->setSize({0.3f, 0.16f, 0.2f});
  pelvis->setFriction(0.8f);

  Object& chest = *bones[kChest];
  body(chest, 16.0f);
  const Vec3 top = offset(j, kChest, kNeck);
  auto* trunk = chest.addComponent<engine::BoxCollider>();
  trunk->setCenter(top * 0.5f);
  trunk->setSize({0.34f, top.y * 0.9f, 0.24f});
  trunk->setFriction(0.8f);
  cone(chest, hips, offset(j, kChest, kNeck), 40.0f, 30.0f, 20.0f);

  Object& head = *bones[kHead];
  body(head, 5.0f);
  auto* skull = head.addComponent<engine::SphereCollider>();
  skull->setCenter({0, 0.12f, 0.02f});
  skull->setRadius(0.12f);
  skull->setFriction(0.8f);
  cone(head, chest, {0, 1, 0.1f}, 35.0f, 35.0f, 40.0f);

  for (int arm : {kLArm, kRArm}) {
    Object& upper = *bones[static_cast<std::size_t>(arm)];
    Object& fore = *bones[static_cast<std::size_t>(arm + 1)];
    const Vec3 u = offset(j, arm, arm + 1), l = offset(j, arm + 1, arm + 2);
    body(upper, 2.5f);
    // The capsule's ends stop short of both joints, leaving room for its round caps beside the
    // neighbouring limb.
    capsule(world, upper, u * 0.1f, u * 0.85f, 0.05f);
    cone(upper, chest, u, 100.0f, 100.0f, 50.0f);
    body(fore, 2.0f);
    // Runs 6 cm past the wrist, since the hand has no collider of its own.
    capsule(world, fore, l * 0.1f, l + glm::normalize(l) * 0.06f, 0.042f);
    hinge(fore, upper, u, l, 145.0f);
  }
  for (int leg : {kLUpperLeg, kRUpperLeg}) {
    Object& thigh = *bones[static_cast<std::size_t>(leg)];
    Object& shin = *bones[static_cast<std::size_t>(leg + 1)];
    const Vec3 u = offset(j, leg, leg + 1), l = offset(j, leg + 1, leg + 2);
    body(thigh, 8.0f);
    capsule(world, thigh, u * 0.12f, u * 0.88f, 0.075f);
    cone(thigh, hips, u, 80.0f, 50.0f, 25.0f);
    body(shin, 4.5f);
    capsule(world, shin, l * 0.08f, l * 0.9f, 0.055f);
    hinge(shin, thigh, u, l, 150.0f);
    Object& foot = *bones[static_cast<std::size_t>(leg + 2)];
    auto* sole = foot.addComponent<engine::BoxCollider>();  // part of the shin's body
    sole->setCenter({0.0f, -0.045f, 0.05f});
    sole->setSize({0.1f, 0.09f, 0.25f});
    sole->setFriction(0.9f);
  }
}

// The bones below `owner`, each with its pieces; returns them by bone.
std::array<Object*, kBoneCount> skeleton(engine::World& world, ArtKit& kit, Object& owner, int layer) {
  const auto j = joints();
  std::array<Object*, kBoneCount> bones{};
  for (int i = 0; i < kBoneCount; ++i) {
    const BoneInfo& info = kBones[static_cast<std::size_t>(i)];
    // A parent has to come before its children in kBones: its object is read here from a slot
    // filled on an earlier pass. A negative parent marks the root, which hangs on `owner`.
    engine::Transform& parent =
        info.parent < 0 ? owner.transform() : bones[static_cast<std::size_t>(info.parent)]->transform();
    Object& o = world.createObject(info.name, &parent);
    o.setLayer(layer);
    o.transform().setLocalPosition(info.parent < 0 ? Vec3(0.0f) : j[i] - j[info.parent]);
    // Rider and ragdoll ask for the same model names, so both wear the same pieces.
    attachModel(o,
                kit.model(std::string("Rider/") + info.name, [&](ModelBuilder& b) { bonePieces(b, i, j); }));
    bones[static_cast<std::size_t>(i)] = &o;
  }
  return bones;
}

Object& marker(engine::World& world, const std::string& name, engine::Transform& parent, const Vec3& at) {
  Object& o = world.createObject(name, &parent);
  o.setLayer(kPhysicsBicycleLayer);
  o.transform().setLocalPosition(at);
  return o;
}

engine::IKLimb limb(int upper) { return {pathOf(upper), pathOf(upper + 1), pathOf(upper + 2)}; }

}  // namespace

Object& buildRiderRagdoll(engine::World& world, ArtKit& kit) {
  Object& doll = world.createObject(kRagdollTemplateName);
  doll.setLayer(kRagdollLayer);
  const auto bones = skeleton(world, kit, doll, kRagdollLayer);
  addRagdollPhysics(world, bones, joints());
  // Switched off last, when its bodies and joints are complete: this is a template, not a figure
  // taking part in the scene.
  doll.setActive(false);
  return doll;
}

Object& buildRider(engine::World& world, ArtKit& kit, Object& bike, Object& ragdoll, Object* pointOfInterest,
                   float poiDistance) {
  engine::Transform& b = bike.transform();
  Object& joint = marker(world, "fakeCharPhysJoint", b, kRiderSeat);
  Object& rider = marker(world, bicycle::biker_logic::kRiderName, b, kRiderSeat);
  // The bones have to exist before buildRiderController below, which solves the pedalling legs on
  // them and then puts them back.
  skeleton(world, kit, rider, kPhysicsBicycleLayer);

  auto* animator = rider.addComponent<engine::Animator>();
  animator->rig = {.leftFoot = limb(kLUpperLeg),
                   .rightFoot = limb(kRUpperLeg),
                   .leftHand = limb(kLArm),
                   .rightHand = limb(kRArm),
                   .head = pathOf(kHead)};
  // From the bicycle's space into the rider's, whose origin is the seat. The ground goes the same
  // way: 0.45 m of origin height and 0.34 m of wheel put it at -0.79, and less the seat's 0.40
  // that is -1.19.
  const Vec3 crank = bicycleCrankCentre() - kRiderSeat;
  animator->setController(buildRiderController(
      rider,
      {.centre = crank, .radius = kCrankRadius, .pedalX = kPedalOffset, .groundY = -kRiderSeat.y - 0.79f}));

  // The IK goals: the wrists at the grips, the ankles over the pedals, level with them.
  auto* logic = rider.addComponent<bicycle::biker_logic>();
  // As children of the handlebar, the hands' goals swing with the steering. The parts are found by
  // name; when one is missing, its goals are left unset.
  if (Object* bars = world.find("rigid_bike/Handlebar")) {
    logic->IK_leftHandTarget =
        marker(world, "IK_leftHandTarget", bars->transform(), {-0.31f, 0.91f, -0.15f}).ref();
    logic->IK_rightHandTarget =
        marker(world, "IK_rightHandTarget", bars->transform(), {0.31f, 0.91f, -0.15f}).ref();
  }
  // The same offset as in pedalAt (RiderAnimation.cpp): change both together, or the animated
  // ankles and the IK goals part.
  const Vec3 ankle{0.0f, 0.08f, -0.03f};
  if (Object* pedal = world.find("rigid_bike/bicycle_pedals/PedalLeft"))
    logic->IK_leftLegTarget = marker(world, "IK_leftLegTarget", pedal->transform(), ankle).ref();
  if (Object* pedal = world.find("rigid_bike/bicycle_pedals/PedalRight"))
    logic->IK_rightLegTarget = marker(world, "IK_rightLegTarget", pedal->transform(), ankle).ref();
  logic->camPoint = marker(world, "camPoint", b, {0.0f, 0.9f, 8.0f}).ref();
  if (pointOfInterest) logic->poi01 = pointOfInterest->ref();
  logic->distanceToPoi = poiDistance;
  logic->ragDoll = ragdoll.ref();
  logic->fakeCharPhysJoint = joint.ref();
  logic->bikeRideOn = bike.ref();
  // The crank sways the rider with the pedalling and shifts it with the steering.
  if (Object* pedalCrank = world.find("rigid_bike/bicycle_pedals"))
    if (auto* pedals = pedalCrank->getComponent<bicycle::pedalControls>()) pedals->veloMan = rider.ref();
  return rider;
}

}  // namespace content
