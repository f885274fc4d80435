// The garage's panels. The bicycle panel is see-through in its middle: the menu camera looks at
// the showroom spot, where the chosen bicycle turns on a platform. Prices are coins; the first
// bicycle and the city are free.

#include "content/scenes/GaragePanels.h"

#include <array>
#include <string>

#include "content/models/Bicycle.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiKit.h"
#include "core/StoreKeys.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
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
constexpr float kParkedSpacing = 2.5f;       // metres between bicycles parked behind the menu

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
template <typename Handler, std::size_t N>
Handler& itemList(engine::World& world, engine::Transform& panel, const std::string& name, float y,
                  const std::array<Item, N>& items, float firstOffset, const std::string& prefix,
                  const std::string& operation, bool passObject, std::string_view key) {
  ui::panel(ui::element(world, name + "Band", panel, {0.5f, 0.0f}, {0, y - 8}, {1600, 136}),
            Color::bytes(8, 12, 24, 80))
      .raycastTarget = false;
  ui::panel(ui::element(world, name + "Centre", panel, {0.5f, 0.0f}, {0, y - 6}, {192, 132}), menu::kGold)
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
    ui::panel(item, menu::kCardOpaque);
    // One line between the lock word above and the price below, also for the longer names.
    caption(world, item.transform(), "Caption", {0.5f, 0.5f}, {0, 6}, {176, 30}, it.caption, 19, menu::kInk,
            it.key);
    engine::Object& mark = ui::element(world, "Check", item.transform(), {0.5f, 0.0f}, {0, 8}, {150, 8});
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
    engine::Object& shade = ui::fullScreen(world, "Lock", item.transform());
    ui::panel(shade, Color::bytes(0, 0, 0, 150)).raycastTarget = false;
    caption(world, shade.transform(), "Locked", {0.5f, 1.0f}, {0, -16}, {170, 26}, "LOCKED", 18, menu::kStop,
            "GARAGE_LOCKED");
    lock->priceText = &caption(world, shade.transform(), "Price", {0.5f, 0.0f}, {0, 24}, {170, 32},
                               std::to_string(it.price), 24, menu::kGold, "");
    lock->lockImage = shade;
  }
  return handler;
}

engine::Text& coinBalance(engine::World& world, engine::Transform& panel) {
  // At the bottom between the back and next buttons, clear of the title above.
  engine::Object& card = ui::element(world, "Coins", panel, {0.5f, 0.0f}, {0, 50}, {260, 60});
  ui::panel(card, menu::kCard);
  caption(world, card.transform(), "Label", {0.0f, 0.5f}, {10, 0}, {130, 50}, "COINS", 24, menu::kInk,
          "GARAGE_COINS");
  return caption(world, card.transform(), "Balance", {1.0f, 0.5f}, {-10, 0}, {110, 50}, "0", 28, menu::kGold,
                 "");
}

engine::Object& dialogue(engine::World& world, engine::Transform& canvas, const std::string& name,
                         const std::string& question, const std::string& key) {
  engine::Object& d = ui::fullScreen(world, name, canvas);
  ui::panel(d, Color::bytes(0, 0, 0, 170));  // takes the pointer off the panel behind
  engine::Object& card = ui::element(world, "Card", d.transform(), {0.5f, 0.5f}, {0, 0}, {640, 300});
  ui::panel(card, menu::kCardOpaque);
  caption(world, card.transform(), "Offer", {0.5f, 1.0f}, {0, -30}, {600, 80}, question, 36, menu::kGold,
          key);
  d.setActive(false);
  return d;
}

// The showroom: a platform at the spot, the three bicycles parked behind it, a sun and the menu
// camera looking at the spot from the front.
std::array<engine::Object*, 3> showroom(engine::World& world, ArtKit& kit, engine::Object& spot) {
  spot.transform().setPosition(kShowroomSpot);
  const Model& platform = kit.model("ShowroomPlatform", [](ModelBuilder& b) {
    b.rod({0.0f, -0.12f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1.5f, Color::bytes(46, 52, 66), 24);
  });
  attachModel(world.createObject("Platform", &spot.transform()), platform);

  std::array<engine::Object*, 3> models{};
  const auto looks = bicycleLooks();
  for (std::size_t i = 0; i < models.size() && i < looks.size(); ++i) {
    BicycleModel m = buildBicycle(world, kit, looks[i]);
    m.handlebarView->setActive(false);  // the ride's handlebar view; no use in the showroom
    const float x = (static_cast<float>(i) - 1.0f) * kParkedSpacing;
    m.root->transform().setPosition({x, 0.0f, 6.0f});
    auto* turntable = m.root->addComponent<menus::VehicleController>();
    turntable->y = 0.0f;  // still until it stands on the spot
    turntable->CarId = static_cast<int>(i);
    models[i] = m.root;
  }

  engine::Object& sun = world.createObject("ShowroomSun");
  sun.transform().setEulerAngles({50.0f, -30.0f, 0.0f});
  sun.addComponent<engine::Light>(engine::LightType::Directional)->intensity = 1.1f;

  if (engine::Object* cameraObject = world.find("MainCamera")) {
    // Far enough back and low enough in its aim that the bicycle stands clear above the tiles.
    cameraObject->transform().setPosition({0.0f, 1.3f, -4.3f});
    cameraObject->transform().lookAt({0.0f, 0.45f, 0.0f});
    if (auto* camera = cameraObject->getComponent<engine::Camera>())
      camera->backgroundColor = Color::bytes(96, 150, 210);
  }
  return models;
}

// The first-run help: a note over the bicycles until it is tapped away, then one over the places.
void garageHelp(engine::World& world, engine::Object& vehicles, engine::Object& environments) {
  const auto note = [&world](engine::Object& panel, const char* name, const char* text,
                             const char* key) -> engine::Object& {
    engine::Object& help = ui::element(world, name, panel.transform(), {0.0f, 0.5f}, {40, 110}, {430, 110});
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
  menu::translate(menu::button(world, vehicles.transform(), "VehicleBack", {0.0f, 0.0f}, {40, 40}, {200, 80},
                               menu::kStop, "BACK", &hub, "BackClickVTM"),
                  "GARAGE_BACK");
  menu::translate(menu::button(world, vehicles.transform(), "Next", {1.0f, 0.0f}, {-40, 40}, {200, 80},
                               menu::kGo, "NEXT", &hub, "NextClickESelect"),
                  "GARAGE_NEXT");

  // Environments and weathers.
  engine::Object& environments = ui::fullScreen(world, "EnvSelection", root);
  ui::panel(environments, menu::kNight);
  menu::translate(menu::title(world, environments.transform(), "CHOOSE WHERE TO RIDE", -50.0f),
                  "GARAGE_ENV_TITLE");
  menu->totalCoinsEnvoimentSelection = &coinBalance(world, environments.transform());
  // The four weathers a little smaller, so the whole row fits on the screen wherever the
  // stored choice slides it.
  engine::Object& weatherRow =
      ui::element(world, "OptionRow", environments.transform(), {0.5f, 0.0f}, {0, 160.0f}, {180, 120});
  weatherRow.transform().setLocalScale({0.82f, 0.82f, 1.0f});
  auto& weatherList = itemList<menus::OptionContentHandler>(world, weatherRow.transform(), "OptionContent",
                                                            0.0f, kWeathers, 0.0f, "", "OptionSelect", false,
                                                            core::StoreKeys::SelectedOptionNum);
  weatherList.sMenu = menu;
  auto& envList = itemList<menus::EnviormentContentHandler>(world, environments.transform(), "EnvContent",
                                                            420.0f, kEnvironments, 1.0f, "Env", "EnvSelect",
                                                            false, core::StoreKeys::SelectedEnvNum);
  envList.sMenu = menu;
  envList.optContHandle = &weatherList;
  envList.snowEffect = weatherList.object().transform().child(3)->object();
  caption(world, environments.transform(), "WeatherHint", {0.5f, 0.0f}, {0, 330}, {900, 36},
          "Snow falls only in the snowy hills", 24, menu::kInk, "GARAGE_SNOW_HINT");
  menu::translate(menu::button(world, environments.transform(), "EnvBack", {0.0f, 0.0f}, {40, 40}, {200, 80},
                               menu::kStop, "BACK", &hub, "BackClickETV"),
                  "GARAGE_BACK");
  menu::translate(menu::button(world, environments.transform(), "GaragePlay", {1.0f, 0.0f}, {-40, 40},
                               {200, 80}, menu::kGo, "PLAY", &hub, "Play"),
                  "MAIN_PLAY");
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
