// A rider's ragdoll falling onto a ramp: twelve bodies (pelvis, spine, chest, head, upper and
// lower arms and legs; boxes and capsules) held by cone-twist joints at the back, neck,
// shoulders and hips and hinges at the elbows and knees, dropped 2.5 m onto a 20° ramp.
//
// One iteration is one whole fall, 150 physics steps (3 s); the ragdoll is built afresh,
// untimed, before each. BM_RagdollStep runs it through the engine's components (rigid bodies,
// colliders, joints: transform sync, joint upkeep, contact notices); BM_RagdollStepBareBullet
// builds the same bodies and constraints on Bullet directly and steps them the same way, with
// the engine's body settings, angular drag, spin cap and ground-skips-sleepers rule written
// out. Their ratio, printed at the end of the run, is the engine layer's overhead (goal: at
// most 1.2).

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

using engine::Vec3;

constexpr float kStep = 0.02f;
constexpr int kStepsPerFall = 150;
constexpr float kDrop = 2.5f;          // metres above the standing pose
constexpr float kRampSlope = 20.0f;    // degrees
constexpr float kAngularDrag = 0.05f;  // the engine's default, 1/s
constexpr float kMaxSpin = 7.0f;       // the engine's default cap, radians per second
constexpr float kDegrees = 3.14159265f / 180.0f;

struct Part {
  const char* name;
  bool capsule;
  Vec3 size;   // box: full size; capsule: (radius, end-to-end height, axis index)
  Vec3 at;     // standing pose, metres
  float mass;  // kilograms
};

// Standing, arms out to the sides.
const Part kParts[] = {
    {"pelvis", false, {0.35f, 0.2f, 0.2f}, {0.0f, 1.0f, 0.0f}, 10.0f},
    {"spine", false, {0.3f, 0.25f, 0.18f}, {0.0f, 1.25f, 0.0f}, 8.0f},
    {"chest", false, {0.4f, 0.3f, 0.22f}, {0.0f, 1.55f, 0.0f}, 10.0f},
    {"head", false, {0.2f, 0.24f, 0.22f}, {0.0f, 1.85f, 0.0f}, 5.0f},
    {"upperArmL", true, {0.05f, 0.33f, 0}, {-0.37f, 1.6f, 0.0f}, 2.0f},
    {"upperArmR", true, {0.05f, 0.33f, 0}, {0.37f, 1.6f, 0.0f}, 2.0f},
    {"lowerArmL", true, {0.045f, 0.3f, 0}, {-0.685f, 1.6f, 0.0f}, 1.5f},
    {"lowerArmR", true, {0.045f, 0.3f, 0}, {0.685f, 1.6f, 0.0f}, 1.5f},
    {"upperLegL", true, {0.07f, 0.45f, 1}, {-0.1f, 0.7f, 0.0f}, 6.0f},
    {"upperLegR", true, {0.07f, 0.45f, 1}, {0.1f, 0.7f, 0.0f}, 6.0f},
    {"lowerLegL", true, {0.06f, 0.42f, 1}, {-0.1f, 0.265f, 0.0f}, 4.0f},
    {"lowerLegR", true, {0.06f, 0.42f, 1}, {0.1f, 0.265f, 0.0f}, 4.0f},
};
constexpr int kPartCount = sizeof(kParts) / sizeof(kParts[0]);

struct Link {
  int child, parent;
  bool hinge;  // else cone-twist
  Vec3 pivot;  // standing pose, metres
  Vec3 axis, secondaryAxis;
  float a, b, c;  // cone: swing 1, swing 2, twist; hinge: min, max (degrees)
};

const Link kLinks[] = {
    {1, 0, false, {0.0f, 1.125f, 0.0f}, {0, 1, 0}, {1, 0, 0}, 20, 20, 15},  // lower back
    {2, 1, false, {0.0f, 1.4f, 0.0f}, {0, 1, 0}, {1, 0, 0}, 20, 20, 15},    // upper back
    {3, 2, false, {0.0f, 1.72f, 0.0f}, {0, 1, 0}, {1, 0, 0}, 40, 40, 45},   // neck
    {4, 2, false, {-0.2f, 1.6f, 0.0f}, {-1, 0, 0}, {0, 1, 0}, 70, 70, 30},  // shoulders
    {5, 2, false, {0.2f, 1.6f, 0.0f}, {1, 0, 0}, {0, 1, 0}, 70, 70, 30},
    {6, 4, true, {-0.535f, 1.6f, 0.0f}, {0, 1, 0}, {1, 0, 0}, 0, 140, 0},  // elbows
    {7, 5, true, {0.535f, 1.6f, 0.0f}, {0, 1, 0}, {1, 0, 0}, -140, 0, 0},
    {8, 0, false, {-0.1f, 0.925f, 0.0f}, {0, -1, 0}, {0, 0, 1}, 60, 30, 20},  // hips
    {9, 0, false, {0.1f, 0.925f, 0.0f}, {0, -1, 0}, {0, 0, 1}, 60, 30, 20},
    {10, 8, true, {-0.1f, 0.48f, 0.0f}, {1, 0, 0}, {0, 1, 0}, 0, 140, 0},  // knees
    {11, 9, true, {0.1f, 0.48f, 0.0f}, {1, 0, 0}, {0, 1, 0}, 0, 140, 0},
};

const Vec3 kRampSize(6.0f, 0.5f, 16.0f);
engine::Quat rampTurn() { return glm::angleAxis(kRampSlope * kDegrees, Vec3(1, 0, 0)); }
Vec3 dropped(const Vec3& standing) { return standing + Vec3(0.0f, kDrop, 0.0f); }

struct EngineRagdoll {
  engine::Engine engine;
  engine::PhysicsWorld& physics;

  EngineRagdoll() : physics(engine.addSystem(std::make_unique<engine::PhysicsWorld>())) {
    engine::World& w = engine.world();
    engine::Object& ramp = w.createObject("ramp");
    ramp.transform().setRotation(rampTurn());
    ramp.addComponent<engine::BoxCollider>()->setSize(kRampSize);
    std::vector<engine::Object*> parts;
    for (const Part& p : kParts) {
      engine::Object& o = w.createObject(p.name);
      o.transform().setPosition(dropped(p.at));
      if (p.capsule) {
        auto* c = o.addComponent<engine::CapsuleCollider>();
        c->setRadius(p.size.x);
        c->setHeight(p.size.y);
        c->setDirection(static_cast<int>(p.size.z));
      } else {
        o.addComponent<engine::BoxCollider>()->setSize(p.size);
      }
      o.addComponent<engine::RigidBody>()->setMass(p.mass);
      parts.push_back(&o);
    }
    for (const Link& l : kLinks) {
      engine::Object& child = *parts[l.child];
      engine::Joint* joint = nullptr;
      if (l.hinge) {
        auto* h = child.addComponent<engine::HingeJoint>();
        h->useLimits = true;
        h->minAngle = l.a;
        h->maxAngle = l.b;
        joint = h;
      } else {
        auto* c = child.addComponent<engine::ConeTwistJoint>();
        c->swingLimit1 = l.a;
        c->swingLimit2 = l.b;
        c->twistLimit = l.c;
        joint = c;
      }
      joint->connectedBody = parts[l.parent]->getComponent<engine::RigidBody>();
      joint->anchor = l.pivot - kParts[l.child].at;
      joint->axis = l.axis;
      joint->secondaryAxis = l.secondaryAxis;
    }
  }
  void step() { physics.physicsStep(kStep); }
  float pelvisHeight() { return engine.world().find("pelvis")->transform().position().y; }
};

// The engine's one dispatcher rule that matters here, written out again: ground is not tested
// against a body that sleeps.
class GroundSkipsSleepers : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if ((a->isStaticObject() && !b->isActive()) || (b->isStaticObject() && !a->isActive())) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

struct BareRagdoll {
  btDefaultCollisionConfiguration config;
  GroundSkipsSleepers dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape rampShape{btVector3(kRampSize.x / 2, kRampSize.y / 2, kRampSize.z / 2)};
  btCollisionObject ramp;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> constraints;

  BareRagdoll() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    const engine::Quat q = rampTurn();
    ramp.setCollisionShape(&rampShape);
    ramp.setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w)));
    ramp.setFriction(0.6f);
    world.addCollisionObject(&ramp, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    for (const Part& p : kParts) {
      std::unique_ptr<btCollisionShape> shape;
      if (p.capsule) {
        const float cylinder = p.size.y - 2.0f * p.size.x;
        if (p.size.z == 0)
          shape = std::make_unique<btCapsuleShapeX>(p.size.x, cylinder);
        else
          shape = std::make_unique<btCapsuleShape>(p.size.x, cylinder);
      } else {
        const btVector3 half(p.size.x / 2, p.size.y / 2, p.size.z / 2);
        shape = std::make_unique<btBoxShape>(half);
        shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x(), half.y(), half.z()})));
      }
      btVector3 inertia;
      shape->calculateLocalInertia(p.mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(p.mass, nullptr, shape.get(), inertia);
      auto body = std::make_unique<btRigidBody>(info);
      const Vec3 at = dropped(p.at);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
      body->setSleepingThresholds(0.05f, 0.05f);
      body->setFlags(0);  // as the engine's bodies: no gyroscopic term
      body->setFriction(0.6f);
      world.addRigidBody(body.get());
      shapes.push_back(std::move(shape));
      bodies.push_back(std::move(body));
    }
    for (const Link& l : kLinks) {
      // The joint's axes: cone-twist x along the axis, y the second axis; the hinge turns
      // about its z.
      const btVector3 a(l.axis.x, l.axis.y, l.axis.z);
      const btVector3 s(l.secondaryAxis.x, l.secondaryAxis.y, l.secondaryAxis.z);
      const btVector3 t = a.cross(s);
      const btMatrix3x3 axes =
          l.hinge ? btMatrix3x3(s.x(), t.x(), a.x(), s.y(), t.y(), a.y(), s.z(), t.z(), a.z())
                  : btMatrix3x3(a.x(), s.x(), t.x(), a.y(), s.y(), t.y(), a.z(), s.z(), t.z());
      const Vec3 p = dropped(l.pivot);
      const btTransform joint(axes, btVector3(p.x, p.y, p.z));
      btRigidBody& child = *bodies[l.child];
      btRigidBody& parent = *bodies[l.parent];
      const btTransform inChild = child.getWorldTransform().inverse() * joint;
      const btTransform inParent = parent.getWorldTransform().inverse() * joint;
      std::unique_ptr<btTypedConstraint> c;
      if (l.hinge) {
        auto h = std::make_unique<btHingeConstraint>(child, parent, inChild, inParent);
        h->setLimit(l.a * kDegrees, l.b * kDegrees);
        c = std::move(h);
      } else {
        auto cone = std::make_unique<btConeTwistConstraint>(child, parent, inChild, inParent);
        cone->setLimit(l.a * kDegrees, l.b * kDegrees, l.c * kDegrees);
        c = std::move(cone);
      }
      world.addConstraint(c.get(), true);
      constraints.push_back(std::move(c));
    }
  }
  ~BareRagdoll() {
    for (auto& c : constraints) world.removeConstraint(c.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&ramp);
  }

  float pelvisHeight() const { return bodies[0]->getWorldTransform().getOrigin().y(); }

  void step() {
    for (auto& b : bodies) {
      if (!b->isActive()) continue;
      b->setAngularVelocity(b->getAngularVelocity() / (1.0f + kAngularDrag * kStep));
    }
    world.stepSimulation(kStep, 0, kStep);
    for (auto& b : bodies) {
      const btVector3 w = b->getAngularVelocity();
      if (b->isActive() && w.length2() > kMaxSpin * kMaxSpin)
        b->setAngularVelocity(w * (kMaxSpin / w.length()));
    }
  }
};

template <typename Ragdoll>
void fall(benchmark::State& state) {
  std::unique_ptr<Ragdoll> ragdoll;
  for (auto _ : state) {
    state.PauseTiming();
    ragdoll.reset();
    ragdoll = std::make_unique<Ragdoll>();
    state.ResumeTiming();
    for (int i = 0; i < kStepsPerFall; ++i) ragdoll->step();
  }
  // Where the fall ended, to see that both runs did the same work. The timing has stopped.
  state.counters["pelvis_end_y"] = ragdoll ? ragdoll->pelvisHeight() : 0.0f;
  ragdoll.reset();
  state.counters["per_step"] = benchmark::Counter(
      kStepsPerFall, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RagdollStep(benchmark::State& state) { fall<EngineRagdoll>(state); }
BENCHMARK(BM_RagdollStep)->Unit(benchmark::kMicrosecond);

void BM_RagdollStepBareBullet(benchmark::State& state) { fall<BareRagdoll>(state); }
BENCHMARK(BM_RagdollStepBareBullet)->Unit(benchmark::kMicrosecond);

}  // namespace
