#pragma once
// A small headless ride: a ride controller with one or more traffic templates, lanes and coin
// groups, a bicycle template with a body, a "Player" collider and the bicycle controller, the
// HUD and the nitrous indicator, a memory settings store, physics and tweens. Tests change the
// configuration before calling begin().

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassWideState.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/SettingsService.h"
#include "engine/tween/Tweener.h"
#include "ride/GamePlayController.h"
#include "ride/NitrousIndicator.h"
#include "ride/UIControl.h"
#include "ride/coinControl.h"
#include "ride/playerBIKEControl.h"
#include "ride/trafficCar.h"
#include "sound/GamePlaySoundController.h"

namespace ride::test {

class RideFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 50.0f;  // one physics step per frame

  engine::Engine e{{.seed = 11}};
  engine::SettingsStore& store;
  engine::Object& templates;
  ride::GamePlayController* ride = nullptr;

  RideFixture()
      : store(e.addSystem(std::make_unique<engine::SettingsService>(engine::SettingsStore())).store()),
        templates(e.world().createObject("Templates")) {
    e.addSystem(std::make_unique<engine::PhysicsWorld>(engine::PhysicsSettings{.gravity = {0, 0, 0}}));
    engine::Tweener::install(e);
    templates.setActive(false);
    // Each ride starts from the class-wide state a fresh run has.
    engine::ClassWideState::resetAll();
  }

  engine::Object& addTemplate(const std::string& name, const std::string& tag) {
    auto& o = e.world().createObject(name, &templates.transform());
    o.setTag(tag);
    return o;
  }

  engine::Object& trafficTemplate(const std::string& name, float speed = 5.0f) {
    auto& car = addTemplate(name, "trafficCar");
    car.addComponent<engine::BoxCollider>()->setSize({2.0f, 1.5f, 4.0f});
    car.addComponent<ride::trafficCar>()->speed = speed;
    return car;
  }

  engine::Object& coinGroupTemplate(const std::string& name) {
    auto& group = addTemplate(name, "Untagged");
    auto& coin = e.world().createObject("coin", &group.transform());
    coin.setTag("coin");
    auto* box = coin.addComponent<engine::BoxCollider>();
    box->setSize(engine::Vec3(1.0f));
    box->setIsTrigger(true);
    coin.addComponent<ride::coinControl>();
    return group;
  }

  engine::Object& bicycleTemplate() {
    auto& bike = addTemplate("bicycle", "Player");
    auto* body = bike.addComponent<engine::RigidBody>();
    body->setUseGravity(false);
    body->setFreezeRotation(true);
    bike.addComponent<engine::BoxCollider>()->setSize({0.6f, 1.6f, 1.8f});
    auto* control = bike.addComponent<ride::playerBIKEControl>();
    control->accelerationSpeed = 2.0f;
    control->deaccelerationSpeed = -1.0f;
    control->limits = {-6.0f, 6.0f};
    return bike;
  }

  // The ride scene: controller, HUD, nitrous gauge and a sound object named "Canvas".
  void begin() {
    auto& canvas = e.world().createObject("Canvas");
    canvas.addComponent<sound::GamePlaySoundController>();
    canvas.addComponent<ride::UIControl>();
    canvas.addComponent<ride::NitrousIndicator>();
    auto& scenario = e.world().createObject("gameScenario");
    ride = scenario.addComponent<ride::GamePlayController>();
    if (ride->playerBIKEs.empty()) ride->playerBIKEs = {bicycleTemplate().ref()};
    configure(*ride);
    frames(1);
  }

  virtual void configure(ride::GamePlayController&) {}

  void frames(int n) {
    for (int i = 0; i < n; ++i) e.frame(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  ride::playerBIKEControl& bike() { return *ride->playerBikeScript; }
  int countNamed(const std::string& name) {
    int n = 0;
    for (engine::Object* o : e.world().roots())
      if (o->name() == name && o->activeInHierarchy()) ++n;
    return n;
  }
};

}  // namespace ride::test
