// The garage on a small scene of its own: three bicycles, three environments and four weathers
// as toggle lists with coin locks, the showroom models and the purchase dialogues, over a real
// settings store in a temporary folder.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "menus/EnviormentContentHandler.h"
#include "menus/LockController.h"
#include "menus/MainMenuGarage.h"
#include "menus/OptionContentHandler.h"
#include "menus/SelectionMenu.h"
#include "menus/VehicleContentHandler.h"
#include "menus/VehicleController.h"
#include "tests/support/TempFolder.h"

namespace {

// The tests play through a garage scene made in code: build() creates and wires the screens,
// models and toggle lists, open() loads them, and the tests then open panels, tap items and press
// dialogue buttons. A tap travels from the toggle through its onValueChanged binding to the list's
// handler, which works with the SelectionMenu and the store. Results are read back from the store,
// the dialogues, the toggles and the models. Choices, coins and unlocks that a test needs in place
// at the start are stored before open().
constexpr float kFrame = 1.0f / 60.0f;
// The index is the item's id. An item priced 0 is unlocked without a purchase once its list is set
// up.
constexpr std::array<int, 3> kBicyclePrices{0, 500, 1500};
constexpr std::array<int, 3> kEnvironmentPrices{0, 300, 800};
// Weathers have no prices and so no locks. The last of them, index 3, is snow, which can be picked
// in environment 2 alone.
constexpr int kWeathers = 4;
// Models are built at z 10 and this spot is at z 6, so a model found here must have been moved.
const engine::Vec3 kSpot{0.0f, 0.5f, 6.0f};

// Filled by build(), so the pointers are null until open() has loaded the scene. They do not own
// anything: the objects belong to the world.
struct Garage {
  menus::SelectionMenu* menu = nullptr;
  engine::Object* bicycles = nullptr;
  engine::Object* environments = nullptr;
  engine::Object* weathers = nullptr;
  std::array<engine::Object*, 3> models{};
};

// A list of `count` items with toggles in one group; `bind` wires each toggle to the list.
template <typename Handler, typename Bind>
Handler& list(engine::World& w, const std::string& name, engine::Transform& panel, int count,
              const int* prices, const std::string& prefix, Bind bind) {
  engine::Object& o = w.createObject(name, &panel);
  o.addComponent<engine::RectTransform>();
  auto& handler = *o.addComponent<Handler>();
  auto* group = o.addComponent<engine::ToggleGroup>();
  // Items are created in id order as direct children of the list, which lets item() find them by
  // index later.
  for (int i = 0; i < count; ++i) {
    engine::Object& item = w.createObject(name + std::to_string(i), &o.transform());
    item.addComponent<engine::RectTransform>();
    auto* toggle = item.addComponent<engine::Toggle>();
    toggle->group = group;
    bind(*toggle, o, item, i);
    // A null price table means a list without locks. Otherwise it must hold at least `count`
    // prices.
    if (prices) {
      auto* lock = item.addComponent<menus::LockController>();
      lock->price = prices[i];
      // Prefix and id together name the unlock key in the store: "Vehicle" and 1 give "Vehicle1".
      lock->prefix = prefix;
      lock->id = i;
      // The image hangs under the item and not under the list, so it does not shift the items'
      // child indices.
      lock->lockImage = w.createObject("Lock", &item.transform());
    }
  }
  return handler;
}

class GarageTest : public ::testing::Test {
 protected:
  // The scene is merely registered here. build() runs when open() loads it, which leaves each test
  // room to fill the store first.
  GarageTest() {
    engine::Log::setEchoToStderr(false);
    engine::SettingsService::install(e);
    e.scenes().add("Garage", [this](engine::World& w) { build(w); });
  }
  // The echo setting is static and would outlast this test, so it is switched back on.
  ~GarageTest() override { engine::Log::setEchoToStderr(true); }

  engine::SettingsStore& store() { return engine::SettingsService::of(e); }
  void open() {
    e.scenes().loadNow("Garage");
    e.frame(kFrame);
  }
  // The panels start hidden: their lists set themselves up on the frame after they first open.
  void openVehicles() {
    g.menu->NextClickVSelectGarage();
    e.frame(kFrame);
  }
  // Goes by way of the bicycle screen, as the menu does, so the bicycle list has been set up too
  // when the environments open.
  void openEnvironments() {
    openVehicles();
    g.menu->NextClickESelect();
    e.frame(kFrame);
  }
  engine::Object& item(engine::Object* of, int i) { return of->transform().child(i)->object(); }
  engine::Toggle& toggle(engine::Object* of, int i) { return *item(of, i).getComponent<engine::Toggle>(); }
  // A tap on an item that is off turns it on, as the pointer does.
  void tap(engine::Object* of, int i) { toggle(of, i).setIsOn(true); }
  float listX(engine::Object* of) { return of->getComponent<engine::RectTransform>()->anchoredPosition.x; }
  // An empty reference counts as not shown. The object's own flag is read, so a hidden parent
  // makes no difference.
  bool shown(const engine::ObjectRef& o) { return o && o->activeSelf(); }

  void build(engine::World& w) {
    engine::Object& hub = w.createObject("Garage");
    hub.setActive(false);  // wired first, enabled last, as the scene does
    auto* menu = hub.addComponent<menus::SelectionMenu>();
    g.menu = menu;
    menu->MainMenu = w.createObject("MainScreen");
    menu->VehicleSelection = w.createObject("VehicleSelection");
    menu->EnvSelection = w.createObject("EnvSelection");
    menu->PurchaseDialogue = w.createObject("PurchaseDialogue");
    menu->InsufficentDialogue = w.createObject("InsufficentDialogue");
    menu->purchasePrice = w.createObject("Price").addComponent<engine::Text>();
    menu->totalCoinsVehicleSelection = w.createObject("Coins").addComponent<engine::Text>();
    menu->vehicleSelTransforn = w.createObject("Spot");
    menu->vehicleSelTransforn->transform().setPosition(kSpot);

    auto* garage = w.createObject("Showroom").addComponent<menus::MainMenuGarage>();
    menu->mmGarage = garage;
    for (int i = 0; i < 3; ++i) {
      engine::Object& model = w.createObject("Bicycle" + std::to_string(i));
      model.transform().setPosition({-3.0f + 3.0f * i, 0.0f, 10.0f});
      // Starts at 0 so that the 1.0 expected after a purchase can be told from the starting value.
      model.addComponent<menus::VehicleController>()->y = 0.0f;
      g.models[static_cast<std::size_t>(i)] = &model;
      // The order in CarArr matches the bicycle ids, because the tests expect choosing item i to
      // show model i.
      garage->CarArr.push_back(model);
    }

    auto& bicycles = list<menus::VehicleContentHandler>(
        w, "Bicycles", menu->VehicleSelection->transform(), 3, kBicyclePrices.data(), "Vehicle",
        [](engine::Toggle& t, engine::Object& l, engine::Object& it, int) {
          // Bicycles are wired with a reference to the tapped item, while environments and
          // weathers pass their index. Methods are bound by name, so these strings must match the
          // handlers' names.
          t.onValueChanged.bind(l, "VehicleSelect", it.ref());
        });
    bicycles.sMenu = menu;
    // Built before the environments, whose handler needs a pointer to this list and to its snow
    // item.
    auto& weathers = list<menus::OptionContentHandler>(
        w, "Weathers", menu->EnvSelection->transform(), kWeathers, nullptr, "",
        [](engine::Toggle& t, engine::Object& l, engine::Object&, int i) {
          t.onValueChanged.bind(l, "OptionSelect", i);
        });
    weathers.sMenu = menu;
    auto& environments = list<menus::EnviormentContentHandler>(
        w, "Environments", menu->EnvSelection->transform(), 3, kEnvironmentPrices.data(), "Env",
        [](engine::Toggle& t, engine::Object& l, engine::Object&, int i) {
          t.onValueChanged.bind(l, "EnvSelect", i);
        });
    environments.sMenu = menu;
    // Through this link a change of environment can put the weather back when the chosen one is no
    // longer on offer.
    environments.optContHandle = &weathers;
    environments.snowEffect = weathers.object().transform().child(3)->object();
    g.bicycles = &bicycles.object();
    g.environments = &environments.object();
    g.weathers = &weathers.object();
    hub.setActive(true);
  }

  // Declared before the engine because the engine's data directory is taken from it. Members are
  // destroyed in reverse order, so the folder also outlives the engine.
  testing_support::TempFolder folder;
  engine::Engine e{{.seed = 3, .dataDir = folder.path().string()}};
  // With the echo to stderr off, messages are collected here, where tests can look them up by
  // level and text.
  engine::LogCapture log;
  Garage g;
};

struct Stored {
  int vehicle, environment, option;
  float vehicleX, environmentX, optionX;  // the lists' anchored x, canvas units
};

class GarageOpens : public GarageTest, public ::testing::WithParamInterface<Stored> {};

TEST_P(GarageOpens, WithTheStoredChoicesMarkedAndCentred) {
  const Stored s = GetParam();
  // Choice 0 is what an empty store reads as, so nothing needs writing for it. Any other bicycle
  // or environment has a price and needs its unlock key as well, or it would still be locked.
  if (s.vehicle != 0) {
    store().setInt(core::StoreKeys::SelectedVehicleNum, s.vehicle);
    store().setInt(core::StoreKeys::itemUnlock("Vehicle", s.vehicle), 1);
  }
  if (s.environment != 0) {
    store().setInt(core::StoreKeys::SelectedEnvNum, s.environment);
    store().setInt(core::StoreKeys::itemUnlock("Env", s.environment), 1);
  }
  if (s.option != 0) store().setInt(core::StoreKeys::SelectedOptionNum, s.option);
  open();
  EXPECT_TRUE(shown(g.menu->MainMenu));
  EXPECT_FALSE(shown(g.menu->VehicleSelection));
  openEnvironments();
  // Setting up the lists and marking their toggles must leave the stored choices as they were.
  EXPECT_EQ(store().getInt(core::StoreKeys::SelectedVehicleNum), s.vehicle);
  EXPECT_EQ(store().getInt(core::StoreKeys::SelectedEnvNum), s.environment);
  EXPECT_EQ(store().getInt(core::StoreKeys::SelectedOptionNum), s.option);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(toggle(g.bicycles, i).isOn(), i == s.vehicle) << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(toggle(g.environments, i).isOn(), i == s.environment) << i;
  for (int i = 0; i < kWeathers; ++i) EXPECT_EQ(toggle(g.weathers, i).isOn(), i == s.option) << i;
  EXPECT_FLOAT_EQ(listX(g.bicycles), s.vehicleX);
  EXPECT_FLOAT_EQ(listX(g.environments), s.environmentX);
  EXPECT_FLOAT_EQ(listX(g.weathers), s.optionX);
  EXPECT_EQ(toggle(g.weathers, 3).interactable, s.environment == 2);
  // Marking a stored choice must not be taken for a tap on an item to buy.
  EXPECT_FALSE(shown(g.menu->PurchaseDialogue));
}

// The two rows fit a shift of 200 units to the left per item: bicycles go from 300 to -100 over
// two items, weathers from 0 to -600 over three.
INSTANTIATE_TEST_SUITE_P(Table, GarageOpens,
                         ::testing::Values(Stored{0, 0, 0, 300.0f, 200.0f, 0.0f},
                                           Stored{2, 2, 3, -100.0f, -200.0f, -600.0f}));

TEST_F(GarageTest, AFreeItemIsUnlockedWhenItsListIsFirstShownAndPricedOnesStayLocked) {
  open();
  // Loading the scene does not unlock the free bicycle; this happens when its list is set up,
  // after the panel opens.
  EXPECT_EQ(store().getInt("Vehicle0"), 0);
  openEnvironments();
  EXPECT_EQ(store().getInt("Vehicle0"), 1);
  EXPECT_EQ(store().getInt("Env0"), 1);
  for (int i = 0; i < 3; ++i) {
    const auto* lock = item(g.bicycles, i).getComponent<menus::LockController>();
    EXPECT_EQ(lock->isLock, i != 0) << i;
    EXPECT_EQ(shown(lock->lockImage), i != 0) << i;
  }
  EXPECT_EQ(store().getInt("Vehicle1"), 0);
}

TEST_F(GarageTest, TheSnowyEnvironmentAloneOffersSnowAndLeavingItPutsTheWeatherBackToSunny) {
  // Unlocked beforehand, so the tap below selects the environment instead of asking for a
  // purchase.
  store().setInt("Env2", 1);
  open();
  openEnvironments();
  EXPECT_FALSE(toggle(g.weathers, 3).interactable);
  tap(g.environments, 2);
  EXPECT_EQ(store().getInt(core::StoreKeys::SelectedEnvNum), 2);
  EXPECT_TRUE(toggle(g.weathers, 3).interactable);
  tap(g.weathers, 3);
  EXPECT_EQ(store().getInt(core::StoreKeys::SelectedOptionNum), 3);

  // Snow is still the chosen weather when this environment, which does not offer it, is tapped.
  // The stored option and the toggles must both go back to 0.
  tap(g.environments, 0);
  EXPECT_EQ(store().getInt(core::StoreKeys::SelectedEnvNum), 0);
  EXPECT_EQ(store().getInt(core::StoreKeys::SelectedOptionNum), 0);
  EXPECT_FALSE(toggle(g.weathers, 3).interactable);
  EXPECT_TRUE(toggle(g.weathers, 0).isOn());
  EXPECT_FALSE(toggle(g.weathers, 3).isOn());
}

TEST_F(GarageTest, ABicycleCostingTheWholeBalanceIsBoughtSelectedAndShownAlone) {
  // Exactly the price of bicycle 1: a balance equal to the price is enough, and 500 - 500 leaves
  // 0.
  store().setInt(core::StoreKeys::TotalCoins, 500);
  open();
  openVehicles();
  tap(g.bicycles, 1);
  EXPECT_TRUE(shown(g.menu->PurchaseDialogue));
  EXPECT_FALSE(shown(g.menu->InsufficentDialogue));
  EXPECT_EQ(g.menu->purchasePrice->text, "500");
  // A tap on a locked bicycle just asks. The stored choice changes once YES has gone through.
  EXPECT_EQ(store().getInt(core::StoreKeys::SelectedVehicleNum), 0);

  g.menu->YES();
  EXPECT_EQ(store().getInt(core::StoreKeys::TotalCoins), 0);
  EXPECT_EQ(store().getInt(core::StoreKeys::SelectedVehicleNum), 1);
  EXPECT_EQ(store().getInt("Vehicle1"), 1);
  EXPECT_FALSE(item(g.bicycles, 1).getComponent<menus::LockController>()->isLock);
  EXPECT_EQ(g.menu->totalCoinsVehicleSelection->text, "0");
  EXPECT_FALSE(shown(g.menu->PurchaseDialogue));
  EXPECT_TRUE(toggle(g.bicycles, 1).isOn());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g.models[i]->activeSelf(), i == 1) << i;
  const engine::Vec3 at = g.models[1]->transform().position();
  EXPECT_NEAR(at.x, kSpot.x, 1e-5f);
  EXPECT_NEAR(at.z, kSpot.z, 1e-5f);
  EXPECT_EQ(g.models[1]->getComponent<menus::VehicleController>()->y, 1.0f);
}

// Another writer of the same store (a second process) spends coins while the dialogue is open:
// the purchase is judged by the stored balance, so it is refused and nothing is lost.
TEST_F(GarageTest, ABalanceSpentElsewhereMeanwhileRefusesThePurchase) {
  store().setInt(core::StoreKeys::TotalCoins, 500);
  open();
  openVehicles();
  tap(g.bicycles, 1);
  ASSERT_TRUE(shown(g.menu->PurchaseDialogue));
  // The dialogue opened while 500 coins covered the price. This second store on the same folder
  // leaves 500 - 300 = 200, so YES must look at the balance again and not rely on the earlier
  // check.
  ASSERT_TRUE(engine::SettingsStore(folder.path()).deductInt(core::StoreKeys::TotalCoins, 300).applied);

  g.menu->YES();
  EXPECT_EQ(store().getInt(core::StoreKeys::TotalCoins), 200);
  EXPECT_EQ(store().getInt("Vehicle1"), 0);
  EXPECT_TRUE(item(g.bicycles, 1).getComponent<menus::LockController>()->isLock);
  EXPECT_EQ(store().getInt(core::StoreKeys::SelectedVehicleNum), 0);
  EXPECT_EQ(g.menu->totalCoinsVehicleSelection->text, "200");
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "200 coins are not enough for Vehicle1 at 500"));
  // A newly opened store reads what the folder holds, which shows that the refused purchase left
  // the saved balance alone too.
  EXPECT_EQ(engine::SettingsStore(folder.path()).getInt(core::StoreKeys::TotalCoins), 200);
}

struct Cancel {
  const char* name;
  int coins;
  int bicycle;
  bool purchaseDialogue;  // else the not-enough-coins one
  const char* button;     // the dialogue button's operation, called by name as the scene binds it
};

class GarageCancels : public GarageTest, public ::testing::WithParamInterface<Cancel> {};

TEST_P(GarageCancels, KeepThePreviousChoiceAndReselectItsToggle) {
  const Cancel c = GetParam();
  store().setInt(core::StoreKeys::TotalCoins, c.coins);
  open();
  openVehicles();
  tap(g.bicycles, c.bicycle);
  EXPECT_EQ(shown(g.menu->PurchaseDialogue), c.purchaseDialogue);
  EXPECT_EQ(shown(g.menu->InsufficentDialogue), !c.purchaseDialogue);
  EXPECT_TRUE(g.menu->call(c.button));
  EXPECT_FALSE(shown(g.menu->PurchaseDialogue));
  EXPECT_FALSE(shown(g.menu->InsufficentDialogue));
  EXPECT_EQ(store().getInt(core::StoreKeys::SelectedVehicleNum), 0);
  EXPECT_EQ(store().getInt(core::StoreKeys::TotalCoins), c.coins);
  EXPECT_EQ(store().getInt(core::StoreKeys::itemUnlock("Vehicle", c.bicycle)), 0);
  // The tap had moved the mark to the locked bicycle, so cancelling must turn the earlier toggle
  // on again, or the list would disagree with the store.
  EXPECT_TRUE(toggle(g.bicycles, 0).isOn());
  EXPECT_FALSE(toggle(g.bicycles, c.bicycle).isOn());
  EXPECT_TRUE(g.models[0]->activeSelf());
}

// The balances lie on both sides of the price of 500: 600 covers it and offers the purchase, 499
// is one coin short.
INSTANTIATE_TEST_SUITE_P(Table, GarageCancels,
                         ::testing::Values(Cancel{"NoToAnAffordableBicycle", 600, 1, true, "NO"},
                                           Cancel{"OkWhenCoinsFallShort", 499, 1, false, "OK"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(GarageTest, ChoosingABicycleWhileTheEnvironmentsAreOpenMovesNoModel) {
  // Already unlocked, so the tap selects it at once and no dialogue gets in the way.
  store().setInt("Vehicle2", 1);
  open();
  openEnvironments();
  // Positions are noted after the environments have opened, so whatever moving the screens did on
  // the way is not counted against the tap.
  std::array<engine::Vec3, 3> before{};
  for (int i = 0; i < 3; ++i) before[i] = g.models[i]->transform().position();
  tap(g.bicycles, 2);
  EXPECT_EQ(store().getInt(core::StoreKeys::SelectedVehicleNum), 2);
  for (int i = 0; i < 3; ++i) {
    // On this screen no bicycle is singled out, so the tap must hide none of the three.
    EXPECT_TRUE(g.models[i]->activeSelf()) << i;
    EXPECT_EQ(g.models[i]->transform().position(), before[i]) << i;
  }
}

TEST_F(GarageTest, TheShowroomBicycleTurnsAndStandsBackInItsPlaceOnTheMainMenu) {
  open();
  // Noted before the bicycle screen opens, because opening it takes the chosen model from its
  // place to the spot.
  const engine::Vec3 home = g.models[0]->transform().position();
  openVehicles();
  EXPECT_FALSE(g.models[1]->activeSelf());
  for (int i = 0; i < 59; ++i) e.frame(kFrame);  // one second with the frame the panel opened on
  // 50 degrees in 60 frames is about 0.83 a frame, more than the margin of 0.5, so a turn one
  // frame too long or too short would fail.
  EXPECT_NEAR(g.models[0]->transform().eulerAngles().y, 50.0f, 0.5f);
  g.menu->BackClickVTM();
  EXPECT_TRUE(shown(g.menu->MainMenu));
  // The bicycle screen had hidden the models that were not chosen, so going back must show them
  // again as well as undo the move and the turn.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(g.models[i]->activeSelf()) << i;
  EXPECT_EQ(g.models[0]->transform().position(), home);
  EXPECT_NEAR(g.models[0]->transform().eulerAngles().y, 0.0f, 0.01f);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

}  // namespace
