// The stunt park's physics load: the park's static blocks (ramps, deck, half-pipe, hill,
// obstacles), its loose plank, and the physics bicycle pedalling along the ramps' lane and
// over them, put back at the lane's start when it reaches the end or falls.
//
// BM_StuntParkStep is one engine frame of 0.02 s, which is one physics step with the bicycle's
// own step before it (its centre-of-mass moves, wheel models and ground probes) and the wheel
// colliders' suspension and grip; BM_StuntParkStepBareBullet is the same bodies on Bullet
// directly, the two wheels as a ray probe with a spring and a drive push each (and the wheel
// models' second probe), in the same run.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "bicycle/bicycle_code.h"
#include "bicycle/controlHub.h"
#include "content/models/ArtKit.h"
#include "content/models/PhysicsBicycle.h"
#include "content/models/StuntPark.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace {

using engine::Vec3;

constexpr float kStep = 0.02f;
const Vec3 kLaneStart{-8.0f, 0.6f, -6.0f};  // the ramps' lane
constexpr float kLaneEnd = 50.0f;

btVector3 bt(const Vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion bt(const engine::Quat& q) { return {q.x, q.y, q.z, q.w}; }

struct EnginePark {
  engine::Engine engine;
  content::ArtKit kit;
  engine::RigidBody* body = nullptr;
  bicycle::bicycle_code* bike = nullptr;
  bicycle::controlHub* hub = nullptr;
  long long laps = 0;

  EnginePark() {
    engine.addSystem(std::make_unique<engine::PhysicsWorld>());
    // Built as a scene, as the game builds it: the objects wake together once it is complete.
    engine.scenes().add("StuntParkBench", [this](engine::World& w) {
      content::buildStuntPark(w, kit);
      w.createObject("gameScenario").addComponent<bicycle::controlHub>();
      content::buildPhysicsBicycle(w, kit, kLaneStart);
    });
    engine.scenes().loadNow("StuntParkBench");
    engine::World& w = engine.world();
    hub = w.find("gameScenario")->getComponent<bicycle::controlHub>();
    body = w.find("rigid_bike")->getComponent<engine::RigidBody>();
    bike = w.find("rigid_bike")->getComponent<bicycle::bicycle_code>();
    hub->Vertical = 0.85f;
  }
  void step() {
    const Vec3 p = body->position();
    if (p.z > kLaneEnd || bike->crashed) {
      body->setPosition(kLaneStart);
      body->setRotation(engine::identityRotation());
      body->setVelocity(Vec3(0.0f));
      body->setAngularVelocity(Vec3(0.0f));
      bike->crashed = false;
      ++laps;
    }
    engine.frame(kStep);
  }
};

// The engine park's blocks, copied into a bare world as static boxes (the loose plank as a body)
// and its ground plane.
struct BarePark {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btStaticPlaneShape>> planes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  btBoxShape bikeShape{btVector3(0.225f, 0.6f, 0.55f)};
  btCompoundShape bikeCompound;
  std::unique_ptr<btRigidBody> bike;
  float frontCompression = 0, rearCompression = 0;

  explicit BarePark(EnginePark& from) {
    world.setGravity(btVector3(0, -9.81f, 0));
    for (auto* box : from.engine.world().findObjectsOfType<engine::BoxCollider>()) {
      if (box->object().name() == "rigid_bike") continue;
      const Vec3 s = box->size() * 0.5f;
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(s.x, s.y, s.z)));
      auto* rb = box->object().getComponent<engine::RigidBody>();
      const float mass = rb ? rb->mass() : 0.0f;
      btVector3 inertia(0, 0, 0);
      if (mass > 0.0f) shapes.back()->calculateLocalInertia(mass, inertia);
      auto body = std::make_unique<btRigidBody>(
          btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shapes.back().get(), inertia));
      const engine::Transform& t = box->transform();
      body->setWorldTransform(btTransform(bt(t.rotation()), bt(t.position())));
      world.addRigidBody(body.get());
      bodies.push_back(std::move(body));
    }
    // The ground: an endless plane, facing up, at its object's height.
    for (auto* plane : from.engine.world().findObjectsOfType<engine::PlaneCollider>()) {
      const engine::Transform& t = plane->transform();
      planes.push_back(std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f));
      auto body = std::make_unique<btRigidBody>(
          btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, planes.back().get()));
      body->setWorldTransform(btTransform(bt(t.rotation()), bt(t.position())));
      world.addRigidBody(body.get());
      bodies.push_back(std::move(body));
    }
    // The bicycle's box, its centre of mass 0.75 m below the origin as the ride keeps it.
    bikeCompound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.7f + 0.75f, 0.05f)),
                               &bikeShape);
    btVector3 inertia;
    bikeShape.calculateLocalInertia(90.0f, inertia);
    bike = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(90.0f, nullptr, &bikeCompound, inertia));
    reset();
    world.addRigidBody(bike.get());
  }
  ~BarePark() {
    world.removeRigidBody(bike.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  void reset() {
    bike->setWorldTransform(
        btTransform(btQuaternion::getIdentity(), bt(kLaneStart) - btVector3(0, 0.75f, 0)));
    bike->setLinearVelocity(btVector3(0, 0, 0));
    bike->setAngularVelocity(btVector3(0, 0, 0));
  }
  // One wheel: a ray down from its top, a spring and damper push, and the rear one's drive;
  // and a second ray, as the bicycle probes the ground again to place its wheel models.
  void wheel(const btVector3& localTop, float& last, float drive) {
    const btTransform& t = bike->getWorldTransform();
    const btVector3 from = t * localTop, down = t.getBasis() * btVector3(0, -1, 0);
    const btVector3 to = from + down * 0.54f;
    btCollisionWorld::ClosestRayResultCallback model(from, to);
    world.rayTest(from, to, model);
    btCollisionWorld::ClosestRayResultCallback hit(from, to);
    world.rayTest(from, to, hit);
    if (!hit.hasHit() || hit.m_collisionObject == bike.get()) {
      last = 0.0f;
      return;
    }
    const float c = std::max(0.0f, 0.54f - 0.34f - hit.m_closestHitFraction * 0.54f);
    const float force = std::max(0.0f, 16000.0f * (c - 0.1f) + 1600.0f * (c - last) / kStep);
    last = c;
    const btVector3 at = hit.m_hitPointWorld - t.getOrigin();
    bike->applyImpulse(hit.m_hitNormalWorld * force * kStep, at);
    bike->applyImpulse(t.getBasis() * btVector3(0, 0, drive * kStep), at);
  }
  void step() {
    const btVector3 p = bike->getWorldTransform().getOrigin();
    if (p.z() > kLaneEnd || bike->getWorldTransform().getBasis().getColumn(1).y() < 0.4f) reset();
    bike->activate(true);
    wheel(btVector3(0, 0.85f, 0.6f + 0.75f - 0.75f), frontCompression, 0.0f);
    wheel(btVector3(0, 0.85f, -0.4f), rearCompression, 150.0f);
    world.stepSimulation(kStep, 0, kStep);
  }
};

void BM_StuntParkStep(benchmark::State& state) {
  EnginePark park;
  for (int i = 0; i < 50; ++i) park.step();  // settled on its wheels, rolling
  for (auto _ : state) park.step();
  state.counters["laps"] = static_cast<double>(park.laps);
  state.counters["kmh_at_end"] = bicycle::bicycle_code::bikeSpeed;
}
BENCHMARK(BM_StuntParkStep)->Unit(benchmark::kMicrosecond);

void BM_StuntParkStepBareBullet(benchmark::State& state) {
  EnginePark from;
  BarePark park(from);
  for (int i = 0; i < 50; ++i) park.step();
  for (auto _ : state) park.step();
}
BENCHMARK(BM_StuntParkStepBareBullet)->Unit(benchmark::kMicrosecond);

}  // namespace
