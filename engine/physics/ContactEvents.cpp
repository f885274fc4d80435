// Trigger and contact notices: which collider pairs touch after a step, what changed since the
// last step, and the delivery of the notices to the components.

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/ObjectNotice.h"
#include "engine/physics/PhysicsScene.h"

namespace engine::detail {

namespace {

// Gives a pair the same key whichever way round it comes, with the smaller id in the upper half:
// ids 7 and 3, or 3 and 7, both give 3 << 32 | 7. Ids must fit in 32 bits, or they would run into
// each other.
std::uint64_t pairKey(const ColliderRecord* a, const ColliderRecord* b) {
  const std::uint64_t lo = std::min(a->id, b->id), hi = std::max(a->id, b->id);
  return lo << 32 | hi;
}

// A holder marked as destroyed can still have its record here; such pairs must not count as
// touching any more.
bool departed(const ColliderRecord* c) { return c->holder->isDestroyed(); }

// The user index says which record type the user pointer holds, so it is checked before the cast.
// The result is null for a collider without a body and for objects of another kind.
const BodyRecord* bodyOfObject(const btCollisionObject* o) {
  if (o->getUserIndex() == kKindBody) return static_cast<const BodyRecord*>(o->getUserPointer());
  if (o->getUserIndex() == kKindCollider)
    return static_cast<const ColliderRecord*>(o->getUserPointer())->body;
  return nullptr;
}

// Exact overlap of a trigger pair, with the touching compound children of each side.
struct TouchTest : btCollisionWorld::ContactResultCallback {
  // The object the caller names first; every stored pair has its child index in front.
  const btCollisionObject* first;
  std::array<std::pair<int, int>, 8> parts{};
  int count = 0;
  explicit TouchTest(const btCollisionObject* a) : first(a) {}
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper*, int, int index1) override {
    // A positive distance is a gap: the shapes are near each other but do not overlap.
    if (cp.getDistance() > 0.0f) return 0;
    // Bullet may report the two objects in either order, so the indices are swapped back when
    // needed.
    std::pair<int, int> p =
        w0->getCollisionObject() == first ? std::pair{index0, index1} : std::pair{index1, index0};
    // Several points between the same two children leave one entry. Past eight different pairs,
    // further ones are dropped.
    if (std::find(parts.begin(), parts.begin() + count, p) == parts.begin() + count && count < 8)
      parts[count++] = p;
    return 0;
  }
};

Vec3 velocityOf(const Collider* c, const Vec3& at) {
  RigidBody* rb = c->attachedRigidBody();
  return rb ? rb->pointVelocity(at) : Vec3(0.0f);
}

}  // namespace

// Lists the solid pairs that touch after the step, each once. The first point within
// `kContactOffset` stands for its manifold, and its child indices name the two colliders.
void PhysicsScene::collectContacts(std::vector<PairState>& out) {
  out.clear();
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    int touching = -1;
    for (int p = 0; p < points && touching < 0; ++p)
      if (m->getContactPoint(p).getDistance() <= kContactOffset) touching = p;
    if (touching < 0) continue;
    const btManifoldPoint& pt = m->getContactPoint(touching);
    ColliderRecord* a = colliderOf(m->getBody0(), pt.m_index0);
    ColliderRecord* b = colliderOf(m->getBody1(), pt.m_index1);
    if (!a || !b || a == b || departed(a) || departed(b) || !collidersMeet(*a, *b)) continue;
    // The manifold goes along so that `diff` can read the contact points of a new pair.
    out.push_back({pairKey(a, b), a, b, m});
  }
  // `std::unique` only drops neighbours, so equal keys must be sorted together first; `diff` also
  // relies on this order.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end(),
                        [](const PairState& x, const PairState& y) { return x.key == y.key; }),
            out.end());
}

void PhysicsScene::collectTriggers(std::vector<PairState>& out) {
  out.clear();
  for (const auto& [o0, o1] : triggerPairs_->pairs()) {
    const BodyRecord* b0 = bodyOfObject(o0);
    const BodyRecord* b1 = bodyOfObject(o1);
    if ((!b0 && !b1) || b0 == b1) continue;  // a trigger needs a body on one side, and not its own
    TouchTest test(o0);
    // Runs Bullet's exact test on the pair at once, filling `test.parts` through the callback.
    world_->contactPairTest(const_cast<btCollisionObject*>(o0), const_cast<btCollisionObject*>(o1), test);
    for (int k = 0; k < test.count; ++k) {
      ColliderRecord* a = colliderOf(o0, test.parts[k].first);
      ColliderRecord* b = colliderOf(o1, test.parts[k].second);
      if (!a || !b || a == b || departed(a) || departed(b) || !collidersMeet(*a, *b)) continue;
      if (!a->trigger && !b->trigger) continue;  // two solid children of a body under a trigger
      out.push_back({pairKey(a, b), a, b, nullptr});
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end(),
                        [](const PairState& x, const PairState& y) { return x.key == y.key; }),
            out.end());
}

// Walks both sorted lists side by side: a key only in `previous` has ended, one only in `current`
// is new, and one in both raises nothing. From keys {3, 5} to {5, 8}, 3 exits, 8 enters and 5
// stays silent. Afterwards `previous` holds the new list, ready for the next step.
void PhysicsScene::diff(std::vector<PairState>& previous, std::vector<PairState>& current, bool trigger,
                        std::vector<Event>& events) {
  auto make = [&](const PairState& p, bool enter) {
    Event e;
    e.kind = trigger ? (enter ? Event::Kind::TriggerEnter : Event::Kind::TriggerExit)
                     : (enter ? Event::Kind::CollisionEnter : Event::Kind::CollisionExit);
    e.a = Ref<Collider>(p.a->owner);
    e.b = Ref<Collider>(p.b->owner);
    // Only a new solid contact carries points and velocities; trigger and exit notices name just
    // the two colliders.
    if (!trigger && enter && p.manifold) {
      const auto* m = static_cast<const btPersistentManifold*>(p.manifold);
      // Bullet's normal points towards body 0, so its sign for `a` depends on which body `a`
      // belongs to.
      const bool aIsBody0 =
          colliderOf(m->getBody0(), m->getNumContacts() ? m->getContactPoint(0).m_index0 : -1) == p.a;
      int n = 0;
      for (int i = 0; i < m->getNumContacts() && n < 4; ++i) {
        const btManifoldPoint& pt = m->getContactPoint(i);
        if (pt.getDistance() > kContactOffset) continue;
        // The two surfaces rarely meet exactly, so the point halfway between them is reported to
        // both sides.
        const Vec3 at = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        const Vec3 normalOnBody1 = fromBt(pt.m_normalWorldOnB);  // points from body 1 towards body 0
        const Vec3 towardsA = aIsBody0 ? normalOnBody1 : -normalOnBody1;
        e.forA.contacts[n] = {at, towardsA, pt.getDistance()};
        e.forB.contacts[n] = {at, -towardsA, pt.getDistance()};
        ++n;
      }
      e.forA.contactCount = e.forB.contactCount = n;
      // With no touching point, body 0's position stands in as the place to measure velocity.
      const Vec3 at = n ? e.forA.contacts[0].point : fromBt(m->getBody0()->getWorldTransform().getOrigin());
      // Each side sees how the other moves relative to itself: if `a` rests and `b` falls at 3,
      // `a` gets (0, -3, 0) and `b` gets (0, 3, 0).
      e.forA.relativeVelocity = velocityOf(p.b->owner, at) - velocityOf(p.a->owner, at);
      e.forB.relativeVelocity = -e.forA.relativeVelocity;
    }
    events.push_back(std::move(e));
  };
  std::size_t i = 0, j = 0;
  while (i < previous.size() || j < current.size()) {
    if (j == current.size() || (i < previous.size() && previous[i].key < current[j].key)) {
      make(previous[i++], false);
    } else if (i == previous.size() || current[j].key < previous[i].key) {
      make(current[j++], true);
    } else {
      ++i;
      ++j;
    }
  }
  for (PairState& p : current) p.manifold = nullptr;  // valid during this step only
  previous.swap(current);
}

// Ends every pair of one collider and queues the exit notices for `dispatch`. The lists hold plain
// pointers to records, so no pair may stay in them once its record is gone.
void PhysicsScene::endPairsOf(ColliderRecord& c) {
  auto end = [&](std::vector<PairState>& list, Event::Kind kind) {
    // The test also queues the notice. That works because `std::erase_if` asks once per element,
    // so each pair gets one exit.
    std::erase_if(list, [&](const PairState& p) {
      if (p.a != &c && p.b != &c) return false;
      Event e;
      e.kind = kind;
      e.a = Ref<Collider>(p.a->owner);
      e.b = Ref<Collider>(p.b->owner);
      pending_.push_back(std::move(e));
      return true;
    });
  };
  end(triggers_, Event::Kind::TriggerExit);
  end(contacts_, Event::Kind::CollisionExit);
}

// Does the same for every pair with a destroyed side; erasing the pair keeps the next `diff` from
// reporting its exit a second time.
void PhysicsScene::endDepartedPairs() {
  auto end = [&](std::vector<PairState>& list, Event::Kind kind) {
    std::erase_if(list, [&](const PairState& p) {
      if (!departed(p.a) && !departed(p.b)) return false;
      Event e;
      e.kind = kind;
      e.a = Ref<Collider>(p.a->owner);
      e.b = Ref<Collider>(p.b->owner);
      pending_.push_back(std::move(e));
      return true;
    });
  };
  end(triggers_, Event::Kind::TriggerExit);
  end(contacts_, Event::Kind::CollisionExit);
}

namespace {

// The objects that hear about a collider's contacts: its own, and its body's when the body sits
// further up the tree.
template <typename F>
void notifySide(Collider& self, const char* hook, F&& call) {
  Object& own = self.object();
  RigidBody* rb = self.attachedRigidBody();
  Object* bodyObject = rb ? &rb->object() : nullptr;
  // A body on the collider's own object must not be told twice. The reference is taken before the
  // first call, since a handler there may destroy the body's object; `get` then gives null.
  ObjectRef second = bodyObject && bodyObject != &own ? ObjectRef(bodyObject) : ObjectRef();
  notifyComponents(own, hook, call);
  if (Object* o = second.get()) notifyComponents(*o, hook, call);
}

}  // namespace

void PhysicsScene::dispatch() {
  if (dispatching_) return;  // a handler's change is delivered by the running round
  dispatching_ = true;
  using Kind = Event::Kind;
  // Notices raised by handlers go out in a further round. The cap of 16 keeps handlers that answer
  // each other from holding up the frame forever.
  for (int round = 0; round < 16 && !pending_.empty(); ++round) {
    // The batch is moved out first because handlers may add to `pending_` while it is being
    // walked.
    std::vector<Event> events = std::move(pending_);
    pending_.clear();
    for (Event& e : events) {
      // Both sides are looked up afresh before each call: a handler may have removed either.
      for (int side = 0; side < 2; ++side) {
        Collider* self = side == 0 ? e.a.get() : e.b.get();
        Collider* other = side == 0 ? e.b.get() : e.a.get();
        // A notice needs both colliders, so once either is gone the remaining side is skipped too.
        if (!self || !other) break;
        switch (e.kind) {
          case Kind::TriggerEnter:
            notifySide(*self, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(*other); });
            break;
          case Kind::TriggerExit:
            notifySide(*self, "onTriggerExit", [&](Component& c) { c.onTriggerExit(*other); });
            break;
          case Kind::CollisionEnter:
          case Kind::CollisionExit: {
            // Each side gets its own copy, with normals and velocity from its point of view.
            Collision seen = side == 0 ? e.forA : e.forB;
            seen.collider = other;
            seen.rigidBody = other->attachedRigidBody();
            if (e.kind == Kind::CollisionEnter)
              notifySide(*self, "onCollisionEnter", [&](Component& c) { c.onCollisionEnter(seen); });
            else
              notifySide(*self, "onCollisionExit", [&](Component& c) { c.onCollisionExit(seen); });
            break;
          }
        }
      }
    }
    // Whatever the handlers destroyed leaves now, while it is still there to be named.
    endDepartedPairs();
  }
  // What is left stays in `pending_` and goes out with the next dispatch.
  if (!pending_.empty()) {
    Log::warning("Physics: contact handlers kept raising notices; {} left for the next step",
                 pending_.size());
  }
  dispatching_ = false;
}

}  // namespace engine::detail
