#pragma once
// Inside the physics: the Bullet world and the records that tie Bullet objects to the engine's
// components. Only engine/physics sources include this header; Bullet types stay here.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace engine::detail {

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Tells Bullet objects apart through their user index.
enum ObjectKind : int { kKindBody = 1, kKindCollider = 2 };

// Broad-phase groups. A pair is looked at when each side's group is in the other's mask.
// Colliders without a body never meet each other; kinematic bodies meet static ground only
// through triggers (they are moved by the game, so contacts with the ground mean nothing).
enum FilterGroup : int {
  kGroupDynamic = 1,
  kGroupStatic = 2,
  kGroupKinematic = 4,
  kGroupTrigger = 8,       // a trigger without a body
  kGroupBodyTrigger = 16,  // a trigger moving with a body
};

// Contacts closer than this count as touching (Bullet keeps contact points a little longer).
inline constexpr float kContactOffset = 0.01f;  // metres

struct BodyRecord;

struct ColliderRecord {
  Collider* owner = nullptr;
  Object* holder = nullptr;        // the owner's object, read on every contact
  Transform* transform = nullptr;  // the owner's transform, read every step

  std::uint32_t id = 0;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::vector<int> meshIndices;               // Bullet wants int indices
  std::unique_ptr<btCollisionObject> object;  // its own Bullet object: without a body, or a trigger
  BodyRecord* body = nullptr;
  btTransform local = btTransform::getIdentity();  // relative to the body's object, unscaled
  Vec3 shapeOffset{0.0f};                      // the shape's centre in the collider object's frame, scaled
  Vec3 scale{1.0f};                            // the object's scale the shape was built for
  float volume = 1.0f;                         // cubic metres, for sharing the body's mass
  unsigned long long syncedVersion = ~0ull;    // transform version last written to Bullet
  unsigned long long relativeVersion = ~0ull;  // version relative to the body (child colliders)
  bool shapeDirty = true;
  bool inWorld = false;
  bool trigger = false;
};

struct BodyRecord {
  RigidBody* owner = nullptr;
  Transform* transform = nullptr;  // the owner's transform, read every step
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRecord*> solids;    // compound child order
  std::vector<ColliderRecord*> triggers;  // moving with the body, each its own object
  std::vector<WheelCollider*> wheels;
  Vec3 com{0.0f};      // the centre of mass in effect, object frame
  Vec3 inertia{1.0f};  // in effect
  unsigned long long syncedVersion = ~0ull;
  bool layoutDirty = true;
  bool inWorld = false;
  bool teleported = false;  // placed by the game this step: triggers follow
  // Interpolated bodies: the poses of the last two steps (object origin, world) and whether the
  // physics moved the body since the game last placed it.
  Vec3 previousPosition{0.0f}, stepPosition{0.0f};
  Quat previousRotation = identityRotation(), stepRotation = identityRotation();
  bool hasStepPose = false;
  Vec3 pendingForce{0.0f};
  Vec3 pendingTorque{0.0f};

  bool fullyFrozen() const { return (owner->constraints() & kFreezeAll) == kFreezeAll; }
};

// What a joint type needs to make its Bullet constraint: the two bodies (the world's fixed body
// when there is no connected body) and the joint's frame on each, in the bodies' own frames
// (Bullet's, about the centre of mass). Frame axes: x the joint's axis, y its second axis.
struct JointBuild {
  btRigidBody* a = nullptr;
  btRigidBody* b = nullptr;
  btTransform frameA = btTransform::getIdentity();
  btTransform frameB = btTransform::getIdentity();
  std::unique_ptr<btTypedConstraint> constraint;  // made by the joint
};

struct JointRecord {
  Joint* owner = nullptr;
  // The joint's frame on each object, relative to the object's position and rotation, metres
  // (in the world for the world's side), worked out when it first took hold: the rest pose.
  btTransform localA = btTransform::getIdentity();
  btTransform localB = btTransform::getIdentity();
  bool framed = false;
  Ref<RigidBody> own, other;  // the bodies the frames were worked out for; other null: the world
  // While it holds: the constraint, the bodies' records and the centres of mass it was made for.
  std::unique_ptr<btTypedConstraint> constraint;
  BodyRecord* a = nullptr;
  BodyRecord* b = nullptr;
  Vec3 comA{0.0f}, comB{0.0f};
  bool waitNoted = false;  // the log line saying what it waits for was written
  bool broken = false;
  bool gone = false;  // its body was destroyed: the joint is on its way out
};

// Bullet tells this list of every broad-phase pair it makes and drops; it keeps the ones with a
// trigger on a side, so the exact trigger tests after a step look at those pairs only.
class PhysicsScene;

class PhysicsScene {
 public:
  explicit PhysicsScene(const PhysicsSettings& settings);
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  btDiscreteDynamicsWorld& world() { return *world_; }
  const btDiscreteDynamicsWorld& world() const { return *world_; }
  long long stepCount() const { return steps_; }

  // Membership, from the components' onEnable / onDisable.
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void colliderChanged(ColliderRecord& record);  // shape, trigger flag or material
  void addBody(RigidBody& body);
  void removeBody(RigidBody& body);
  void bodyModeChanged(BodyRecord& record);  // kinematic, mass, gravity, constraints
  void massPropertiesChanged(BodyRecord& record);
  void addWheel(WheelCollider& wheel);
  void removeWheel(WheelCollider& wheel);
  void addJoint(Joint& joint);
  void removeJoint(Joint& joint);

  // Puts a body where its transform says now. A kinematic body moved by the game travels there
  // over the step (it pushes what it meets); `teleport` (position and rotation writes) jumps.
  void placeBodyFromTransform(BodyRecord& record, bool teleport = false);

  void step(float dt);
  // Puts interpolated bodies `alpha` of the way from their previous step's pose to the last.
  void interpolate(float alpha);
  void forgetDeparted();  // after a scene unload: drops notices nobody can receive

  bool raycast(const Ray& ray, RaycastHit& hit, const RayQuery& query, const btCollisionObject* ignore) const;

  // Which collider of a Bullet object a contact or ray hit belongs to.
  ColliderRecord* colliderOf(const btCollisionObject* object, int childIndex) const;

  // The layer collision matrix (see PhysicsWorld::ignoreLayerCollision).
  void ignoreLayerCollision(int layerA, int layerB, bool ignore);
  bool layerCollisionIgnored(int layerA, int layerB) const;
  // Whether the layers of two colliders (or two Bullet objects: a body counts with the layers
  // of all its solid colliders) may meet.
  bool collidersMeet(const ColliderRecord& a, const ColliderRecord& b) const;
  bool objectsMeet(const btCollisionObject* a, const btCollisionObject* b) const;
  bool anyLayerIgnored() const { return anyLayerIgnored_; }

 private:
  struct PairState {
    std::uint64_t key;
    ColliderRecord* a;
    ColliderRecord* b;
    const void* manifold;  // the Bullet manifold of a contact, during the step that found it
    bool operator<(const PairState& o) const { return key < o.key; }
  };
  struct Event {
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
    Kind kind = Kind::TriggerEnter;
    Ref<Collider> a, b;
    Collision forA, forB;  // contact data seen from each side; the pointers are set at delivery
  };

  void attachCollider(ColliderRecord& c, BodyRecord* body);
  void detachCollider(ColliderRecord& c);
  void rebuildShape(ColliderRecord& c);
  void addStandalone(ColliderRecord& c);
  void removeStandalone(ColliderRecord& c);
  void rebuildLayout(BodyRecord& b);
  void computeMassProperties(BodyRecord& b);
  static bool heldStill(const BodyRecord& b);  // kinematic or fully frozen: never moved by the solver
  void insertBody(BodyRecord& b);
  void extractBody(BodyRecord& b);
  void syncIn(float dt);
  void syncOut();
  // Keeps a body's spin within its limit inside the step too, however hard a torque turns it.
  void limitSpin(float dt);
  void followBody(BodyRecord& b);
  void solveJoints(float dt);
  bool connectJoint(JointRecord& r);
  void frameJoint(JointRecord& r, RigidBody& own, RigidBody* other);
  void releaseJoint(JointRecord& r);
  void releaseJointsOf(const BodyRecord& b);
  void collectBreaks();
  void deliverBreaks();
  void solveWheels(BodyRecord& b, float dt);
  void collectContacts(std::vector<PairState>& out);
  void collectTriggers(std::vector<PairState>& out);
  void diff(std::vector<PairState>& previous, std::vector<PairState>& current, bool trigger,
            std::vector<Event>& events);
  void endPairsOf(ColliderRecord& c);
  void endDepartedPairs();
  void dispatch();
  struct LayerSet {
    std::uint32_t layers;  // bit n: holds a collider on layer n
    std::uint32_t meets;   // bit n: something in it meets layer n
  };
  LayerSet layersOf(const btCollisionObject* object) const;
  LayerSet layersOf(const Object& object) const;
  void installLayerFilter();
  void removeLayerFilter();
  void dropIgnoredPairs();
  void refindPairs();
  btTransform colliderWorldPose(const ColliderRecord& c) const;
  BodyRecord* findBodyFor(Collider& collider) const;

  PhysicsSettings settings_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  btEmptyShape emptyShape_;

  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::vector<ColliderRecord*> standalone_;  // colliders with their own Bullet object
  std::vector<WheelCollider*> wheels_;
  std::vector<std::unique_ptr<JointRecord>> joints_;
  struct Break {
    Ref<Joint> joint;
    float force;  // newtons
  };
  std::vector<Break> breaks_;  // broken in the last step, waiting to be reported
  std::uint32_t nextId_ = 1;
  long long steps_ = 0;

  // Broad-phase pairs with a trigger on one side, kept up to date by Bullet's pair callbacks.
  class TriggerPairs;
  std::unique_ptr<TriggerPairs> triggerPairs_;
  std::vector<PairState> contacts_, triggers_;  // touching after the last step
  std::vector<PairState> scratchContacts_, scratchTriggers_;
  std::vector<Event> pending_;  // notices waiting for delivery
  bool dispatching_ = false;

  // Bit b of entry a: layers a and b meet. All set at first.
  static constexpr int kLayerCount = 32;
  std::array<std::uint32_t, kLayerCount> layerMeets_;
  bool anyLayerIgnored_ = false;
  class LayerFilter;
  std::unique_ptr<LayerFilter> layerFilter_;
};

class PhysicsScene::TriggerPairs : public btOverlappingPairCallback {
 public:
  using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;
  const std::vector<Pair>& pairs() const { return pairs_; }

  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (isTrigger(a) || isTrigger(b)) pairs_.emplace_back(a, b);
    return nullptr;
  }
  void* removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, btDispatcher*) override {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!isTrigger(a) && !isTrigger(b)) return nullptr;
    std::erase_if(pairs_, [&](const Pair& p) {
      return (p.first == a && p.second == b) || (p.first == b && p.second == a);
    });
    return nullptr;
  }
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher*) override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    std::erase_if(pairs_, [&](const Pair& p) { return p.first == o || p.second == o; });
  }

 private:
  static bool isTrigger(const btCollisionObject* o) {
    return o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
  }
  std::vector<Pair> pairs_;
};

// Bullet's group and mask rules first, then the matrix.
class PhysicsScene::LayerFilter : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(const PhysicsScene& scene) : scene_(scene) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    if (!scene_.anyLayerIgnored()) return true;
    return scene_.objectsMeet(static_cast<const btCollisionObject*>(p0->m_clientObject),
                              static_cast<const btCollisionObject*>(p1->m_clientObject));
  }

 private:
  const PhysicsScene& scene_;
};

}  // namespace engine::detail
