// The ride's physics load: 300 frozen traffic boxes moved by their own step, 100 coin and
// volume triggers, and the bicycle crossing them, on an endless road.
//
// BM_PhysicsRideStep is one engine physics step of that world (the game's moves of the traffic
// included); BM_PhysicsRideStepBareBullet is the same world built and stepped on Bullet
// directly, with the same dispatcher rules as the engine's, in the same run: their ratio is the
// engine layer's overhead (transform sync, exact trigger tests, contact notices).
// BM_PhysicsRideStepBareBulletStock is that world on Bullet's stock dispatcher, which also makes
// contact points for triggers and solves frozen traffic against the road. BM_RayCasts/1000 casts
// a thousand rays (wheel probes down, pointer rays ahead) through the engine;
// BM_RayCastsBareBullet the same rays on Bullet alone.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

using engine::Vec3;

constexpr int kTraffic = 300;
constexpr int kTriggers = 100;
constexpr float kStripLength = 1000.0f;  // metres of road the world spans; movers wrap around
constexpr float kStep = 0.02f;
constexpr float kTrafficSpeed = 5.0f;  // metres per second
constexpr float kBikeSpeed = 8.0f;

// Three lanes 3.5 m apart; cars 2 m wide, so 1.5 m between them.
Vec3 trafficPlace(int i) {
  return Vec3(-3.5f + 3.5f * static_cast<float>(i % 3), 0.75f, 10.0f * static_cast<float>(i / 3));
}
// Coins and the bicycle keep to the gap between the middle and the right lane of traffic.
constexpr float kBikeLane = 1.75f;
Vec3 triggerPlace(int i) { return Vec3(kBikeLane, 1.0f, 5.0f + 10.0f * static_cast<float>(i)); }
float wrap(float z) { return z > kStripLength ? z - kStripLength : z; }

class Counter : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider&) override { ++entered; }
  void onCollisionEnter(const engine::Collision&) override { ++touched; }
  long long entered = 0, touched = 0;
};

struct EngineRide {
  engine::Engine engine;
  engine::PhysicsWorld& physics;
  std::vector<engine::Object*> traffic;
  engine::Object* bike = nullptr;
  engine::RigidBody* bikeBody = nullptr;
  Counter* counter = nullptr;

  EngineRide() : physics(engine.addSystem(std::make_unique<engine::PhysicsWorld>())) {
    engine::World& w = engine.world();
    w.createObject("road").addComponent<engine::PlaneCollider>();
    for (int i = 0; i < kTraffic; ++i) {
      engine::Object& car = w.createObject("trafficCar");
      car.setTag("trafficCar");
      car.transform().setPosition(trafficPlace(i));
      car.addComponent<engine::BoxCollider>()->setSize(Vec3(2.0f, 1.5f, 4.0f));
      car.addComponent<engine::RigidBody>()->setConstraints(engine::kFreezeAll);
      traffic.push_back(&car);
    }
    for (int i = 0; i < kTriggers; ++i) {
      engine::Object& coin = w.createObject("coin");
      coin.setTag("coin");
      coin.transform().setPosition(triggerPlace(i));
      auto* box = coin.addComponent<engine::BoxCollider>();
      box->setIsTrigger(true);
      box->setSize(Vec3(1.0f));
    }
    bike = &w.createObject("bike");
    bike->setTag("Player");
    bike->transform().setPosition(Vec3(kBikeLane, 1.0f, 0.0f));
    bike->addComponent<engine::BoxCollider>()->setSize(Vec3(0.5f, 1.0f, 1.5f));
    bikeBody = bike->addComponent<engine::RigidBody>();
    bikeBody->setUseGravity(false);
    bikeBody->setFreezeRotation(true);
    counter = bike->addComponent<Counter>();
  }

  void step() {
    // What the traffic and the bicycle do in their own steps, then the physics step.
    for (engine::Object* car : traffic) {
      engine::Transform& t = car->transform();
      Vec3 p = t.position();
      p.z = wrap(p.z + kTrafficSpeed * kStep);
      t.setPosition(p);
    }
    if (bike->transform().position().z > kStripLength) bikeBody->setPosition(Vec3(kBikeLane, 1.0f, 0.0f));
    bikeBody->setVelocity(Vec3(0.0f, 0.0f, kBikeSpeed));
    physics.physicsStep(kStep);
  }
};

// The engine's dispatcher rules, written out again for the bare run.
class RideDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)
      return false;
    if ((a->isStaticObject() && !b->isActive()) || (b->isStaticObject() && !a->isActive())) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

// The bare world as the engine sets it up (RideDispatcher, frozen traffic held as kinematic
// bodies), or as stock Bullet would have it (its own dispatcher, frozen dynamic bodies).
template <typename Dispatcher, bool kFrozenAsKinematic = std::is_same_v<Dispatcher, RideDispatcher>>
struct BareRide {
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btStaticPlaneShape roadShape{btVector3(0, 1, 0), 0};
  btBoxShape carShape{btVector3(1.0f, 0.75f, 2.0f)};
  btBoxShape coinShape{btVector3(0.5f, 0.5f, 0.5f)};
  btBoxShape bikeShape{btVector3(0.25f, 0.5f, 0.75f)};
  btCollisionObject road;
  std::vector<std::unique_ptr<btRigidBody>> traffic;
  std::vector<std::unique_ptr<btCollisionObject>> coins;
  std::unique_ptr<btRigidBody> bike;

  BareRide() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    road.setCollisionShape(&roadShape);
    world.addCollisionObject(&road, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    for (int i = 0; i < kTraffic; ++i) {
      btVector3 inertia;
      carShape.calculateLocalInertia(1.0f, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(kFrozenAsKinematic ? 0.0f : 1.0f, nullptr, &carShape,
                                                    inertia);
      auto car = std::make_unique<btRigidBody>(info);
      const Vec3 p = trafficPlace(i);
      car->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      car->setLinearFactor(btVector3(0, 0, 0));
      car->setAngularFactor(btVector3(0, 0, 0));
      if (kFrozenAsKinematic) {
        car->setCollisionFlags((car->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        world.addRigidBody(car.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      } else {
        world.addRigidBody(car.get());
      }
      traffic.push_back(std::move(car));
    }
    for (int i = 0; i < kTriggers; ++i) {
      auto coin = std::make_unique<btCollisionObject>();
      coin->setCollisionShape(&coinShape);
      const Vec3 p = triggerPlace(i);
      coin->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      coin->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
      world.addCollisionObject(coin.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      coins.push_back(std::move(coin));
    }
    btVector3 inertia;
    bikeShape.calculateLocalInertia(1.0f, inertia);
    bike = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &bikeShape, inertia));
    bike->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(kBikeLane, 1, 0)));
    bike->setAngularFactor(btVector3(0, 0, 0));
    world.addRigidBody(bike.get());
    bike->setGravity(btVector3(0, 0, 0));
  }
  ~BareRide() {
    world.removeRigidBody(bike.get());
    for (auto& c : coins) world.removeCollisionObject(c.get());
    for (auto& t : traffic) world.removeRigidBody(t.get());
    world.removeCollisionObject(&road);
  }

  void step() {
    for (auto& car : traffic) {
      btTransform t = car->getWorldTransform();
      t.getOrigin().setZ(wrap(t.getOrigin().z() + kTrafficSpeed * kStep));
      car->setWorldTransform(t);
      if (kFrozenAsKinematic) car->setInterpolationWorldTransform(t);  // placed, not moving
      car->activate(true);
    }
    if (bike->getWorldTransform().getOrigin().z() > kStripLength)
      bike->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(kBikeLane, 1, 0)));
    bike->setLinearVelocity(btVector3(0, 0, kBikeSpeed));
    bike->activate(true);
    world.stepSimulation(kStep, 0, kStep);
  }
};

void BM_PhysicsRideStep(benchmark::State& state) {
  EngineRide ride;
  for (int i = 0; i < 50; ++i) ride.step();  // past the first contacts and pairings
  for (auto _ : state) ride.step();
  state.counters["triggers_entered"] = static_cast<double>(ride.counter->entered);
}
BENCHMARK(BM_PhysicsRideStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsRideStepBareBullet(benchmark::State& state) {
  BareRide<RideDispatcher> ride;
  for (int i = 0; i < 50; ++i) ride.step();
  for (auto _ : state) ride.step();
}
BENCHMARK(BM_PhysicsRideStepBareBullet)->Unit(benchmark::kMicrosecond);

void BM_PhysicsRideStepBareBulletStock(benchmark::State& state) {
  BareRide<btCollisionDispatcher> ride;
  for (int i = 0; i < 50; ++i) ride.step();
  for (auto _ : state) ride.step();
}
BENCHMARK(BM_PhysicsRideStepBareBulletStock)->Unit(benchmark::kMicrosecond);

// Rays like the game's: wheel probes straight down, pointer rays ahead along the road.
std::vector<engine::Ray> rideRays(int n) {
  std::vector<engine::Ray> rays;
  for (int i = 0; i < n; ++i) {
    const float z = static_cast<float>((i * 37) % 1000);
    const float x = -4.0f + static_cast<float>(i % 9);
    if (i % 2)
      rays.push_back({Vec3(x, 1.0f, z), Vec3(0, -1, 0)});
    else
      rays.push_back({Vec3(x, 1.0f, z), glm::normalize(Vec3(0.05f, 0.0f, 1.0f))});
  }
  return rays;
}

void BM_RayCasts(benchmark::State& state) {
  EngineRide ride;
  ride.step();
  const auto rays = rideRays(static_cast<int>(state.range(0)));
  engine::RayQuery q;
  q.maxDistance = 50.0f;
  long long hits = 0;
  for (auto _ : state) {
    for (const engine::Ray& r : rays) {
      engine::RaycastHit hit;
      hits += ride.physics.raycast(r, hit, q);
    }
  }
  state.counters["hit_share"] =
      static_cast<double>(hits) / static_cast<double>(state.iterations() * rays.size());
}
BENCHMARK(BM_RayCasts)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RayCastsBareBullet(benchmark::State& state) {
  BareRide<RideDispatcher> ride;
  ride.step();
  const auto rays = rideRays(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const engine::Ray& r : rays) {
      const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
      const Vec3 end = r.origin + r.direction * 50.0f;
      btCollisionWorld::ClosestRayResultCallback cb(from, btVector3(end.x, end.y, end.z));
      ride.world.rayTest(from, cb.m_rayToWorld, cb);
      benchmark::DoNotOptimize(cb.m_closestHitFraction);
    }
  }
}
BENCHMARK(BM_RayCastsBareBullet)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
