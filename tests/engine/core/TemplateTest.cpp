#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Euler.h"

namespace {

struct Wheel : engine::Component {
  float radius = 0.3f;
};

struct Bike : engine::Component {
  engine::Ref<Wheel> front;        // inside the template
  engine::ObjectRef handlebar;     // inside the template
  engine::ObjectRef road;          // outside: stays
  std::vector<engine::ObjectRef> lamps;
  int awakeSawLamps = -1;
  void awake() override { awakeSawLamps = static_cast<int>(lamps.size()); }
  static void reflect(engine::Reflector<Bike>& r) {
    r.field("front", &Bike::front).field("handlebar", &Bike::handlebar).field("road", &Bike::road)
        .field("lamps", &Bike::lamps);
  }
};

TEST(Templates, CopiesRemapInnerReferencesAndKeepOuterOnes) {
  engine::Engine e;
  auto& road = e.world().createObject("road");
  auto& templates = e.world().createObject("templates");
  templates.setActive(false);  // a template lives asleep in the scene
  auto& bike = e.world().createObject("bike", &templates.transform());
  auto& wheel = e.world().createObject("wheel", &bike.transform());
  auto& bar = e.world().createObject("handlebar", &bike.transform());
  auto* w = wheel.addComponent<Wheel>();
  w->radius = 0.35f;
  auto* b = bike.addComponent<Bike>();
  b->front = w;
  b->handlebar = bar;
  b->road = road;
  b->lamps = {bar.ref(), road.ref()};
  bike.setTag("Player");

  engine::Object* copy = e.world().instantiate(bike, {0, 0, 10}, engine::quatFromEuler(0, 90, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "bike(Clone)");
  EXPECT_EQ(copy->tag(), "Player");
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_NEAR(copy->transform().position().z, 10.0f, 1e-5f);

  auto* cb = copy->getComponent<Bike>();
  ASSERT_NE(cb, nullptr);
  ASSERT_TRUE(cb->front);
  EXPECT_NE(cb->front.get(), w);
  EXPECT_EQ(&cb->front->object(), &copy->transform().child(0)->object());
  EXPECT_FLOAT_EQ(cb->front->radius, 0.35f);
  EXPECT_EQ(cb->handlebar.get(), &copy->transform().child(1)->object());
  EXPECT_EQ(cb->road.get(), &road);
  EXPECT_EQ(cb->lamps.at(0).get(), cb->handlebar.get());
  EXPECT_EQ(cb->lamps.at(1).get(), &road);
  EXPECT_EQ(cb->awakeSawLamps, 2) << "a copy wakes after its fields are in place";

  // The template itself is untouched.
  EXPECT_EQ(b->front.get(), w);
  EXPECT_EQ(b->awakeSawLamps, -1) << "the asleep template never woke";
}

}  // namespace
