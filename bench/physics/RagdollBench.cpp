// The rider's own ragdoll ("char_ragDoll", from content/) falling onto a ramp: eleven bodies
// (pelvis, chest, head, upper and lower arms and legs; boxes, a sphere and capsules, the
// hands and feet part of the forearms and shins) held by cone-twist joints at the back, neck,
// shoulders and hips and hinges at the elbows and knees, in its riding pose, dropped 2.5 m onto
// a 20° ramp.
//
// One iteration is one whole fall, 150 physics steps (3 s); the ragdoll is built afresh,
// untimed, before each. BM_RagdollStep copies the template and runs it through the engine's
// components (rigid bodies, colliders, joints: transform sync, joint upkeep, contact notices);
// BM_RagdollStepBareBullet builds the same bodies, shapes and constraints on Bullet directly,
// read from the template's own fields, and steps them the same way, with the engine's body
// settings, drag, angular drag, spin cap and ground-skips-sleepers rule written out. Their
// ratio, printed at the end of the run, is the engine layer's overhead (goal: at most 1.2).

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "content/models/ArtKit.h"
#include "content/models/Rider.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

using engine::Quat;
using engine::Vec3;

constexpr float kStep = 0.02f;
constexpr int kStepsPerFall = 150;
constexpr float kRampSlope = 20.0f;  // degrees
constexpr float kMaxSpin = 7.0f;     // the engine's default cap, radians per second
constexpr float kDegrees = 3.14159265f / 180.0f;
const Vec3 kDrop(0.0f, 3.7f, 0.0f);  // the hips, 2.5 m above where the feet would stand
const Vec3 kRampSize(6.0f, 0.5f, 16.0f);

Quat rampTurn() { return glm::angleAxis(kRampSlope * kDegrees, Vec3(1, 0, 0)); }
btVector3 bt(const Vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }

void addRamp(engine::World& w) {
  engine::Object& ramp = w.createObject("ramp");
  ramp.transform().setRotation(rampTurn());
  ramp.addComponent<engine::BoxCollider>()->setSize(kRampSize);
}

// The ragdoll copied from its template, dropped and woken.
engine::Object& dropRagdoll(engine::World& w, content::ArtKit& kit) {
  engine::Object& doll = content::buildRiderRagdoll(w, kit);
  engine::Object* copy = w.instantiate(doll, kDrop, engine::identityRotation());
  copy->setActive(true);
  return *copy;
}

struct EngineRagdoll {
  engine::Engine engine;
  engine::PhysicsWorld& physics;
  engine::Object* hips = nullptr;

  explicit EngineRagdoll(content::ArtKit& kit)
      : physics(engine.addSystem(std::make_unique<engine::PhysicsWorld>())) {
    addRamp(engine.world());
    hips = &dropRagdoll(engine.world(), kit).transform().find("root/Hips")->object();
  }
  void step() { physics.physicsStep(kStep); }
  float pelvisHeight() const { return hips->transform().position().y; }
};

// What the bare side builds, read from the engine's template once.
struct ShapeCopy {
  enum Kind { Box, Sphere, Capsule } kind = Box;
  Vec3 at{0.0f};  // in the body's own axes, from its origin
  Quat turn = engine::identityRotation();
  Vec3 size{0.0f};  // box: full size; sphere: radius in x; capsule: radius, end-to-end height
  float friction = 0.6f;
  float volume() const {
    if (kind == Box) return size.x * size.y * size.z;
    const float r = size.x;
    const float ball = 4.0f / 3.0f * 3.14159265f * r * r * r;
    return kind == Sphere ? ball : ball + 3.14159265f * r * r * std::max(0.0f, size.y - 2.0f * r);
  }
};
struct BodyCopy {
  Vec3 position{0.0f};
  Quat rotation = engine::identityRotation();
  float mass = 1.0f, drag = 0.0f, angularDrag = 0.05f;
  float sleepVelocity = 0.05f, sleepAngularVelocity = 0.05f;
  std::vector<ShapeCopy> shapes;
};
struct JointCopy {
  int child = 0, parent = 0;
  bool hinge = false;
  Vec3 pivot{0.0f}, axis{1, 0, 0}, secondary{0, 1, 0};  // world
  float a = 0, b = 0, c = 0;  // cone: swing 1, swing 2, twist; hinge: min, max (degrees)
};
struct RagdollCopy {
  std::vector<BodyCopy> bodies;
  std::vector<JointCopy> joints;
};

RagdollCopy readTemplate() {
  engine::Engine e;
  e.addSystem(std::make_unique<engine::PhysicsWorld>());
  content::ArtKit kit;
  engine::Object& doll = dropRagdoll(e.world(), kit);
  RagdollCopy out;
  std::vector<engine::RigidBody*> bodies;
  doll.visit(true, [&](engine::Object& o) {
    if (auto* rb = o.getComponent<engine::RigidBody>()) bodies.push_back(rb);
    return true;
  });
  auto indexOf = [&](const engine::RigidBody* rb) {
    return static_cast<int>(std::find(bodies.begin(), bodies.end(), rb) - bodies.begin());
  };
  for (engine::RigidBody* rb : bodies) {
    engine::Transform& t = rb->transform();
    BodyCopy b{.position = t.position(),
               .rotation = t.rotation(),
               .mass = rb->mass(),
               .drag = rb->drag(),
               .angularDrag = rb->angularDrag(),
               .sleepVelocity = rb->sleepVelocity(),
               .sleepAngularVelocity = rb->sleepAngularVelocity()};
    const Quat inv = glm::inverse(t.rotation());
    // The body's colliders: on its object and below it, down to the next body.
    std::vector<engine::Object*> pending{&rb->object()};
    while (!pending.empty()) {
      engine::Object& o = *pending.back();
      pending.pop_back();
      for (engine::Transform* child : o.transform().children())
        if (!child->object().getComponent<engine::RigidBody>()) pending.push_back(&child->object());
      const Vec3 at = inv * (o.transform().position() - t.position());
      const Quat turn = inv * o.transform().rotation();
      for (auto* c : o.getComponents<engine::Collider>()) {
        ShapeCopy s{.at = at, .turn = turn, .friction = c->friction()};
        if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) {
          s.kind = ShapeCopy::Box;
          s.at += turn * box->center();
          s.size = box->size();
        } else if (auto* ball = dynamic_cast<engine::SphereCollider*>(c)) {
          s.kind = ShapeCopy::Sphere;
          s.at += turn * ball->center();
          s.size = Vec3(ball->radius(), 0, 0);
        } else if (auto* cap = dynamic_cast<engine::CapsuleCollider*>(c)) {
          s.kind = ShapeCopy::Capsule;
          s.at += turn * cap->center();
          s.size = Vec3(cap->radius(), cap->height(), 0);
        }
        b.shapes.push_back(s);
      }
    }
    out.bodies.push_back(b);
  }
  for (engine::RigidBody* rb : bodies) {
    const engine::Transform& t = rb->transform();
    auto joint = [&](const engine::Joint& j, bool hinge) {
      JointCopy s{.child = indexOf(rb),
                  .parent = indexOf(j.connectedBody.get()),
                  .hinge = hinge,
                  .pivot = t.transformPoint(j.anchor),
                  .axis = glm::normalize(t.rotation() * j.axis),
                  .secondary = glm::normalize(t.rotation() * j.secondaryAxis)};
      return s;
    };
    if (auto* h = rb->object().getComponent<engine::HingeJoint>()) {
      JointCopy s = joint(*h, true);
      s.a = h->minAngle;
      s.b = h->maxAngle;
      out.joints.push_back(s);
    }
    if (auto* c = rb->object().getComponent<engine::ConeTwistJoint>()) {
      JointCopy s = joint(*c, false);
      s.a = c->swingLimit1;
      s.b = c->swingLimit2;
      s.c = c->twistLimit;
      out.joints.push_back(s);
    }
  }
  return out;
}

const RagdollCopy& copied() {
  static const RagdollCopy s = readTemplate();
  return s;
}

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
  std::vector<float> drags, angularDrags;

  std::unique_ptr<btCollisionShape> shapeOf(const ShapeCopy& s) {
    if (s.kind == ShapeCopy::Sphere) return std::make_unique<btSphereShape>(s.size.x);
    if (s.kind == ShapeCopy::Capsule)
      return std::make_unique<btCapsuleShape>(s.size.x, std::max(0.0f, s.size.y - 2.0f * s.size.x));
    const btVector3 half = bt(s.size * 0.5f);
    auto box = std::make_unique<btBoxShape>(half);
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x(), half.y(), half.z()})));
    return box;
  }

  BareRagdoll() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    ramp.setCollisionShape(&rampShape);
    ramp.setWorldTransform(btTransform(bt(rampTurn())));
    ramp.setFriction(0.6f);
    world.addCollisionObject(&ramp, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    for (const BodyCopy& b : copied().bodies) {
      // As the engine lays a body out: its centre of mass where its shapes' volumes balance,
      // one shape alone when it sits there unturned, else a compound.
      float total = 0.0f;
      Vec3 sum(0.0f);
      for (const ShapeCopy& s : b.shapes) {
        total += s.volume();
        sum += s.at * s.volume();
      }
      const Vec3 com = total > 0.0f ? sum / total : Vec3(0.0f);
      btCollisionShape* shape = nullptr;
      const ShapeCopy& first = b.shapes.front();
      if (b.shapes.size() == 1 && glm::length(first.at - com) < 1e-6f &&
          std::fabs(glm::dot(first.turn, engine::identityRotation())) > 1.0f - 1e-6f) {
        shapes.push_back(shapeOf(first));
        shape = shapes.back().get();
      } else {
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.shapes.size()));
        for (const ShapeCopy& s : b.shapes) {
          shapes.push_back(shapeOf(s));
          compound->addChildShape(btTransform(bt(s.turn), bt(s.at - com)), shapes.back().get());
        }
        shape = compound.get();
        shapes.push_back(std::move(compound));
      }
      btVector3 inertia;
      shape->calculateLocalInertia(b.mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, shape, inertia);
      auto body = std::make_unique<btRigidBody>(info);
      body->setWorldTransform(btTransform(bt(b.rotation), bt(b.position + b.rotation * com)));
      body->setSleepingThresholds(b.sleepVelocity, b.sleepAngularVelocity);
      body->setFlags(0);  // as the engine's bodies: no gyroscopic term
      body->setFriction(first.friction);
      world.addRigidBody(body.get());
      bodies.push_back(std::move(body));
      drags.push_back(b.drag);
      angularDrags.push_back(b.angularDrag);
    }
    for (const JointCopy& l : copied().joints) {
      // The joint's axes: cone-twist x along the axis, y the second axis; the hinge turns
      // about its z. The second axis is made square to the first.
      const btVector3 a = bt(l.axis);
      btVector3 s = bt(l.secondary);
      s = (s - a * a.dot(s)).normalized();
      const btVector3 t = a.cross(s);
      const btMatrix3x3 axes =
          l.hinge ? btMatrix3x3(s.x(), t.x(), a.x(), s.y(), t.y(), a.y(), s.z(), t.z(), a.z())
                  : btMatrix3x3(a.x(), s.x(), t.x(), a.y(), s.y(), t.y(), a.z(), s.z(), t.z());
      const btTransform joint(axes, bt(l.pivot));
      btRigidBody& child = *bodies[static_cast<std::size_t>(l.child)];
      btRigidBody& parent = *bodies[static_cast<std::size_t>(l.parent)];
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
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      btRigidBody& b = *bodies[i];
      if (!b.isActive()) continue;
      b.setLinearVelocity(b.getLinearVelocity() / (1.0f + drags[i] * kStep));
      b.setAngularVelocity(b.getAngularVelocity() / (1.0f + angularDrags[i] * kStep));
    }
    world.stepSimulation(kStep, 0, kStep);
    for (auto& b : bodies) {
      const btVector3 w = b->getAngularVelocity();
      if (b->isActive() && w.length2() > kMaxSpin * kMaxSpin)
        b->setAngularVelocity(w * (kMaxSpin / w.length()));
    }
  }
};

template <typename Ragdoll, typename... Args>
void fall(benchmark::State& state, Args&... args) {
  std::unique_ptr<Ragdoll> ragdoll;
  for (auto _ : state) {
    state.PauseTiming();
    ragdoll.reset();
    ragdoll = std::make_unique<Ragdoll>(args...);
    state.ResumeTiming();
    for (int i = 0; i < kStepsPerFall; ++i) ragdoll->step();
  }
  // Where the fall ended, to see that both runs did the same work. The timing has stopped.
  state.counters["pelvis_end_y"] = ragdoll ? ragdoll->pelvisHeight() : 0.0f;
  ragdoll.reset();
  state.counters["per_step"] = benchmark::Counter(
      kStepsPerFall, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RagdollStep(benchmark::State& state) {
  engine::Log::setEchoToStderr(false);
  content::ArtKit kit;  // the ragdoll's models, made once
  fall<EngineRagdoll>(state, kit);
}
BENCHMARK(BM_RagdollStep)->Unit(benchmark::kMicrosecond);

void BM_RagdollStepBareBullet(benchmark::State& state) {
  copied();  // read from the template before the timing starts
  fall<BareRagdoll>(state);
}
BENCHMARK(BM_RagdollStepBareBullet)->Unit(benchmark::kMicrosecond);

}  // namespace
