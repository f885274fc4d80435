#include "content/scenes/MenuBackdrop.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/models/Bicycle.h"
#include "content/models/Environment.h"
#include "content/models/Road.h"
#include "content/models/Roadside.h"
#include "content/models/Traffic.h"
#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/store/SettingsService.h"
#include "engine/tween/Tweener.h"
#include "menus/VehicleController.h"

namespace content {
namespace {

using engine::Color;
using engine::Vec3;

constexpr float kStreetZ = 14.0f;        // metres: the road's centre line runs along x here
constexpr float kStreetLength = 240.0f;  // metres of road, centred on the view
constexpr float kTrafficReach = 70.0f;   // metres either side of the view where cars turn up and leave
constexpr float kSkyTurn = 300.0f;       // seconds for the clouds and mountains to go once round

RoadLayout streetLayout() { return RoadLayout{.lanes = 4, .laneWidth = 3.0f, .length = kStreetLength}; }

// A long slab of paving under the corner and the showroom.
void pavement(engine::World& world, ArtKit& kit, engine::Transform& root) {
  const Model& slab = kit.model("MenuPavement", [](ModelBuilder& b) {
    b.box({0.0f, -0.05f, 0.0f}, {kStreetLength, 0.1f, 14.0f}, Color::bytes(176, 174, 168));
    // Paving joints every three metres across, a kerb along the road.
    for (int i = -40; i <= 40; ++i)
      b.box({static_cast<float>(i) * 3.0f, 0.002f, 0.0f}, {0.06f, 0.1f, 14.0f}, Color::bytes(150, 148, 142));
    b.box({0.0f, 0.02f, 6.9f}, {kStreetLength, 0.16f, 0.3f}, Color::bytes(200, 200, 196));
  });
  engine::Object& o = world.createObject("Pavement", &root);
  o.transform().setLocalPosition({0.0f, 0.0f, kStreetZ - streetLayout().width() * 0.5f - 7.2f});
  attachModel(o, slab);
}

// Houses on the far side, lamps on the near side.
void streetside(engine::World& world, ArtKit& kit, engine::Transform& road) {
  const RoadLayout layout = streetLayout();
  // The road runs along the root's z; its local -x is the far side seen from the corner.
  for (int i = 0; i * 13.0f < layout.length; ++i) {
    engine::Object& house = buildProp(world, kit, PropKind::Building, &road, i * 3 + 1);
    house.transform().setLocalPosition(
        {-(layout.width() * 0.5f + 9.0f), 0.0f, 6.0f + static_cast<float>(i) * 13.0f});
    house.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
  }
  for (int i = 0; i * 24.0f < layout.length; ++i) {
    engine::Object& tree =
        buildProp(world, kit, i % 2 ? PropKind::RoundTree : PropKind::PoplarTree, &road, i);
    tree.transform().setLocalPosition(
        {-(layout.width() * 0.5f + 2.5f), 0.0f, 12.0f + static_cast<float>(i) * 24.0f});
  }
}

// A lamp post on the corner. The sun lights the corner; a lamp's own light would wash out the
// pale paving at this distance.
void cornerLamp(engine::World& world, ArtKit& kit, engine::Transform& root, float x, float turn) {
  engine::Object& post = buildProp(world, kit, PropKind::StreetLamp, &root);
  post.transform().setLocalPosition({x, 0.0f, 3.0f});
  post.transform().setLocalEulerAngles({0.0f, turn, 0.0f});
}

// Cars along the street, each driving through the view from one end to the other, again and
// again, set off one after another so the road is never empty for long.
void traffic(engine::World& world, ArtKit& kit, engine::Transform& root) {
  auto* tweener = world.engine().system<engine::Tweener>();
  const std::vector<VehicleLook> looks = trafficLooks();
  const RoadLayout layout = streetLayout();
  constexpr int kCars = 6;
  for (int i = 0; i < kCars; ++i) {
    const VehicleLook& look = looks[static_cast<std::size_t>(i) % looks.size()];
    VehicleModel car = buildVehicle(world, kit, look, &root);
    const int lane = (i * 3) % layout.lanes;
    // Lane 0 is the far one: the cars drive to +x, with the road's left on the far side.
    const float z = kStreetZ - layout.laneCentre(lane);
    const float speed = 9.0f + static_cast<float>((i * 7) % 5) * 1.5f;  // metres per second
    // Spread along the road at first, so the street is busy from the first frame; each car then
    // drives off the far end and comes round again from the near one.
    const float startX = -kTrafficReach + static_cast<float>(i) * (2.0f * kTrafficReach / kCars);
    car.root->transform().setLocalPosition({startX, 0.0f, z});
    car.root->transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    if (!tweener) continue;
    engine::Object* body = car.root;
    const engine::TweenOptions round{
        .speed = speed, .ease = engine::EaseType::Linear, .loop = engine::LoopType::Loop, .isLocal = true};
    tweener->moveTo(*body, {kTrafficReach, 0.0f, z},
                    {.speed = speed,
                     .ease = engine::EaseType::Linear,
                     .isLocal = true,
                     .onCompleteCallback = [tweener, body, z, round] {
                       body->transform().setLocalPosition({-kTrafficReach, 0.0f, z});
                       tweener->moveTo(*body, {kTrafficReach, 0.0f, z}, round);
                     }});
  }
}

// The chosen bicycle on the corner, turning slowly.
void cornerBicycle(engine::World& world, ArtKit& kit, engine::Transform& root) {
  const auto looks = bicycleLooks();
  int chosen = 0;
  if (world.engine().system<engine::SettingsService>())
    chosen = engine::SettingsService::of(world.engine()).getInt(core::StoreKeys::SelectedVehicleNum);
  if (chosen < 0 || chosen >= static_cast<int>(looks.size())) chosen = 0;
  BicycleModel m = buildBicycle(world, kit, looks[static_cast<std::size_t>(chosen)], &root);
  parkBicycle(m);
  m.root->transform().setLocalPosition(kMenuCornerSpot);
  m.root->transform().setLocalEulerAngles({0.0f, 60.0f, 0.0f});
  auto* turntable = m.root->addComponent<menus::VehicleController>();
  turntable->speed = 12.0f;  // degrees per second: a slow show, not a spin
}

}  // namespace

void parkBicycle(BicycleModel& bicycle) {
  if (bicycle.handlebarView) bicycle.handlebarView->setActive(false);
  if (!bicycle.root) return;
  for (engine::Light* lamp : bicycle.root->getComponentsInChildren<engine::Light>(true))
    lamp->setEnabled(false);
}

engine::Object& buildMenuBackdrop(engine::World& world, ArtKit& kit, MenuBackdropOptions options) {
  EnvironmentLook look = cityLook();
  look.hazeDensity = 0.006f;
  EnvironmentModel env = buildEnvironment(world, kit, look);
  engine::Object& root = *env.root;
  root.setName("MenuBackdrop");

  engine::Object& road = world.createObject("Street", &root.transform());
  road.transform().setLocalPosition({-kStreetLength * 0.5f, 0.0f, kStreetZ});
  road.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
  buildRoadBlock(world, kit, look.road, streetLayout(), &road.transform());
  streetside(world, kit, road.transform());
  pavement(world, kit, root.transform());
  cornerLamp(world, kit, root.transform(), -3.4f, 0.0f);
  cornerLamp(world, kit, root.transform(), 3.4f, 180.0f);
  traffic(world, kit, root.transform());

  // The sky turning: the clouds and the mountains go once round in a few minutes.
  if (auto* tweener = world.engine().system<engine::Tweener>(); tweener && env.backdrop) {
    engine::Object* sky = env.backdrop;
    tweener->valueTo(*sky, 0.0f, 360.0f,
                     {.duration = kSkyTurn,
                      .ease = engine::EaseType::Linear,
                      .loop = engine::LoopType::Loop,
                      .onUpdateCallback = [sky](float degrees) {
                        sky->transform().setLocalEulerAngles({0.0f, degrees, 0.0f});
                      }});
  }

  if (engine::Object* cameraObject = world.find("MainCamera")) {
    if (auto* camera = cameraObject->getComponent<engine::Camera>())
      camera->clearFlags = engine::ClearMode::Skybox;
    if (options.bicycle) {
      cornerBicycle(world, kit, root.transform());
      // From the corner's near edge, low, so the bicycle stands against the passing traffic.
      cameraObject->transform().setPosition({-1.6f, 3.0f, -7.0f});
      cameraObject->transform().lookAt({0.4f, 1.7f, 8.0f});
    }
  }
  return root;
}

}  // namespace content
