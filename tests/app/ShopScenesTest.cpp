// The shop's screens in the real scenes: a purchase on the product screen, and the earlier
// garage with its pop-ups in the main menu, driven by taps as a player gives them.

#include <gtest/gtest.h>

#include "app/setup/GameSetup.h"
#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shop/ProductsPurchaseHandler.h"

namespace {

namespace keys = core::StoreKeys;

// Gives each test its own headless engine and settings store. A test sets balances first, then
// opens a scene, then acts through press or tap3d, which run frames so the game can respond before
// anything is checked.
struct ShopScenes : ::testing::Test {
  engine::Engine e;
  engine::SettingsStore* store = nullptr;

  void SetUp() override {
    engine::Log::setEchoToStderr(false);
    app::setUpGame(e, {.headless = true});
    store = &engine::SettingsService::of(e);
    store->setInt(keys::ForFirstTime, 100);
  }
  // The echo switch is static and outlives the fixture, so it is turned back on for later tests.
  void TearDown() override { engine::Log::setEchoToStderr(true); }
  void open(const char* scene) {
    ASSERT_TRUE(e.scenes().loadNow(scene));
    for (int i = 0; i < 3; ++i) e.frame(1.0f / 60.0f);
  }
  // An object by its name, then a path of children below it ("BusSelection/Coach/Buy").
  engine::Object* at(const std::string& path) {
    // Only the first slash splits the path: "BusSelection/Coach/Buy" looks up "BusSelection", then
    // "Coach/Buy" below it. Inactive objects count, since tests also inspect hidden panels.
    const std::size_t slash = path.find('/');
    engine::Object* top = e.world().findIncludingInactive(path.substr(0, slash));
    if (top == nullptr || slash == std::string::npos) return top;
    engine::Transform* below = top->transform().find(path.substr(slash + 1));
    return below != nullptr ? &below->object() : nullptr;
  }
  // Calls the button directly, so neither screen position nor anything covering it matters.
  void press(const std::string& path) {
    engine::Object* o = at(path);
    ASSERT_NE(o, nullptr) << path;
    o->getComponent<engine::Button>()->press();
    e.frame(1.0f / 60.0f);
  }
  // Projects the object's position to the screen and taps there, so the pointer has to find it
  // through the camera. Press and release fall in separate frames, letting the game see each.
  void tap3d(const std::string& path) {
    engine::Object* b = at(path);
    ASSERT_NE(b, nullptr) << path;
    auto* camera = e.world().find("MainCamera")->getComponent<engine::Camera>();
    const engine::Vec3 p = camera->worldToScreenPoint(b->transform().position());
    e.input().pointerDown({p.x, p.y});
    e.frame(1.0f / 60.0f);
    e.input().pointerUp({p.x, p.y});
    e.frame(1.0f / 60.0f);
  }
};

TEST_F(ShopScenes, TheProductScreenSellsAPackAndShowsTheNewBalance) {
  store->setInt(keys::TotalCoins, 600);
  open("ProductPurchase");
  auto* handler = e.world().findObjectOfType<shop::ProductsPurchaseHandler>();
  ASSERT_NE(handler, nullptr);
  EXPECT_GE(handler->ProductsGPSettings.size(), 6u);
  handler->PurchaseProductWithCoinsWithProductId(0);
  e.frame(1.0f / 60.0f);
  // 600 - 500 leaves 100, and the pack adds 5 of product 0.
  EXPECT_EQ(store->getInt(keys::TotalCoins), 100);
  EXPECT_EQ(store->getInt(keys::product(0)), 5);
  engine::Object* coins = at("Balances/Coins");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->getComponent<engine::Text>()->text, "100");
}

TEST_F(ShopScenes, TheEarlierGarageBuysOnItsOwnBalanceAndItsPopUpsArePickedByRay) {
  // The two balances differ so that a charge to the wrong one shows: the Coach takes 700 to 200
  // while the 50 stays.
  store->setInt(keys::BusTotalCoins, 700);
  store->setInt(keys::TotalCoins, 50);
  open("MainMenu");
  engine::Object* buses = at("BusSelection");
  ASSERT_NE(buses, nullptr);
  EXPECT_FALSE(buses->activeSelf());
  // In through the main menu's CLASSIC button and the earlier panel's Play, on its own balance.
  press("MainScreen/Classic");
  ASSERT_TRUE(at("EarlierMainMenu")->activeSelf());
  EXPECT_EQ(at("EarlierMainMenu/TotalCoins")->getComponent<engine::Text>()->text, "700");
  press("EarlierMainMenu/Play");
  EXPECT_TRUE(buses->activeSelf());
  EXPECT_TRUE(at("EarlierMainMenu/blackOut")->activeSelf());
  press("BusSelection/Coach/Buy");
  EXPECT_EQ(store->getInt(keys::LockBus1), 1);
  EXPECT_EQ(store->getInt(keys::BusTotalCoins), 200);
  EXPECT_EQ(store->getInt(keys::TotalCoins), 50);
  press("BusSelection/Double Decker/Buy");  // 1000: too dear
  // Only 200 is left, so the purchase is refused and the lock value stays 0.
  EXPECT_EQ(store->getInt(keys::LockBus2), 0);

  press("BusSelection/COIN PACKS");
  EXPECT_FALSE(buses->activeSelf());
  EXPECT_FALSE(at("Canvas")->activeSelf()) << "the interface would cover the 3D buttons";
  // Capturing starts just before the tap, so the message cannot come from an earlier step.
  engine::LogCapture log;
  tap3d("InappPurchases/buy3");
  EXPECT_TRUE(log.contains(engine::LogLevel::Log, "Clicked on Buy 3"));
  tap3d("InappPurchases/BACK");
  // Unlike activeSelf, this also requires every parent to be active again.
  EXPECT_TRUE(buses->activeInHierarchy());
  EXPECT_FALSE(at("InappPurchases")->activeSelf());

  // The Coach was bought above; its index 1 is what gets stored as the selection.
  press("BusSelection/Coach/Choose");
  EXPECT_EQ(store->getInt(keys::SelectedBus), 1);
  EXPECT_TRUE(at("BusEnvSelection")->activeSelf());
}

}  // namespace
