// The garage's panels. The bicycle panel is see-through in its middle: the menu camera looks at
// the showroom spot, where the chosen bicycle turns on a platform. Prices are coins; the first
// bicycle and the city are free.

#include "content/scenes/GaragePanels.h"

#include <array>
#include <functional>
#include <string>

#include "content/models/Bicycle.h"
#include "content/scenes/MenuBackdrop.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiKit.h"
#include "core/StoreKeys.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "interface/Motions.h"
#include "interface/tweens.h"
#include "menus/EnviormentContentHandler.h"
#include "menus/LoadingSpin.h"
#include "menus/LockController.h"
#include "menus/MainMenuGarage.h"
#include "menus/MainMenuHelp.h"
#include "menus/OptionContentHandler.h"
#include "menus/SelectionMenu.h"
#include "menus/SlideToStoredChoice.h"
#include "menus/VehicleContentHandler.h"
#include "menus/VehicleController.h"

namespace content {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

struct Item {
  const char* name;
  const char* caption;  // English, shown when the language data is broken
  const char* key;      // its language key
  int price;            // coins
};

constexpr std::array<Item, 3> kBicycles{{{"RoadBike", "ROAD BIKE", "GARAGE_ROAD_BIKE", 0},
                                         {"MountainBike", "MOUNTAIN BIKE", "GARAGE_MOUNTAIN_BIKE", 500},
                                         {"CityBike", "CITY BIKE", "GARAGE_CITY_BIKE", 1500}}};
constexpr std::array<Item, 3> kEnvironments{{{"City", "CITY", "GARAGE_ENV_CITY", 0},
                                             {"Highway", "HIGHWAY", "GARAGE_ENV_HIGHWAY", 300},
                                             {"SnowyHills", "SNOWY HILLS", "GARAGE_ENV_SNOW", 800}}};
constexpr std::array<Item, 4> kWeathers{{{"Sunny", "SUNNY", "GARAGE_WEATHER_SUNNY", 0},
                                         {"Fog", "FOG", "GARAGE_WEATHER_FOG", 0},
                                         {"Rain", "RAIN", "GARAGE_WEATHER_RAIN", 0},
                                         {"Snow", "SNOW", "GARAGE_WEATHER_SNOW", 0}}};

constexpr float kItemStep = 200.0f;          // canvas units between list items
const Vec3 kShowroomSpot{0.0f, 0.0f, 0.0f};  // metres
constexpr float kParkedSpacing = 2.3f;       // metres between bicycles parked behind the menu

engine::Text& caption(engine::World& world, engine::Transform& parent, const std::string& name, Vec2 anchor,
                      Vec2 position, Vec2 size, const std::string& text, int fontSize, Color color,
                      const std::string& key) {
  engine::Text& t =
      ui::label(ui::element(world, name, parent, anchor, position, size), text, fontSize, color);
  t.raycastTarget = false;
  return key.empty() ? t : menu::translate(t, key);
}

// One list: its items side by side, `firstOffset` items left of the list's pivot; a toggle group
// keeps one on. The handler goes on first, so its start marks the stored choice before the
// group would turn on the first item by itself. The list slides so the chosen item sits at the
// screen's centre; it reads as a carousel: a band across the whole screen behind the row, a
// gold frame at its centre round the chosen item, and the list sliding again with every choice
// stored under `key`.
// With `picture`, each item shows its small view above its name.
template <typename Handler, std::size_t N>
Handler& itemList(engine::World& world, engine::Transform& panel, const std::string& name, float y,
                  const std::array<Item, N>& items, float firstOffset, const std::string& prefix,
                  const std::string& operation, bool passObject, std::string_view key,
                  const std::function<std::shared_ptr<engine::Texture>(int)>& picture = {}) {
  ui::panel(ui::element(world, name + "Band", panel, {0.5f, 0.0f}, {0, y - 8}, {1600, 136}),
            Color::bytes(8, 12, 24, 80))
      .raycastTarget = false;
  ui::card(ui::element(world, name + "Centre", panel, {0.5f, 0.0f}, {0, y - 6}, {196, 136}), menu::kGold)
      .raycastTarget = false;
  engine::Object& list = ui::element(world, name, panel, {0.5f, 0.0f}, {0, y}, {180, 120});
  auto& handler = *list.addComponent<Handler>();
  auto* slide = list.addComponent<menus::SlideToStoredChoice>();
  slide->content = &handler;
  slide->key = std::string(key);
  auto* group = list.addComponent<engine::ToggleGroup>();
  for (std::size_t i = 0; i < N; ++i) {
    const Item& it = items[i];
    const float x = (static_cast<float>(i) - firstOffset) * kItemStep;
    engine::Object& item = ui::element(world, it.name, list.transform(), {0.5f, 0.5f}, {x, 0}, {180, 120});
    ui::card(item, menu::kCardOpaque);
    if (picture) {
      // The view fills the item above a strip with the name.
      engine::Image& view = ui::panel(
          ui::element(world, "Picture", item.transform(), {0.5f, 1.0f}, {0, -6}, {168, 80}), Color::white());
      view.sprite = picture(static_cast<int>(i));
      view.raycastTarget = false;
      caption(world, item.transform(), "Caption", {0.5f, 0.0f}, {0, 12}, {176, 24}, it.caption, 18,
              menu::kInk, it.key);
    } else {
      // One line between the lock icon above and the price below, also for the longer names.
      caption(world, item.transform(), "Caption", {0.5f, 0.5f}, {0, 4}, {176, 28}, it.caption, 19, menu::kInk,
              it.key);
    }
    engine::Object& mark = ui::element(world, "Check", item.transform(), {0.5f, 0.0f}, {0, 4}, {150, 6});
    auto* toggle = item.addComponent<engine::Toggle>();
    toggle->graphic = &ui::panel(mark, menu::kGold);
    toggle->group = group;
    if (passObject) {
      toggle->onValueChanged.bind(list.ref(), operation, item.ref());
    } else {
      toggle->onValueChanged.bind(list.ref(), operation, engine::Value(static_cast<int>(i)));
    }
    if (prefix.empty()) continue;
    auto* lock = item.addComponent<menus::LockController>();
    lock->price = it.price;
    lock->prefix = prefix;
    lock->id = static_cast<int>(i);
    engine::Object& shade = ui::lockedLook(world, item.transform());
    // The price beside a coin, clear of the name: above it on a picture, below it otherwise.
    const float priceY = picture ? 44.0f : 12.0f;
    lock->priceText = &caption(world, shade.transform(), "Price", {0.5f, 0.0f}, {14, priceY}, {110, 32},
                               std::to_string(it.price), 26, menu::kGold, "");
    ui::icon(world, shade.transform(), ui::Icon::Coins, {0.5f, 0.0f}, {-40, priceY + 1}, 30);
    lock->lockImage = shade;
  }
  return handler;
}

engine::Text& coinBalance(engine::World& world, engine::Transform& panel) {
  // At the bottom between the back and next buttons, clear of the title above.
  engine::Object& card = ui::element(world, "Coins", panel, {0.5f, 0.0f}, {0, 50}, {280, 64});
  ui::card(card, menu::kCard);
  ui::icon(world, card.transform(), ui::Icon::Coins, {0.0f, 0.5f}, {10, 0}, 46);
  caption(world, card.transform(), "Label", {0.0f, 0.5f}, {60, 0}, {100, 50}, "COINS", 22, menu::kInk,
          "GARAGE_COINS");
  return caption(world, card.transform(), "Balance", {1.0f, 0.5f}, {-12, 0}, {110, 50}, "0", 28, menu::kGold,
                 "");
}

engine::Object& dialogue(engine::World& world, engine::Transform& canvas, const std::string& name,
                         const std::string& question, const std::string& key) {
  engine::Object& d = ui::fullScreen(world, name, canvas);
  ui::panel(d, Color::bytes(0, 0, 0, 170));  // takes the pointer off the panel behind
  engine::Object& card = ui::element(world, "Card", d.transform(), {0.5f, 0.5f}, {0, 0}, {640, 300});
  ui::card(card, menu::kCardOpaque);
  caption(world, card.transform(), "Offer", {0.5f, 1.0f}, {0, -30}, {600, 80}, question, 36, menu::kGold,
          key);
  d.setActive(false);
  return d;
}

// The showroom on the sunny street corner: a turntable at the spot between the corner's lamps, the three
// bicycles parked behind it, and the menu camera looking at the spot from the front.
std::array<engine::Object*, 3> showroom(engine::World& world, ArtKit& kit, engine::Object& spot) {
  spot.transform().setPosition(kShowroomSpot);
  const Model& platform = kit.model("ShowroomPlatform", [](ModelBuilder& b) {
    b.rod({0.0f, -0.02f, 0.0f}, {0.0f, 0.06f, 0.0f}, 1.6f, Color::bytes(214, 170, 60), 32);
    b.rod({0.0f, 0.0f, 0.0f}, {0.0f, 0.1f, 0.0f}, 1.45f, Color::bytes(46, 52, 66), 32);
  });
  attachModel(world.createObject("Platform", &spot.transform()), platform);

  std::array<engine::Object*, 3> models{};
  const auto looks = bicycleLooks();
  for (std::size_t i = 0; i < models.size() && i < looks.size(); ++i) {
    BicycleModel m = buildBicycle(world, kit, looks[i]);
    parkBicycle(m);
    const float x = (static_cast<float>(i) - 1.0f) * kParkedSpacing;
    // Parked in a row at the back of the corner, turned to show their sides.
    m.root->transform().setPosition({x, 0.0f, 4.2f});
    m.root->transform().setEulerAngles({0.0f, 65.0f, 0.0f});
    auto* turntable = m.root->addComponent<menus::VehicleController>();
    turntable->y = 0.0f;  // still until it stands on the spot
    turntable->CarId = static_cast<int>(i);
    models[i] = m.root;
  }

  if (engine::Object* cameraObject = world.find("MainCamera")) {
    // Far enough back and low enough in its aim that the bicycle stands clear above the tiles.
    cameraObject->transform().setPosition({0.0f, 1.3f, -4.3f});
    cameraObject->transform().lookAt({0.0f, 0.45f, 0.0f});
  }
  return models;
}

// The first-run help: a note over the bicycles until it is tapped away, then one over the places;
// and once per install, 7 s into the first look at the bicycles, a note on the right on how
// locked ones are bought.
void garageHelp(engine::World& world, engine::Object& vehicles, engine::Object& environments) {
  const auto note = [&world](engine::Object& panel, const char* name, const char* text, const char* key,
                             Vec2 anchor = {0.0f, 0.5f}, Vec2 position = {40, 110},
                             float width = 430.0f) -> engine::Object& {
    engine::Object& help = ui::element(world, name, panel.transform(), anchor, position, {width, 110});
    ui::panel(help, Color::bytes(255, 214, 90, 235));
    menu::translate(ui::label(help, text, 26, menu::kNight), key);
    help.addComponent<engine::Button>();
    // Pulses softly so it reads as something to tap.
    help.addComponent<interface::ScaleUpDown>()->length = 0.04f;
    return help;
  };
  engine::Object& bikes =
      note(vehicles, "BicycleHelp", "Tap a bicycle to ride it, then NEXT", "HELP_BICYCLES");
  engine::Object& places =
      note(environments, "PlaceHelp", "Pick a place and a weather, then PLAY", "HELP_PLACES");
  auto* help = vehicles.addComponent<menus::MainMenuHelp>();
  help->trainSelectionHelp = bikes;
  help->EnvirmentHelp = places;
  bikes.getComponent<engine::Button>()->onClick.bind(vehicles.ref(), "hideTrainSelectionHelp");
  places.getComponent<engine::Button>()->onClick.bind(vehicles.ref(), "hideEnirmentHelp");

  engine::Object& coins = note(vehicles, "CoinsHelp", "Locked bicycles cost coins: tap one to buy it",
                               "HELP_COINS", {1.0f, 0.5f}, {-40, 150}, 360.0f);  // clear of the bicycle
  vehicles.addComponent<menus::HelpController>()->Help = coins;
  coins.getComponent<engine::Button>()->onClick.bind(vehicles.ref(), "Hide");
}

}  // namespace

engine::Object& buildGarage(engine::World& world, ArtKit& kit, engine::Object& canvas,
                            engine::Object& mainScreen, menus::LoadingSpin& loading) {
  engine::Transform& root = canvas.transform();
  engine::Object& hub = world.createObject("Garage");
  hub.setActive(false);  // wired first; its start shows the main panel
  auto* menu = hub.addComponent<menus::SelectionMenu>();
  menu->MainMenu = mainScreen;
  menu->LoadingScript = &loading;

  // Bicycles.
  engine::Object& vehicles = ui::fullScreen(world, "VehicleSelection", root);
  menu::translate(menu::title(world, vehicles.transform(), "CHOOSE YOUR BICYCLE", -50.0f),
                  "GARAGE_VEHICLE_TITLE");
  menu->totalCoinsVehicleSelection = &coinBalance(world, vehicles.transform());
  auto& bicycleList = itemList<menus::VehicleContentHandler>(
      world, vehicles.transform(), "VehicleContent", 150.0f, kBicycles, 1.5f, "Vehicle", "VehicleSelect",
      true, core::StoreKeys::SelectedVehicleNum);
  bicycleList.sMenu = menu;
  ui::withIcon(world,
               menu::translate(menu::button(world, vehicles.transform(), "VehicleBack", {0.0f, 0.0f},
                                            {40, 40}, {200, 80}, menu::kStop, "BACK", &hub, "BackClickVTM"),
                               "GARAGE_BACK"),
               ui::Icon::Back);
  ui::withIcon(world,
               menu::translate(menu::button(world, vehicles.transform(), "Next", {1.0f, 0.0f}, {-40, 40},
                                            {200, 80}, menu::kGo, "NEXT", &hub, "NextClickESelect"),
                               "GARAGE_NEXT"),
               ui::Icon::Play);

  // Environments and weathers.
  engine::Object& environments = ui::fullScreen(world, "EnvSelection", root);
  ui::panel(environments, ui::style::kDim);  // the street stays in view behind
  menu::translate(menu::title(world, environments.transform(), "CHOOSE WHERE TO RIDE", -50.0f),
                  "GARAGE_ENV_TITLE");
  menu->totalCoinsEnvoimentSelection = &coinBalance(world, environments.transform());
  // The four weathers a little smaller, so the whole row fits on the screen wherever the
  // stored choice slides it.
  engine::Object& weatherRow =
      ui::element(world, "OptionRow", environments.transform(), {0.5f, 0.0f}, {0, 160.0f}, {180, 120});
  weatherRow.transform().setLocalScale({0.75f, 0.75f, 1.0f});
  auto& weatherList = itemList<menus::OptionContentHandler>(
      world, weatherRow.transform(), "OptionContent", 0.0f, kWeathers, 0.0f, "", "OptionSelect", false,
      core::StoreKeys::SelectedOptionNum, [&kit](int i) {
        // Drawn once a run, kept in the kit.
        return kit.picture("Weather" + std::to_string(i), [i] { return ui::weatherPicture(i); });
      });
  weatherList.sMenu = menu;
  auto& envList = itemList<menus::EnviormentContentHandler>(
      world, environments.transform(), "EnvContent", 420.0f, kEnvironments, 1.0f, "Env", "EnvSelect", false,
      core::StoreKeys::SelectedEnvNum, ui::environmentPicture);
  envList.sMenu = menu;
  envList.optContHandle = &weatherList;
  envList.snowEffect = weatherList.object().transform().child(3)->object();
  caption(world, environments.transform(), "WeatherHint", {0.5f, 0.0f}, {0, 330}, {900, 36},
          "Snow falls only in the snowy hills", 24, menu::kInk, "GARAGE_SNOW_HINT");
  ui::withIcon(world,
               menu::translate(menu::button(world, environments.transform(), "EnvBack", {0.0f, 0.0f},
                                            {40, 40}, {200, 80}, menu::kStop, "BACK", &hub, "BackClickETV"),
                               "GARAGE_BACK"),
               ui::Icon::Back);
  ui::withIcon(world,
               menu::translate(menu::button(world, environments.transform(), "GaragePlay", {1.0f, 0.0f},
                                            {-40, 40}, {200, 80}, menu::kGo, "PLAY", &hub, "Play"),
                               "MAIN_PLAY"),
               ui::Icon::Play);
  menu->VehicleSelection = vehicles;
  menu->EnvSelection = environments;
  for (const char* name : {"VehicleBack", "EnvBack"})
    if (engine::Object* b = world.findIncludingInactive(name))
      b->addComponent<interface::tweens>()->buttonTween = interface::Tweenbuttons::slideToRightSide;
  for (const char* name : {"Next", "GaragePlay"})
    if (engine::Object* b = world.findIncludingInactive(name))
      b->addComponent<interface::tweens>()->buttonTween = interface::Tweenbuttons::slideToLeftSide;
  garageHelp(world, vehicles, environments);

  // Dialogues.
  engine::Object& purchase =
      dialogue(world, root, "PurchaseDialogue", "Unlock it for its price in coins?", "GARAGE_BUY_QUESTION");
  engine::Transform& buyCard = *purchase.transform().child(0);
  menu->purchasePrice =
      &caption(world, buyCard, "Price", {0.5f, 1.0f}, {0, -120}, {600, 50}, "0", 40, menu::kGold, "");
  menu::translate(
      menu::button(world, buyCard, "No", {0.5f, 0.0f}, {-150, 50}, {240, 90}, menu::kStop, "NO", &hub, "NO"),
      "EXIT_NO");
  menu::translate(
      menu::button(world, buyCard, "Yes", {0.5f, 0.0f}, {150, 50}, {240, 90}, menu::kGo, "YES", &hub, "YES"),
      "EXIT_YES");
  engine::Object& shortOf = dialogue(world, root, "InsufficentDialogue",
                                     "Not enough coins yet: ride to earn more!", "GARAGE_NOT_ENOUGH");
  menu::translate(menu::button(world, *shortOf.transform().child(0), "Ok", {0.5f, 0.0f}, {0, 50}, {240, 90},
                               menu::kGo, "OK", &hub, "OK"),
                  "GARAGE_OK");
  menu->PurchaseDialogue = purchase;
  menu->InsufficentDialogue = shortOf;

  // Showroom.
  engine::Object& spot = world.createObject("VehicleSelPosition");
  auto* garage = hub.addComponent<menus::MainMenuGarage>();
  garage->sMenu = menu;
  for (engine::Object* model : showroom(world, kit, spot)) garage->CarArr.push_back(model);
  menu->mmGarage = garage;
  menu->vehicleSelTransforn = spot;

  hub.setActive(true);
  return hub;
}

}  // namespace content
