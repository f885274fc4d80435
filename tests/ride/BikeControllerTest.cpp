/*
 * Rides a bicycle through a small simulated scene and checks its speed, steering, pick-ups and
 * crash. Each test starts the ride with begin(), sets fields or switches throttle and brake, and
 * lets time pass with frames() or seconds() before it reads the result. The nitrous level, coin
 * count and speed factor are static members, shared by whatever ride is running, so tests set and
 * read them without an object. Events are observed through subscriptions held in local variables.
 */
#include <gtest/gtest.h>

#include "core/StoreKeys.h"
#include "ride/BIKECamera.h"
#include "tests/ride/RideFixture.h"

namespace {

using ride::test::RideFixture;

class Bike : public RideFixture {
 protected:
  // A trigger volume of the given name and tag, centred `ahead` metres in front of the bicycle.
  engine::Object& volume(const std::string& name, const std::string& tag, float ahead) {
    // The box is 1 m deep, so a volume centred at 8 m has its near face at 7.5 m. Being a trigger,
    // it reports the touch without blocking the bicycle.
    auto& v = e.world().createObject(name);
    v.setTag(tag);
    auto* box = v.addComponent<engine::BoxCollider>();
    box->setSize({4.0f, 4.0f, 1.0f});
    box->setIsTrigger(true);
    v.transform().setPosition({0.0f, 0.0f, ahead});
    return v;
  }
};

TEST_F(Bike, ThrottleTopSpeedsAndTheCruiseFloor) {
  auto& cam = e.world().createObject("MainCamera");
  cam.setTag("MainCamera");
  auto* follow = cam.addComponent<ride::BIKECamera>();
  begin();
  frames(2);
  ASSERT_FLOAT_EQ(bike().carSpeed, 2.1f) << "a running ride starts at the cruise floor";
  bike().accelerationSpeed = 3.0f;
  bike().RaceController(true);
  seconds(1.0f);
  EXPECT_NEAR(bike().carSpeed, 2.1f + 3.0f, 0.1f) << "from the floor, 3 per second";
  // Three seconds of throttle would give 2.1 + 9 = 11.1, so reading exactly 7.5 shows the cap at
  // work.
  seconds(2.0f);
  EXPECT_FLOAT_EQ(bike().carSpeed, 7.5f);
  follow->isInnerCamera = true;  // the handlebar view caps lower on the next throttle frame
  frames(1);
  EXPECT_FLOAT_EQ(bike().carSpeed, 7.0f);
  follow->isInnerCamera = false;

  bike().RaceController(false);
  seconds(1.0f);
  EXPECT_NEAR(bike().carSpeed, 6.0f, 0.05f) << "coasting loses 1 per second";
  // Ten more seconds of coasting would take 6.0 down to -4.0; the floor holds it at 2.1.
  seconds(10.0f);
  EXPECT_FLOAT_EQ(bike().carSpeed, 2.1f);
  bike().BreakController(true);
  frames(1);
  EXPECT_LT(bike().carSpeed, 2.1f) << "the brake dips below the floor for one frame";
  bike().BreakController(false);
  frames(1);
  EXPECT_FLOAT_EQ(bike().carSpeed, 2.1f);

  bike().isGameStart = false;
  frames(1);
  EXPECT_FLOAT_EQ(bike().carSpeed, 0.0f) << "before the ride runs the bicycle stands";
}

TEST_F(Bike, TiltSteersSidewaysWithinTheLimitsAtRoadHeight) {
  begin();
  e.input().setAcceleration({0.6f, 0.0f, -1.0f});
  frames(2);
  const float vx =
      e.system<engine::PhysicsWorld>() ? bike().object().getComponent<engine::RigidBody>()->velocity().x : 0;
  EXPECT_NEAR(vx, 4.0f * (0.6f + 0.4f * kFrame / 6.0f), 1e-3f);
  // At about 4 x 0.6 = 2.4 sideways, five seconds would carry the bicycle some 12 m off, so ending
  // between 5.5 and 6 means the limit stopped it.
  seconds(5.0f);
  const engine::Vec3 p = bike().transform().position();
  EXPECT_LE(p.x, 6.0f + 1e-3f);
  EXPECT_GT(p.x, 5.5f);
  EXPECT_FLOAT_EQ(p.y, 0.0f);
}

TEST_F(Bike, PickUpsFeedNitrousCoinsAndTheMagnet) {
  store.setInt(core::StoreKeys::MagnetCount, 2);
  begin();
  // The volumes stand 5 m apart so that they are met one after another: the check after 0.6 s
  // falls behind the coin and before the rest.
  auto& coin = volume("coin", "coin", 3.0f);
  coin.addComponent<ride::coinControl>();
  volume("Magnet pickup", "Untagged", 8.0f);
  volume("InstantNitrous can", "Untagged", 13.0f);
  volume("close call", "Untagged", 18.0f);
  // -1 means the event has not come; the checks for at least 0 guard the subtraction of the two
  // times.
  float magnetOnAt = -1, magnetOffAt = -1;
  engine::Subscription<> on(ride::playerBIKEControl::switchOnMagnetPower,
                            [&] { magnetOnAt = e.time().time; });
  engine::Subscription<> off(ride::playerBIKEControl::switchOFFMagnetPower,
                             [&] { magnetOffAt = e.time().time; });
  ride::NitrousIndicator::NitrousCount = 0.0f;
  bike().carSpeed = 7.5f;
  bike().accelerationSpeed = 0.0f;
  bike().RaceController(true);

  seconds(0.6f);
  EXPECT_EQ(ride::GamePlayController::collectedCoinsCounts, 1);
  EXPECT_NEAR(ride::NitrousIndicator::NitrousCount, 30.0f, 0.5f) << "a coin adds 30 on touch";
  seconds(3.0f);
  EXPECT_NEAR(ride::NitrousIndicator::NitrousCount, 30.0f + 0.3f + 30.0f + 60.0f + 30.0f, 0.5f);
  ASSERT_GE(magnetOnAt, 0.0f);
  seconds(5.0f);
  ASSERT_GE(magnetOffAt, 0.0f);
  EXPECT_NEAR(magnetOffAt - magnetOnAt, 3.0f + 2.0f, 0.05f) << "3 s plus one per magnet upgrade";
  EXPECT_EQ(e.world().find("Magnet pickup"), nullptr) << "picked up";
}

TEST_F(Bike, CrashStopsFallsAndTellsTheRide) {
  for (bool underNitrous : {false, true}) {
    struct {
      bool underNitrous;
    } c{underNitrous};
    SCOPED_TRACE(c.underNitrous);
    // Both cases share one engine, so the first scene is cleared by hand, while the templates stay
    // for the next ride.
    for (engine::Object* o : e.world().roots())
      if (o->name() != "Templates") e.world().destroy(*o);
    frames(1);
    begin();
    auto& anchor = e.world().createObject("BackAnchor", &bike().transform());
    bike().backAnchor = anchor;
    auto& car = e.world().createObject("car");
    car.setTag("trafficCar");
    car.addComponent<engine::BoxCollider>()->setSize({3.0f, 2.0f, 3.0f});
    auto* traffic = car.addComponent<ride::trafficCar>();
    traffic->speed = 0.5f;
    car.transform().setPosition({0.0f, 0.0f, 6.0f});
    int ended = 0;
    engine::Subscription<> sub(ride::playerBIKEControl::gameEnded, [&] { ++ended; });
    if (c.underNitrous) ride::playerBIKEControl::isDoubleSpeed = 1.8f;
    bike().carSpeed = 7.5f;
    bike().RaceController(true);
    // At most 200 frames, so a bicycle that never hits the car fails the check on ended instead of
    // hanging the test.
    for (int i = 0; i < 200 && !ended; ++i) {
      // Set again before each frame, so the factor is 1.8 in whichever frame the crash comes.
      if (c.underNitrous) ride::playerBIKEControl::isDoubleSpeed = 1.8f;
      frames(1);
    }
    ASSERT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(traffic->speed, 0.0f) << "the car got StopCar";
    EXPECT_FLOAT_EQ(bike().carSpeed, 0.0f);
    EXPECT_FLOAT_EQ(ride::playerBIKEControl::isDoubleSpeed, 1.0f);
    seconds(0.25f);
    // The anchor is a child of the bicycle, so its up vector shows the lean: below 0 is more than
    // 90 degrees over, and between 0 and 0.8 is a fall of roughly 37 to 90 degrees.
    const float upY = anchor.transform().up().y;
    if (c.underNitrous) {
      EXPECT_LT(upY, 0.0f) << "a crash under nitrous flips the bicycle over first";
    } else {
      EXPECT_TRUE(upY > 0.0f && upY < 0.8f) << "without nitrous it only falls sideways: " << upY;
    }
    seconds(2.0f);
    EXPECT_EQ(ended, 1) << "one crash only";
  }
}

}  // namespace
