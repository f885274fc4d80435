/*
 * Calls component operations by name, first as messages sent to objects and then through bindings
 * that store a target, a name and an argument. Both depend on the names a component registers in
 * its reflect function. A message that nobody handles is silent, whereas a binding that cannot be
 * carried out logs an error and returns false.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

struct Car : engine::Component {
  int stops = 0;
  float lastSpeed = 0;
  void StopCar() { ++stops; }
  void SetSpeed(float s) { lastSpeed = s; }
  static void reflect(engine::Reflector<Car>& r) {
    // The strings are the names callers use; a method left out of this list could not be reached
    // by message.
    r.field("stops", &Car::stops).operation("StopCar", &Car::StopCar).operation("SetSpeed", &Car::SetSpeed);
  }
};

TEST(Messages, ReachEveryReceiverAndMissingOnesAreSilent) {
  engine::Engine e;
  engine::LogCapture log;
  auto& traffic = e.world().createObject("traffic");
  auto* lead = traffic.addComponent<Car>();
  auto& trailer = e.world().createObject("trailer", &traffic.transform());
  auto* follower = trailer.addComponent<Car>();
  auto& hidden = e.world().createObject("hidden", &traffic.transform());
  auto* parked = hidden.addComponent<Car>();
  // Deactivated only after its component is in place, so the broadcast has a receiver that it must
  // pass over.
  hidden.setActive(false);

  traffic.sendMessage("StopCar");
  EXPECT_EQ(lead->stops, 1);
  EXPECT_EQ(follower->stops, 0) << "a plain message stays on its object";

  traffic.broadcastMessage("StopCar");
  EXPECT_EQ(lead->stops, 2);
  EXPECT_EQ(follower->stops, 1);
  EXPECT_EQ(parked->stops, 0) << "inactive objects get no messages";

  traffic.sendMessage("SetSpeed", 12.5f);
  EXPECT_FLOAT_EQ(lead->lastSpeed, 12.5f);
  traffic.sendMessage("SetSpeed", 3);  // an integer argument converts
  EXPECT_FLOAT_EQ(lead->lastSpeed, 3.0f);

  traffic.sendMessage("NobodyHasThis");
  e.world().createObject("plain").sendMessage("StopCar");
  // Neither the unknown name nor the object without a receiver may log an error.
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST(Messages, AnArgumentOfTheWrongKindIsLoggedNotCalled) {
  engine::Engine e;
  engine::LogCapture log;
  auto* car = e.world().createObject("car").addComponent<Car>();
  car->object().sendMessage("SetSpeed", std::string("fast"));
  // The speed keeps its initial 0, which shows that the mismatched call never reached the method.
  EXPECT_FLOAT_EQ(car->lastSpeed, 0.0f);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Car.SetSpeed"));
}

}  // namespace

#include "engine/core/OperationBinding.h"

namespace {

TEST(Bindings, CallTheOperationOnTheTargetAndLogWhatIsMissing) {
  engine::Engine e;
  engine::LogCapture log;
  auto& menu = e.world().createObject("menu");
  auto* car = menu.addComponent<Car>();
  // The binding refers to its object without keeping it alive, so the same binding can be tried
  // again after the object is destroyed.
  engine::OperationBinding click{menu.ref(), "SetSpeed", 4.0f};
  EXPECT_TRUE(click.invoke());
  EXPECT_FLOAT_EQ(car->lastSpeed, 4.0f);

  EXPECT_FALSE((engine::OperationBinding{menu.ref(), "Fly", {}}.invoke()));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"menu\" has no operation \"Fly\""));
  e.world().destroy(menu);
  e.frame(0.02f);
  // The frame before this carried out the destroy, so the target reference is now empty and the
  // failure is logged.
  EXPECT_FALSE(click.invoke());
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no target object"));
}

}  // namespace

namespace {

struct MapView : engine::Component {
  engine::Object* shown = nullptr;
  void NavigationSystem(engine::Object* toggleObject) { shown = toggleObject; }
  static void reflect(engine::Reflector<MapView>& r) {
    r.operation("NavigationSystem", &MapView::NavigationSystem);
  }
};

TEST(Bindings, CanHandAnObjectToTheOperation) {
  engine::Engine e;
  auto& toggle = e.world().createObject("mapToggle");
  auto& ride = e.world().createObject("gameScenario");
  auto* view = ride.addComponent<MapView>();
  // The stored argument is an object reference, while the operation takes a plain pointer; the
  // binding has to turn one into the other.
  EXPECT_TRUE((engine::OperationBinding{ride.ref(), "NavigationSystem", toggle.ref()}.invoke()));
  EXPECT_EQ(view->shown, &toggle);
}

}  // namespace
