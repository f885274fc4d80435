/*
 * Plays the Store scene without a display and checks what buying does to the coins, the stock and
 * the panel. Each test writes its starting amounts straight into the settings store, taps a button
 * through the panel's camera and reads the store again.
 */
#include <gtest/gtest.h>

#include "app/setup/GameSetup.h"
#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/store/SettingsService.h"
#include "ride/PurchaseItems.h"

namespace {

// The "Store" scene headless: taps on the panel's 3D buttons through its camera.
struct StorePanel : ::testing::Test {
  engine::Engine e;
  // Points into the engine's settings service, as panel points into its world, so neither may
  // outlive e.
  engine::SettingsStore* store = nullptr;
  ride::PurchaseItems* panel = nullptr;

  void SetUp() override {
    engine::Log::setEchoToStderr(false);
    app::setUpGame(e, {.headless = true});
    store = &engine::SettingsService::of(e);
    ASSERT_TRUE(e.scenes().loadNow("Store"));
    e.frame(1.0f / 60.0f);
    panel = e.world().findObjectOfType<ride::PurchaseItems>();
    ASSERT_NE(panel, nullptr);
  }
  void TearDown() override { engine::Log::setEchoToStderr(true); }

  // Projects the button's world position to the screen and presses there. Press and release each
  // get a frame of their own, so the game sees both states. A failed ASSERT leaves only this
  // helper, not the calling test.
  void tap(const std::string& button) {
    engine::Object* b = e.world().find("PowerUpStore/" + button);
    ASSERT_NE(b, nullptr) << button;
    const engine::Vec3 p = panel->Cam->worldToScreenPoint(b->transform().position());
    e.input().pointerDown({p.x, p.y});
    e.frame(1.0f / 60.0f);
    e.input().pointerUp({p.x, p.y});
    e.frame(1.0f / 60.0f);
  }
};

TEST_F(StorePanel, NitrousIsBoughtWhileCoinsLastAndStopsAtAHundred) {
  // One nitrous costs 200: 250 leaves 50, too little for a second.
  store->setInt(core::StoreKeys::TotalCoins, 250);
  tap("BuyNitrous");
  EXPECT_EQ(store->getInt(core::StoreKeys::NitrousCount), 1);
  EXPECT_EQ(store->getInt(core::StoreKeys::TotalCoins), 50);
  EXPECT_EQ(panel->NitrousCountTxt->text, "1");
  tap("BuyNitrous");  // too few coins: nothing changes
  EXPECT_EQ(store->getInt(core::StoreKeys::NitrousCount), 1);
  EXPECT_EQ(store->getInt(core::StoreKeys::TotalCoins), 50);

  store->setInt(core::StoreKeys::TotalCoins, 1000);
  store->setInt(core::StoreKeys::NitrousCount, 99);
  tap("BuyNitrous");
  EXPECT_EQ(store->getInt(core::StoreKeys::NitrousCount), 100);
  // 800 coins remain, enough for another, so it is the full stock of 100 that refuses this
  // purchase.
  tap("BuyNitrous");  // a full stock is refused
  EXPECT_EQ(store->getInt(core::StoreKeys::NitrousCount), 100);
  EXPECT_EQ(store->getInt(core::StoreKeys::TotalCoins), 800);
}

TEST_F(StorePanel, TheFifthMagnetUpgradeIsRefusedAndTheBarShowsFour) {
  store->setInt(core::StoreKeys::TotalCoins, 5000);
  store->setInt(core::StoreKeys::MagnetCount, 3);
  tap("BuyMagnet");
  EXPECT_EQ(store->getInt(core::StoreKeys::MagnetCount), 4);
  EXPECT_TRUE(panel->MagnetPower4->activeSelf());
  tap("BuyMagnet");
  EXPECT_EQ(store->getInt(core::StoreKeys::MagnetCount), 4);
  // The one accepted upgrade cost 1000; the refused tap took nothing.
  EXPECT_EQ(store->getInt(core::StoreKeys::TotalCoins), 4000);

  // The panel's back button is the store's one way back: it leaves the store screen.
  store->setString(core::StoreKeys::StoreBackScene, "MainMenu");
  // The current scene straight after the tap is the loading screen, not the MainMenu named as the
  // way back.
  tap("BackBtn");
  EXPECT_EQ(e.scenes().currentName(), "TOLVInGameLoadingAnimated") << "back leaves the store";
}

}  // namespace
