/*
 * Checks the rules of a ride for vehicles, close calls, coins, nitrous, road blocks and the coin
 * wallet. The ride tests call begin() first, because it makes the HUD and the nitrous gauge that
 * they reach through static pointers; the wallet test needs only a world and the store. Some steps
 * run whole frames, while others call a trigger handler or update() directly, so that a single
 * step can be measured. Values such as the speed factor and the nitrous level are static and carry
 * over between the steps of a test.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/StoreKeys.h"
#include "core/TotalCoins.h"
#include "ride/CloseCall.h"
#include "ride/JustOneHeavyVechileOnScene.h"
#include "ride/RoadGenerator.h"
#include "tests/ride/RideFixture.h"

namespace {

using ride::test::RideFixture;

class Traffic : public RideFixture {};

TEST_F(Traffic, OverlappingVehiclesBothGo) {
  begin();
  // Both boxes are 2 wide and 4 long, so centres 0.5 apart in x and 1 apart in z overlap by 1.5
  // and 3.
  engine::Object& a = *e.world().instantiate(trafficTemplate("car"), {0, 0, 50}, engine::identityRotation());
  engine::Object& b =
      *e.world().instantiate(trafficTemplate("van"), {0.5f, 0, 51}, engine::identityRotation());
  // The vehicles are expected to be gone after the frames, so the checks go through ObjectRef and
  // never touch a or b again.
  engine::ObjectRef ra(a), rb(b);
  frames(3);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
}

TEST_F(Traffic, OneHeavyVehicleAtATimeAndTheSlotFreesWhenItGoes) {
  begin();
  auto& truck = trafficTemplate("truck");
  truck.addComponent<ride::JustOneHeavyVechileOnScene>();
  // The trucks stand 8 apart in x and 100 in z, so the second cannot go because of an overlap;
  // only the taken slot explains it.
  engine::ObjectRef first(e.world().instantiate(truck, {-4, 0, 100}, engine::identityRotation()));
  engine::ObjectRef second(e.world().instantiate(truck, {4, 0, 200}, engine::identityRotation()));
  frames(2);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second) << "a heavy vehicle placed while another is on the road goes at once";
  EXPECT_TRUE(ride::JustOneHeavyVechileOnScene::isHeavyVechileOnScene);
  e.world().destroy(*first);
  frames(1);
  EXPECT_FALSE(ride::JustOneHeavyVechileOnScene::isHeavyVechileOnScene) << "the next ride can have one again";
}

TEST_F(Traffic, CloseCallsScoreOnlyPastTenMetres) {
  begin();
  auto& hud = *ride::UIControl::Static;
  auto& rider = e.world().createObject("rider");
  rider.setTag("Player");
  auto* riderBox = rider.addComponent<engine::BoxCollider>();
  auto* zone = e.world().createObject("close call").addComponent<ride::CloseCall>();
  struct Case {
    float travelled;
    int points;
  };
  // The limit is strict: 10.0 scores nothing and 10.5 scores 10. Travelling 30 still scores 10, so
  // points do not grow with distance.
  for (Case c : {Case{10.5f, 10}, Case{10.0f, 0}, Case{30.0f, 10}}) {
    SCOPED_TRACE(c.travelled);
    // The total runs on from case to case, so only the difference is compared.
    const int before = hud.totalScore;
    rider.transform().setPosition({2, 0, 0});
    zone->onTriggerEnter(*riderBox);
    // No frame runs between entry and exit, so the distance travelled is exactly the z set here.
    rider.transform().setPosition({2, 0, c.travelled});
    zone->onTriggerExit(*riderBox);
    EXPECT_EQ(hud.totalScore - before, c.points);
  }
}

TEST_F(Traffic, CloseCallPointsFollowTheChosenVehicle) {
  // Indices 0 to 2 have points of their own; 3, 7 and -1 show that other numbers fall back to 15.
  const std::pair<int, int> table[] = {{0, 10}, {1, 20}, {2, 40}, {3, 15}, {7, 15}, {-1, 15}};
  for (auto [bus, points] : table) EXPECT_EQ(ride::UIControl::closeCallPoints(bus), points) << bus;
}

TEST_F(Traffic, TouchedCoinsFlyTwoMetresAFrameOrMoreUnderNitrousAndTopUpTheTank) {
  begin();
  struct Case {
    float speedFactor;
    float step;
  };
  for (Case c : {Case{1.0f, 2.0f}, Case{1.8f, 3.6f}}) {
    auto& coin = *e.world().instantiate(coinGroupTemplate("coins"), {0, 1, 100}, engine::identityRotation());
    auto* control = coin.transform().child(0)->object().getComponent<ride::coinControl>();
    // Gives the new coin a frame to start before it is driven by hand.
    frames(1);
    ride::playerBIKEControl::isDoubleSpeed = c.speedFactor;
    control->moveToPlayer = true;
    const engine::Vec3 before = control->transform().position();
    ride::playerBIKEControl::thisPosition = {0, 1, -500};  // far behind: a whole step each frame
    // A direct call moves the coin one step of 2 times the speed factor: 2 x 1.8 = 3.6 under
    // nitrous.
    control->update();
    EXPECT_NEAR(before.z - control->transform().position().z, c.step, 1e-3f);
    ride::playerBIKEControl::isDoubleSpeed = 1.0f;
  }

  auto& coin = *e.world().instantiate(coinGroupTemplate("coins"), {0, 1, 60}, engine::identityRotation());
  auto* control = coin.transform().child(0)->object().getComponent<ride::coinControl>();
  frames(1);
  engine::ObjectRef flying(control->object());
  // The tank is tested before the top-up, not after: 99.9 gains 0.3 and ends at 100.2, while 100.0
  // gains nothing. No frame runs between the passes, so the same coin can arrive twice.
  for (auto [level, after] : {std::pair{99.9f, 100.2f}, std::pair{100.0f, 100.0f}}) {
    (void)flying;
    ride::NitrousIndicator::NitrousCount = level;
    control->moveToPlayer = true;
    // Half a unit is less than the 2 unit step, so the coin arrives within this one update.
    ride::playerBIKEControl::thisPosition = control->transform().position() - engine::Vec3(0, 0, 0.5f);
    control->update();
    EXPECT_NEAR(ride::NitrousIndicator::NitrousCount, after, 1e-4f);
  }
  frames(1);
  EXPECT_FALSE(flying) << "an arrived coin goes";
}

TEST_F(Traffic, NitrousFromFullAtTwentyAPerSecondBurnsForAboutFiveSeconds) {
  begin();
  auto& gauge = *ride::NitrousIndicator::Static;
  gauge.nitrousDecrementSpeed = 20.0f;
  gauge.isNitrousOn = true;
  int frameCount = 0;
  // The frame limit ends the loop if the nitrous never goes off.
  while (gauge.isNitrousOn && frameCount < 1000) {
    frames(1);
    ++frameCount;
    // The frame just run may have ended the burn, and then the factor is already back at 1.
    if (gauge.isNitrousOn) {
      EXPECT_FLOAT_EQ(ride::playerBIKEControl::isDoubleSpeed, 1.8f);
    }
  }
  // At 20 a second, 4.95 s uses 99 units. The tolerance is 0.04 s, so a burn of a full 5 s would
  // fail.
  EXPECT_NEAR(frameCount * kFrame, 4.95f, 2 * kFrame);
  EXPECT_FLOAT_EQ(ride::playerBIKEControl::isDoubleSpeed, 1.0f);
}

TEST_F(Traffic, TheOtherRoadBlockLeapsAheadOncePerHalfSecond) {
  begin();
  auto& a = e.world().createObject("roadA");
  auto& b = e.world().createObject("roadB");
  auto* road = a.addComponent<ride::RoadGenerator>();
  road->otherRoadBlock = b;
  road->BlockDistance = 400.0f;
  a.transform().setPosition({0, 0, 200});
  auto& rider = e.world().createObject("rider");
  rider.setTag("Player");
  auto* riderBox = rider.addComponent<engine::BoxCollider>();
  road->onTriggerEnter(*riderBox);
  road->onTriggerEnter(*riderBox);
  EXPECT_FLOAT_EQ(b.transform().position().z, 600.0f);
  // A second move would again give 200 + 400 = 600, so the position cannot reveal it. The name
  // changes with each move and can.
  const std::string movedName = b.name();
  EXPECT_EQ(movedName.rfind("road", 0), 0u);
  seconds(0.3f);
  road->onTriggerEnter(*riderBox);
  EXPECT_EQ(b.name(), movedName) << "moved once within half a second";
  // Now 0.6 s have passed since the first move, so the block may move again.
  seconds(0.3f);
  road->onTriggerEnter(*riderBox);
  EXPECT_NE(b.name(), movedName);
}

TEST_F(Traffic, WalletPaysAndClearsLikeThePlayerExpects) {
  auto& walletObject = e.world().createObject("wallet");
  auto* wallet = walletObject.addComponent<core::TotalCoins>();
  EXPECT_EQ(core::TotalCoins::staticInstance.get(), wallet);
  EXPECT_EQ(wallet->getCoinCount(), 0) << "a fresh install has no coins";
  wallet->AddCoins(150);
  EXPECT_FALSE(wallet->deductCoins(200)) << "a payment the balance does not cover is refused";
  EXPECT_EQ(store.getInt(core::StoreKeys::TotalCoins), 150);
  EXPECT_TRUE(wallet->deductCoins(150));
  EXPECT_EQ(wallet->totalCoins, 0) << "paying the whole balance leaves 0";
  // Written straight to the store: AddCoins must start from the stored balance, and adding 1000 to
  // it must not overflow.
  store.setInt(core::StoreKeys::TotalCoins, std::numeric_limits<int>::max());
  wallet->AddCoins(1000);
  EXPECT_EQ(wallet->getCoinCount(), std::numeric_limits<int>::max()) << "the balance stops at its limit";
  store.setInt(core::StoreKeys::SelectedVehicleNum, 2);
  wallet->ClearCoins();
  EXPECT_FALSE(store.hasKey(core::StoreKeys::SelectedVehicleNum));
  EXPECT_EQ(wallet->totalCoins, 0);

  // The developer keys do nothing for players.
  e.input().press(engine::Key::G);
  frames(1);
  EXPECT_EQ(wallet->getCoinCount(), 0);
  wallet->developerKeys = true;
  // The key is still down from before, so it is let go for a frame to make the next press a new
  // one.
  e.input().release(engine::Key::G);
  frames(1);
  e.input().press(engine::Key::G);
  frames(1);
  EXPECT_EQ(wallet->getCoinCount(), 1000);
}

}  // namespace
