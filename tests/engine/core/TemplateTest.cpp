/*
 * Copies object trees and checks what the copies contain. Components list their fields in reflect,
 * and a copy starts from a default-constructed component into which those fields are assigned.
 * References to objects inside the copied tree are redirected to their counterparts, while
 * references to outside objects stay. Fields that are not reflected start afresh, and
 * subscriptions come out inactive so that a copy subscribes for itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/math/Euler.h"

namespace {

struct Wheel : engine::Component {
  float radius = 0.3f;
  static void reflect(engine::Reflector<Wheel>& r) { r.field("radius", &Wheel::radius); }
};

struct Bike : engine::Component {
  engine::Ref<Wheel> front;     // inside the template
  engine::ObjectRef handlebar;  // inside the template
  engine::ObjectRef road;       // outside: stays
  std::vector<engine::ObjectRef> lamps;
  // Stays at -1 until awake runs, which tells a component that never woke from one that woke with
  // no lamps.
  int awakeSawLamps = -1;
  void awake() override { awakeSawLamps = static_cast<int>(lamps.size()); }
  static void reflect(engine::Reflector<Bike>& r) {
    r.field("front", &Bike::front)
        .field("handlebar", &Bike::handlebar)
        .field("road", &Bike::road)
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
  // One inner and one outer reference in the same list, so redirecting has to be decided element
  // by element.
  b->lamps = {bar.ref(), road.ref()};
  bike.setTag("Player");

  engine::Object* copy = e.world().instantiate(bike, {0, 0, 10}, engine::quatFromEuler(0, 90, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "bike(Clone)");
  EXPECT_EQ(copy->tag(), "Player");
  // The template's parent is inactive, so an active copy shows that it was not placed under that
  // parent.
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_NEAR(copy->transform().position().z, 10.0f, 1e-5f);

  auto* cb = copy->getComponent<Bike>();
  ASSERT_NE(cb, nullptr);
  ASSERT_TRUE(cb->front);
  EXPECT_NE(cb->front.get(), w);
  // Children keep their order in the copy: wheel is child 0 and handlebar is child 1.
  EXPECT_EQ(&cb->front->object(), &copy->transform().child(0)->object());
  EXPECT_FLOAT_EQ(cb->front->radius, 0.35f);
  EXPECT_EQ(cb->handlebar.get(), &copy->transform().child(1)->object());
  EXPECT_EQ(cb->road.get(), &road);
  EXPECT_EQ(cb->lamps.at(0).get(), cb->handlebar.get());
  EXPECT_EQ(cb->lamps.at(1).get(), &road);
  // The value would be 0 if awake ran before the list was assigned.
  EXPECT_EQ(cb->awakeSawLamps, 2) << "a copy wakes after its fields are in place";

  // The template itself is untouched.
  EXPECT_EQ(b->front.get(), w);
  EXPECT_EQ(b->awakeSawLamps, -1) << "the asleep template never woke";
}

// A copy is made from the reflected fields alone: what a component reflects is its configuration,
// what it leaves out is state of the running original.
struct Lamp : engine::Component {
  float brightness = 1.0f;  // reflected
  int flickers = 0;         // runtime state: not reflected
  static void reflect(engine::Reflector<Lamp>& r) { r.field("brightness", &Lamp::brightness); }
};
struct Headlamp : Lamp {
  float beam = 10.0f;  // metres
  // The base call brings in brightness; without it, a copied headlamp would take only its beam.
  static void reflect(engine::Reflector<Headlamp>& r) { r.base<Lamp>().field("beam", &Headlamp::beam); }
};
struct Taillamp : Lamp {};  // no reflect of its own: its base's fields are its fields

struct NeedsAnArgument : engine::Component {
  // Declaring this constructor removes the default one, which is what makes the type unfit for
  // template copies.
  explicit NeedsAnArgument(int) {}
};
static_assert(engine::TemplateCopyable<Lamp>);
static_assert(!engine::TemplateCopyable<NeedsAnArgument>,
              "a template copy starts from a default-constructed component");
static_assert(engine::CopyableField<engine::Ref<Lamp>>);
static_assert(!engine::CopyableField<std::unique_ptr<int>>, "a reflected field is copied by assignment");

TEST(Templates, ACopyTakesExactlyTheReflectedFields) {
  engine::Engine e;
  auto& lamps = e.world().createObject("lamps");
  auto* plain = lamps.addComponent<Lamp>();
  auto* head = lamps.addComponent<Headlamp>();
  auto* tail = lamps.addComponent<Taillamp>();
  // Both values differ from their defaults, so a field that was wrongly skipped or wrongly copied
  // shows up below.
  for (Lamp* l : {plain, static_cast<Lamp*>(head), static_cast<Lamp*>(tail)}) {
    l->brightness = 0.25f;
    l->flickers = 3;
  }
  head->beam = 40.0f;
  tail->setEnabled(false);

  engine::Object* copy = e.world().instantiate(lamps);
  ASSERT_NE(copy, nullptr);
  struct Case {
    const char* type;
    Lamp* copied;
  } cases[] = {{"Lamp", copy->getComponent<Lamp>()},
               {"Headlamp", copy->getComponent<Headlamp>()},
               {"Taillamp", copy->getComponent<Taillamp>()}};
  for (const Case& c : cases) {
    ASSERT_NE(c.copied, nullptr) << c.type;
    EXPECT_FLOAT_EQ(c.copied->brightness, 0.25f)
        << c.type << ": a reflected field (of the base too) is copied";
    EXPECT_EQ(c.copied->flickers, 0) << c.type << ": a field left out of the reflection starts afresh";
  }
  EXPECT_FLOAT_EQ(copy->getComponent<Headlamp>()->beam, 40.0f);
  // The enabled flag is not among the reflected fields, so it has to be carried over separately.
  EXPECT_FALSE(copy->getComponent<Taillamp>()->enabled())
      << "a disabled component stays disabled in its copy";
  EXPECT_TRUE(copy->getComponent<Lamp>()->enabled());
}

// Listens to a class-wide event while enabled; its subscription is a member, as the game's
// components hold theirs.
struct Horn : engine::Component {
  static inline engine::Event<> honked;
  int heard = 0;
  engine::Subscription<> onHonk;
  void onEnable() override {
    // The handler captures this, so a subscription copied as it stands would count honks on the
    // original instead of the copy.
    onHonk = {honked, [this] { ++heard; }};
  }
  void onDisable() override { onHonk.reset(); }
};

TEST(Templates, ASubscriptionComesOutEmptyInACopy) {
  engine::Engine e;
  auto& car = e.world().createObject("car");
  auto* horn = car.addComponent<Horn>();
  ASSERT_TRUE(horn->onHonk.active());
  auto* copied = e.world().instantiate(car)->getComponent<Horn>();
  ASSERT_NE(copied, nullptr);
  // One subscription belongs to the original and one to the copy.
  EXPECT_EQ(Horn::honked.size(), 2u) << "the copy subscribed for itself when it was enabled, once";
  Horn::honked.raise();
  EXPECT_EQ(horn->heard, 1);
  // One honk each: a shared handler would have left the copy at 0 and the original at 2.
  EXPECT_EQ(copied->heard, 1);

  // Copying a subscription by value gives an inactive one; assigning a copy drops the target's.
  engine::Subscription<> byValue(horn->onHonk);
  EXPECT_FALSE(byValue.active());
  // Assignment ends the copy's own subscription without taking over the original's, so the count
  // falls from 2 to 1.
  copied->onHonk = horn->onHonk;
  EXPECT_FALSE(copied->onHonk.active());
  EXPECT_EQ(Horn::honked.size(), 1u);
  e.world().destroy(car);
  e.frame(0.02f);
  // The copied object still exists, but its subscription was already dropped above, so nothing is
  // left on the event.
  EXPECT_EQ(Horn::honked.size(), 0u) << "the original's subscription ended with it";
}

}  // namespace
