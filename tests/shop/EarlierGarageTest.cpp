// The earlier garage's purchases on their own balance, the coin line of the main menu, and the
// pop-ups whose 3D buttons are picked by a ray from the interface camera.

#include <gtest/gtest.h>

#include "core/StoreKeys.h"
#include "core/TotalCoins.h"
#include "engine/core/ClassWideState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/SettingsService.h"
#include "shop/CoinMMController.h"
#include "shop/EarlierGarage.h"
#include "shop/RayPickedPopUps.h"

namespace {

namespace keys = core::StoreKeys;

engine::SettingsStore& installStore(engine::Engine& e) {
  return e.addSystem(std::make_unique<engine::SettingsService>(engine::SettingsStore())).store();
}

// An item of the earlier garage: its first child is the lock icon.
engine::Object& item(engine::World& w, const char* name) {
  // The lock has to be the first child, since the checks read it through firstChild().
  engine::Object& o = w.createObject(name);
  w.createObject("Lock", &o.transform());
  return o;
}

// A store and class-wide state as on a fresh install. The engine is declared before the store
// because the store's initialiser uses it.
struct GarageTest : ::testing::Test {
  GarageTest() { engine::ClassWideState::resetAll(); }
  engine::Engine e;
  engine::SettingsStore& store{installStore(e)};
};

TEST_F(GarageTest, PurchasesSpendOnlyTheEarlierBalanceAndNeverRaiseIt) {
  // The two balances differ widely, so a purchase that used the wrong one would show at once.
  store.setInt(keys::BusTotalCoins, 500);
  store.setInt(keys::TotalCoins, 9000);
  // 1 marks a bus as bought. It is stored before the first frame, in which the garage reads it and
  // hides that bus's lock.
  store.setInt(keys::LockBus2, 1);
  engine::World& w = e.world();
  engine::Object& env = w.createObject("EnvSelection");
  auto* buses = w.createObject("BusSelection").addComponent<shop::BusSelection>();
  buses->EnvSelection = env;
  buses->LockBus1 = item(w, "Bus1");
  buses->LockBus2 = item(w, "Bus2");
  buses->BlackOut = w.createObject("BlackOut");
  buses->BlackOut->setActive(false);
  e.frame(0.1f);
  EXPECT_FALSE(env.activeSelf());
  EXPECT_EQ(buses->totalCoinsCount, 500);
  EXPECT_TRUE(buses->LockBus1->transform().firstChild()->object().activeSelf());
  EXPECT_FALSE(buses->LockBus2->transform().firstChild()->object().activeSelf()) << "bought before";

  buses->SelectBus(buses->LockBus1.get());  // locked: nothing happens
  EXPECT_TRUE(buses->object().activeSelf());
  // A refused purchase leaves the lock, the balance and the blackout as they were.
  buses->PurchaseBus1(501);  // one coin short
  EXPECT_EQ(store.getInt(keys::LockBus1), 0);
  EXPECT_FALSE(buses->BlackOut->activeSelf());
  // A price equal to the balance is accepted and leaves 500 - 500 = 0.
  buses->PurchaseBus1(500);  // exactly the balance
  EXPECT_EQ(store.getInt(keys::LockBus1), 1);
  EXPECT_EQ(store.getInt(keys::BusTotalCoins), 0);
  EXPECT_EQ(store.getInt(keys::TotalCoins), 9000) << "the wallet is a different balance";
  EXPECT_FALSE(buses->LockBus1->transform().firstChild()->object().activeSelf());

  // With the bus bought, these two calls store its number and swap the bus screen for the
  // environment screen.
  buses->SelectBusNum(1);
  buses->SelectBus(buses->LockBus1.get());
  EXPECT_EQ(store.getInt(keys::SelectedBus), 1);
  EXPECT_TRUE(env.activeSelf());
  EXPECT_FALSE(buses->object().activeSelf());

  auto* envs = env.addComponent<shop::levelSelection>();
  envs->busSelection = buses->object();
  // Wired before the next frame, in which the new component starts.
  envs->LockEnv1 = item(w, "Env1");
  e.frame(0.1f);
  // Both screens spend the same earlier balance, now 0, so even a price of 1 is refused although
  // the wallet still holds 9000.
  envs->PurchaseEnv1(1);
  EXPECT_EQ(store.getInt(keys::LockEnv1), 0) << "the balance is spent";
  envs->Close();
  EXPECT_TRUE(buses->object().activeSelf());
}

TEST_F(GarageTest, TheCoinLineShowsTheLowCoinsObjectAtZero) {
  // Zero and a negative balance must look the same; 1 is the smallest balance that shows the
  // coins.
  for (const int coins : {0, -5, 1}) {
    store.setInt(keys::TotalCoins, coins);
    engine::Object& line = e.world().createObject("CoinLine");
    // The line stays inactive until both text objects are set. Activating it then picks one of
    // them at once, so no frame is needed before the checks.
    line.setActive(false);
    auto* c = line.addComponent<shop::CoinMMController>();
    c->CoinsText = e.world().createObject("Coins");
    c->LowCoinsText = e.world().createObject("LowCoins");
    line.setActive(true);
    EXPECT_EQ(c->LowCoinsText->activeSelf(), coins <= 0) << coins;
    EXPECT_EQ(c->CoinsText->activeSelf(), coins > 0) << coins;
  }
}

// A camera looking down +z at 3D buttons one metre apart, and taps on them.
struct PopUpTest : GarageTest {
  PopUpTest() {
    e.addSystem(std::make_unique<engine::PhysicsWorld>(engine::PhysicsSettings{.gravity = {0, 0, 0}}));
    camera = e.world().createObject("UiCamera").addComponent<engine::Camera>();
    menu = e.world().createObject("BikeSelectionMenu");
    // Starts hidden, so that a test can see a pop-up bring it back.
    menu->setActive(false);
  }
  void button(const char* name, float x, float z = 10.0f) {
    engine::Object& b = e.world().createObject(name);
    b.transform().setPosition({x, 0.0f, z});
    // Boxes 0.8 wide at a spacing of 1 leave a gap of 0.2, so a ray at one button's centre misses
    // its neighbours.
    b.addComponent<engine::BoxCollider>()->setSize({0.8f, 0.8f, 0.2f});
  }
  void tap(const char* name) {
    // Projecting the button's centre to the screen gives the point whose ray runs back through it.
    // The button must exist, because the result of find is used directly.
    const engine::Vec3 p = camera->worldToScreenPoint(e.world().find(name)->transform().position());
    e.input().pointerDown({p.x, p.y});
    // Press and release each get a frame of their own, so the pop-up sees both.
    e.frame(1.0f / 60.0f);
    e.input().pointerUp({p.x, p.y});
    e.frame(1.0f / 60.0f);
  }
  engine::Camera* camera = nullptr;
  engine::ObjectRef menu;
};

TEST_F(PopUpTest, TheBuyPopUpPaysOnYesAndBothAnswersGoBack) {
  button("YES", -1.0f);
  button("NO", 1.0f);
  button("FAR", 0.0f, 600.0f);  // past the ray's 500 units
  e.world().createObject("Wallet").addComponent<core::TotalCoins>();
  store.setInt(keys::TotalCoins, 300);
  // The selected number decides which bike is marked as purchased, here bikePurchased(2).
  store.setInt(keys::SelectedBus, 2);
  // The price is static: it is set on the class and not on the pop-up made below.
  shop::buyPopUP::BIKECost = 120;
  engine::Object& popUp = e.world().createObject("BuyPopUp");
  auto* buy = popUp.addComponent<shop::buyPopUP>();
  buy->uiCamera = camera;
  buy->BIKESelectionMenu = menu;
  e.frame(1.0f / 60.0f);

  engine::LogCapture log;
  // Nothing stands in front of this button, so only its distance of 600 keeps the ray from hitting
  // it.
  tap("FAR");
  EXPECT_TRUE(popUp.activeSelf());
  EXPECT_EQ(log.count(engine::LogLevel::Log), 0);
  tap("NO");
  EXPECT_TRUE(log.contains(engine::LogLevel::Log, "BuyPopUp    NO"));
  EXPECT_FALSE(popUp.activeSelf());
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_EQ(store.getInt(keys::TotalCoins), 300);

  // NO closed the pop-up, so it is opened again. The buttons are objects of their own and stayed
  // in place.
  popUp.setActive(true);
  tap("YES");
  // 300 - 120 = 180.
  EXPECT_EQ(store.getInt(keys::TotalCoins), 180);
  EXPECT_EQ(store.getInt(keys::bikePurchased(2)), 1);
  EXPECT_FALSE(popUp.activeSelf());
}

TEST_F(PopUpTest, ThePurchasePanelsLogTheirButtonsAndGoBack) {
  button("buy2", -1.0f);
  button("Download", 0.0f);
  button("BACK", 1.0f);
  engine::Object& inapp = e.world().createObject("InappPurchases");
  auto* packs = inapp.addComponent<shop::InappPurchases>();
  packs->uiCamera = camera;
  packs->bikeSelectionMenu = menu;
  e.frame(1.0f / 60.0f);
  engine::LogCapture log;
  // A buy button only logs here and leaves the panel open; BACK is what closes it.
  tap("buy2");
  EXPECT_TRUE(log.contains(engine::LogLevel::Log, "Clicked on Buy 2"));
  EXPECT_TRUE(inapp.activeSelf());
  tap("BACK");
  EXPECT_FALSE(inapp.activeSelf());
  EXPECT_TRUE(menu->activeSelf());

  engine::Object& free = e.world().createObject("FreeCoins");
  // The first panel is closed by now, so this one alone answers the tap on the shared buttons.
  free.addComponent<shop::freeCoinsADpromotion>()->uiCamera = camera;
  e.frame(1.0f / 60.0f);
  tap("Download");  // no ad layer in this scene: nothing to show
  EXPECT_TRUE(log.contains(engine::LogLevel::Log, "no rewarded video is ready"));
  EXPECT_TRUE(free.activeSelf());
}

}  // namespace
