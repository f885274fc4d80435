/*
 * Gives physics tests an engine whose time advances only when they ask, helpers that build simple
 * objects, and a component that records physics notices. A test places objects with make, box or
 * road, steps with run or runSeconds, then reads the world or the journal its Listeners share.
 */
#pragma once
// A headless engine with a physics world, stepped one fixed step per frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine::test {

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : physics(engine.addSystem(std::make_unique<engine::PhysicsWorld>())) {}

  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(engine::Time::kFixedStep);
  }
  // Adding one half before the cast rounds to the nearest frame count. With a step of 0.02 s, a
  // quotient of 149.99 would otherwise be cut to 149 frames instead of 150.
  void runSeconds(float seconds) { run(static_cast<int>(seconds / engine::Time::kFixedStep + 0.5f)); }

  engine::Object& make(const std::string& name, const engine::Vec3& at = engine::Vec3(0.0f)) {
    engine::Object& o = engine.world().createObject(name);
    o.transform().setPosition(at);
    return o;
  }
  engine::Object& box(const std::string& name, const engine::Vec3& at, const engine::Vec3& size, bool body,
                      bool trigger = false) {
    engine::Object& o = make(name, at);
    auto* c = o.addComponent<engine::BoxCollider>();
    c->setSize(size);
    c->setIsTrigger(trigger);
    if (body) o.addComponent<engine::RigidBody>();
    return o;
  }
  engine::Object& road() {
    engine::Object& o = make("road");
    o.addComponent<engine::PlaneCollider>();
    return o;
  }

  // Must stay declared before physics: members are initialised in this order, and physics refers
  // to the system added to this engine.
  engine::Engine engine;
  engine::PhysicsWorld& physics;
};

// Writes every physics notice it gets: "enter:<other object>", "exit:...", "hit:...", "part:...",
// "invisible"; an optional action runs on the first enter.
class Listener : public engine::Component {
 public:
  Listener() = default;
  explicit Listener(std::vector<std::string>* journal) : journal_(journal) {}
  void onTriggerEnter(engine::Collider& other) override {
    // Noted before the action runs, so the line is in the journal even if the action destroys
    // something.
    note("enter:" + other.object().name());
    runOnce(other.object());
  }
  void onTriggerExit(engine::Collider& other) override { note("exit:" + other.object().name()); }
  void onCollisionEnter(const engine::Collision& c) override {
    note("hit:" + c.object().name());
    lastContactCount = c.contactCount;
    runOnce(c.object());
  }
  void onCollisionExit(const engine::Collision& c) override { note("part:" + c.object().name()); }
  void onBecameInvisible() override { note("invisible"); }

  std::function<void(engine::Object& self, engine::Object& other)> onFirstEnter;
  // Stays at -1 until the first collision, which tells "never hit" from a hit with no contacts.
  int lastContactCount = -1;

 private:
  void note(const std::string& what) {
    if (journal_) journal_->push_back(object().name() + " " + what);
  }
  void runOnce(engine::Object& other) {
    if (!onFirstEnter) return;
    // The action is moved out and the member cleared before the call, so an enter that arrives
    // while it runs cannot start it again. The explicit null is needed because a moved-from
    // std::function has an unspecified state.
    auto f = std::move(onFirstEnter);
    onFirstEnter = nullptr;
    f(object(), other);
  }
  // Not owned, and several listeners may share one journal to keep a common order of events. When
  // null, notices are dropped.
  std::vector<std::string>* journal_ = nullptr;
};

}  // namespace engine::test
