/*
 * Builds an extra garage menu: a main panel and two selection panels on the canvas, and three
 * pop-ups made of 3D objects in front of the main camera. addEarlierGarage creates them, stores
 * references between them, hides them and returns the main panel for the caller to show. The main
 * panel refers to both selection panels, these refer to each other, and buttons on the bus panel
 * open the pop-ups, which hold a reference back to it. Objects are therefore created first and
 * linked afterwards, and the order of creation on the canvas also decides what covers what.
 */
#include "content/scenes/EarlierGarage.h"

#include <string>

#include "cockpit/BlackOutFade.h"
#include "cockpit/BlackOutHandler.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/WorldText.h"
#include "menus/EarlierMainMenu.h"
#include "shop/EarlierGarage.h"
#include "shop/RayPickedPopUps.h"

namespace content {
namespace {

using engine::Color;
using engine::Vec3;

// The pop-ups stand this close to the camera, in front of the showroom, and are drawn to this
// scale of their layout (in metres at six metres away), so they fill the same part of the screen.
constexpr float kPopUpDistance = 2.7f;
constexpr float kPopUpScale = kPopUpDistance / 6.0f;

// One item of a panel: its card, whose first child is the lock icon, a pick button and, for a
// locked item, a buy button.
engine::Object& item(engine::World& world, engine::Transform& panel, const std::string& name, float x,
                     engine::Object& owner, const std::string& pickNum, const std::string& pick, int number,
                     const std::string& buy, int price) {
  engine::Object& card = ui::element(world, name, panel, {0.5f, 0.5f}, {x, 10}, {260, 240});
  // Has to stay the first child made on the card: addEarlierGarage hides the lock of the open
  // items through firstChild(), and would hide another part if one came before it.
  engine::Object& lock = ui::element(world, "Lock", card.transform(), {0.5f, 1.0f}, {0, -10}, {240, 40});
  ui::panel(lock, menu::kStop);
  ui::label(lock, "LOCKED", 24, menu::kInk);
  ui::panel(card, menu::kCardOpaque);
  ui::label(ui::element(world, "Name", card.transform(), {0.5f, 0.5f}, {0, 20}, {240, 60}), name, 30,
            menu::kInk);
  // The pick's number is sent before the pick itself.
  auto* choose =
      menu::button(world, card.transform(), "Choose", {0.5f, 0.0f}, {0, 70}, {220, 50}, menu::kGo, "CHOOSE")
          .getComponent<engine::Button>();
  choose->onClick.bind(owner.ref(), pickNum, number);
  // Passes the card itself, so the owner learns which card was picked as well as its number.
  choose->onClick.bind(owner.ref(), pick, card.ref());
  // An item without a buy operation gets no buy button and its price goes unused. Otherwise the
  // same price makes the caption and the argument, so the sum shown and the sum sent cannot
  // differ.
  if (!buy.empty())
    menu::button(world, card.transform(), "Buy", {0.5f, 0.0f}, {0, 12}, {220, 50}, menu::kGold,
                 "BUY " + std::to_string(price))
        .getComponent<engine::Button>()
        ->onClick.bind(owner.ref(), buy, price);
  return card;
}

// Gives back two things: the panel as the result, and through `balance` the text for the coins,
// which the caller links to the panel's component.
engine::Object& panel(engine::World& world, engine::Transform& canvas, const std::string& name,
                      const std::string& title, engine::Text*& balance) {
  engine::Object& p = ui::fullScreen(world, name, canvas);
  ui::panel(p, Color::bytes(18, 26, 44));
  menu::title(world, p.transform(), title);
  balance = &ui::label(ui::element(world, "Balance", p.transform(), {1.0f, 1.0f}, {-40, -70}, {260, 50}), "0",
                       32, menu::kGold, engine::TextAnchor::MiddleRight);
  return p;
}

// Declared ahead because box() below captions its buttons with it.
engine::WorldText& caption3d(engine::World& world, engine::Transform& parent, const std::string& text,
                             Vec3 at, float size);

// A 3D button the pop-ups' ray finds by name.
void box(engine::World& world, engine::Transform& parent, const std::string& name, Vec3 at, Color color,
         const std::string& caption) {
  // The mesh and the collider use the same size, so the part that can be hit is the part that is
  // seen. At the scale of 0.45 it is 1.08 by 0.45 by 0.135.
  const Vec3 size = Vec3{2.4f, 1.0f, 0.3f} * kPopUpScale;
  // The name is what counts for the ray and the caption is only shown: the box named "Download"
  // reads "WATCH: +1000". Captions can be reworded freely, names cannot.
  engine::Object& b = world.createObject(name, &parent);
  b.transform().setLocalPosition(at * kPopUpScale);
  b.addComponent<engine::MeshRenderer>(engine::meshes::shared(engine::meshes::box(size)),
                                       std::make_shared<engine::Material>(color, engine::Shading::Unlit));
  b.addComponent<engine::BoxCollider>()->setSize(size);
  // Negative z is towards the camera here. The caption stands at -0.09 after scaling, just in
  // front of the box's face at -0.0675.
  caption3d(world, b.transform(), caption, {0.0f, 0.0f, -0.2f}, 0.4f);
}

engine::WorldText& caption3d(engine::World& world, engine::Transform& parent, const std::string& text,
                             Vec3 at, float size) {
  engine::Object& l = world.createObject("Caption", &parent);
  // Position and character size are scaled in here, so callers pass plain layout values; scaling
  // them beforehand would shrink the text twice.
  l.transform().setLocalPosition(at * kPopUpScale);
  auto* t = l.addComponent<engine::WorldText>();
  t->text = text;
  t->fontSize = 10;
  t->characterSize = size * kPopUpScale;
  t->anchor = engine::TextAnchor::MiddleCenter;
  t->alignment = engine::TextAlignment::Center;
  return *t;
}

// A pop-up's root in front of the camera, on a dark board (no collider: the ray finds only the
// buttons) that hides the showroom behind it.
engine::Object& popUpRoot(engine::World& world, engine::Camera& camera, const std::string& name,
                          const std::string& heading) {
  engine::Object& root = world.createObject(name);
  // Square to the camera and nearer than the showroom, so nothing of the menu stands in front.
  root.transform().setRotation(camera.transform().rotation());
  // Worked out once from where the camera stands at this moment; the root is not a child of the
  // camera, so it does not follow later moves.
  root.transform().setPosition(camera.transform().position() + camera.transform().forward() * kPopUpDistance);
  engine::Object& board = world.createObject("Board", &root.transform());
  // Behind the buttons: scaled, the board's centre is 0.225 further from the camera than the root,
  // while the boxes reach back only 0.0675.
  board.transform().setLocalPosition(Vec3{0.0f, 0.3f, 0.5f} * kPopUpScale);
  board.addComponent<engine::MeshRenderer>(
      engine::meshes::shared(engine::meshes::box(Vec3{16.0f, 9.0f, 0.1f} * kPopUpScale)),
      std::make_shared<engine::Material>(Color::bytes(24, 32, 54), engine::Shading::Unlit));
  caption3d(world, root.transform(), heading, {0.0f, 2.4f, -0.2f}, 0.5f);
  return root;
}

// The earlier main-menu panel, under the garage's panels so they open over it.
engine::Object& earlierMainMenu(engine::World& world, engine::Transform& canvas) {
  engine::Object& p = ui::fullScreen(world, "EarlierMainMenu", canvas);
  ui::panel(p, Color::bytes(18, 26, 44));
  menu::title(world, p.transform(), "CLASSIC GARAGE");
  auto* menuPanel = p.addComponent<menus::MainMenu>();
  menuPanel->TotalCoins =
      &ui::label(ui::element(world, "TotalCoins", p.transform(), {1.0f, 1.0f}, {-40, -70}, {260, 50}), "0",
                 30, menu::kGold, engine::TextAnchor::MiddleRight);
  const struct {
    const char* name;
    const char* caption;
    const char* operation;
    float y;
    Color color;
  } kButtons[] = {{"Play", "PLAY", "PlayClick", 90, menu::kGo},
                  {"Settings", "SETTINGS", "SettingClick", 0, menu::kCard},
                  {"MoreApps", "MORE APPS", "MoreAppsClick", -90, menu::kCard}};
  // Rows 90 apart with buttons 70 high leave gaps of 20.
  for (const auto& b : kButtons)
    menu::button(world, p.transform(), b.name, {0.5f, 0.5f}, {0, b.y}, {320, 70}, b.color, b.caption, &p,
                 b.operation);
  menu::button(world, p.transform(), "Back", {0.0f, 0.0f}, {40, 40}, {200, 80}, menu::kStop, "BACK")
      .getComponent<engine::Button>()
      ->onClick.addListener([panel = p.ref()] {
        // The listener keeps a ref and tests it, so a click after the panel is gone does nothing.
        if (panel) panel->setActive(false);
      });
  // A quick blink to black as a panel opens, as in the ride's change of view.
  engine::Object& blackOut = ui::fullScreen(world, "blackOut", p.transform());
  // Covers the panel because it is made last, and takes no clicks, so the buttons beneath still
  // work while it fades.
  ui::panel(blackOut, Color::black()).raycastTarget = false;
  blackOut.addComponent<cockpit::BlackOutHandler>();
  blackOut.addComponent<cockpit::BlackOutFade>()->fadeSeconds = 0.35f;
  blackOut.setActive(false);
  menuPanel->blackOut = blackOut;
  return p;
}

}  // namespace

engine::Object* addEarlierGarage(engine::World& world, engine::Transform& canvas) {
  engine::Object* cameraObject = world.find("MainCamera");
  engine::Camera* found = cameraObject != nullptr ? cameraObject->getComponent<engine::Camera>() : nullptr;
  // Tested before anything is created, so a scene without the camera is left unchanged and the
  // caller gets null. The camera is looked up by object name, so it must already exist under that
  // name.
  if (found == nullptr) {
    engine::Log::error("The earlier garage needs the scene's MainCamera for its pop-ups; not added");
    return nullptr;
  }
  engine::Camera& camera = *found;
  // Comes before the two selection panels on purpose: made later, it would lie over them.
  engine::Object& earlier = earlierMainMenu(world, canvas);
  engine::Text* busBalance = nullptr;
  engine::Text* envBalance = nullptr;
  engine::Object& buses = panel(world, canvas, "BusSelection", "CHOOSE YOUR BUS", busBalance);
  engine::Object& envs = panel(world, canvas, "BusEnvSelection", "CHOOSE THE ROAD", envBalance);
  // Both panels exist by now, which the links below need, since each component refers to the
  // other's panel.
  auto* busPanel = buses.addComponent<shop::BusSelection>();
  auto* envPanel = envs.addComponent<shop::levelSelection>();
  busPanel->TotalCoins = busBalance;
  busPanel->EnvSelection = envs;
  envPanel->TotalCoins = envBalance;
  envPanel->busSelection = buses;

  // Cards 260 wide at -300, 0 and 300 leave gaps of 40. The numbers 0, 1 and 2 identify the buses
  // and have to agree with the LockBus fields and the purchase operations.
  item(world, buses.transform(), "City Bus", -300, buses, "SelectBusNum", "SelectBus", 0, "", 0)
      .transform()
      .firstChild()
      ->object()
      .setActive(false);  // the first bus is always open
  // The field gets the whole card and not the lock strip, which is the card's first child.
  busPanel->LockBus1 =
      item(world, buses.transform(), "Coach", 0, buses, "SelectBusNum", "SelectBus", 1, "PurchaseBus1", 500);
  busPanel->LockBus2 = item(world, buses.transform(), "Double Decker", 300, buses, "SelectBusNum",
                            "SelectBus", 2, "PurchaseBus2", 1000);
  // The first road is open too, so its lock is hidden in the same way.
  item(world, envs.transform(), "Harbour", -160, envs, "SelectEnvNum", "SelectEnv", 0, "", 0)
      .transform()
      .firstChild()
      ->object()
      .setActive(false);
  envPanel->LockEnv1 = item(world, envs.transform(), "Mountains", 160, envs, "SelectEnvNum", "SelectEnv", 1,
                            "PurchaseEnv1", 800);
  // Made after the road cards so that it covers them. The same object is handed to the main panel
  // further down.
  engine::Object& loading = ui::fullScreen(world, "Loading", envs.transform());
  ui::panel(loading, Color::bytes(10, 14, 24, 235));
  ui::label(loading, "Loading…", 44, menu::kInk);
  loading.setActive(false);
  envPanel->LoadingSpin = loading;
  menu::button(world, buses.transform(), "Close", {0.0f, 0.0f}, {40, 40}, {200, 80}, menu::kStop, "BACK",
               &buses, "Close");
  menu::button(world, envs.transform(), "Close", {0.0f, 0.0f}, {40, 40}, {200, 80}, menu::kStop, "BACK",
               &envs, "Close");

  // The pop-ups stand in front of the camera, hidden until the vehicle panel's buttons open them.
  engine::Object& buy = popUpRoot(world, camera, "buyPopUP", "BUY THIS BICYCLE?");
  auto* buyer = buy.addComponent<shop::buyPopUP>();
  // The camera that placed the pop-up is also the one it picks with, so the boxes are hit where
  // they are seen.
  buyer->uiCamera = &camera;
  buyer->BIKESelectionMenu = buses;
  box(world, buy.transform(), "YES", {-1.5f, -1.0f, 0.0f}, Color::bytes(46, 170, 90), "YES");
  box(world, buy.transform(), "NO", {1.5f, -1.0f, 0.0f}, Color::bytes(210, 60, 60), "NO");
  buyer->costText = &caption3d(world, buy.transform(), " 0", {0.0f, 1.0f, -0.2f}, 0.6f);

  engine::Object& free = popUpRoot(world, camera, "freeCoinsADpromotion", "FREE COINS");
  auto* offer = free.addComponent<shop::freeCoinsADpromotion>();
  offer->uiCamera = &camera;
  offer->BIKESelectionMenu = buses;
  box(world, free.transform(), "Download", {0.0f, 0.6f, 0.0f}, Color::bytes(235, 170, 40), "WATCH: +1000");
  box(world, free.transform(), "BACK", {0.0f, -0.8f, 0.0f}, Color::bytes(90, 96, 110), "BACK");

  engine::Object& packs = popUpRoot(world, camera, "InappPurchases", "COIN PACKS");
  auto* shopPacks = packs.addComponent<shop::InappPurchases>();
  shopPacks->uiCamera = &camera;
  shopPacks->bikeSelectionMenu = buses;
  // The boxes stand at -3, 0 and 3, scaled to -1.35, 0 and 1.35; each is 1.08 wide, which leaves
  // gaps of 0.27. Their names run from "buy1" to "buy3".
  for (int i = 1; i <= 3; ++i)
    box(world, packs.transform(), "buy" + std::to_string(i),
        {-3.0f + 3.0f * static_cast<float>(i - 1), 0.6f, 0.0f}, Color::bytes(60, 150, 235),
        "PACK " + std::to_string(i));
  box(world, packs.transform(), "BACK", {0.0f, -0.8f, 0.0f}, Color::bytes(90, 96, 110), "BACK");

  engine::Object& canvasObject = canvas.object();
  buyer->coveringCanvas = canvasObject;
  offer->coveringCanvas = canvasObject;
  shopPacks->coveringCanvas = canvasObject;
  // Comparing addresses tells the three pop-ups apart and picks the caption and place of each
  // opening button. At -240, 0 and 240 the 220 wide buttons are 20 apart.
  for (engine::Object* popUp : {&buy, &free, &packs}) {
    const std::string caption = popUp == &buy ? "BUY" : popUp == &free ? "FREE COINS" : "COIN PACKS";
    const float x = popUp == &buy ? -240.0f : popUp == &free ? 0.0f : 240.0f;
    engine::Object& open = menu::button(world, buses.transform(), caption, {0.5f, 0.0f}, {x, 40}, {220, 70},
                                        menu::kCard, caption);
    auto* click = open.getComponent<engine::Button>();
    // Captures refs by value, because the loop variable and the local references no longer exist
    // when the button is clicked.
    click->onClick.addListener([target = popUp->ref(), panelRef = buses.ref()] {
      if (target) target->setActive(true);
      // The bus panel fills the screen with a solid background, so it makes way for the pop-up.
      if (panelRef) panelRef->setActive(false);
    });
    // Hidden only now that its button holds a ref to it; the click above turns it on again.
    popUp->setActive(false);
  }
  buses.setActive(false);
  envs.setActive(false);

  // Filled in last because the selection panels and the loading overlay did not exist when the
  // main panel was built. The component was added by earlierMainMenu, so the lookup finds it.
  auto* menuPanel = earlier.getComponent<menus::MainMenu>();
  menuPanel->BusSelection = buses;
  menuPanel->EnvSelection = envs;
  menuPanel->Loading = loading;
  // Searched among inactive objects too, as a settings panel may well be hidden at this point; it
  // has to be built before this function runs to be found.
  menuPanel->SettingController = world.findIncludingInactive("SettingsPanel");
  earlier.setActive(false);
  return &earlier;
}

}  // namespace content
