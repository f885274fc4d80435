#include "content/scenes/GameplayScene.h"

#include "content/GameArt.h"
#include "content/scenes/GameplayParts.h"
#include "content/scenes/RideLayers.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "ride/DesktopRideKeys.h"
#include "ride/GamePlayController.h"
#include "ride/PauseWhenAway.h"

namespace content {
namespace {

// What the steps of one build hand on to the next.
struct GameplayBuild {
  std::shared_ptr<GameArt> art;
  engine::ObjectRef scenario;
  RideTemplates templates;

  ride::GamePlayController* ride() const {
    return scenario ? scenario->getComponent<ride::GamePlayController>() : nullptr;
  }
};

// Each step after the first needs the ride's controller; a build whose first step failed stops
// before, so this only guards a scene removed in the middle of its build.
template <typename Step>
engine::SceneBuilder withRide(const std::shared_ptr<GameplayBuild>& b, Step step) {
  return [b, step](engine::World& world) {
    ride::GamePlayController* ride = b->ride();
    if (!ride) {
      engine::Log::error("The ride's controller went before its scene was built");
      return;
    }
    step(world, *ride, *b);
  };
}

}  // namespace

engine::SceneSteps gameplaySceneSteps(std::shared_ptr<GameArt> art) {
  auto b = std::make_shared<GameplayBuild>();
  b->art = std::move(art);
  return {
      [b](engine::World& world) {
        if (auto* physics = world.engine().system<engine::PhysicsWorld>()) keepRideLayersApart(*physics);
        engine::Object& scenario = world.createObject("gameScenario");
        auto* ride = scenario.addComponent<ride::GamePlayController>();
        scenario.addComponent<ride::DesktopRideKeys>()->controller = ride;
        scenario.addComponent<ride::PauseWhenAway>();
        b->scenario = scenario.ref();
      },
      withRide(b,
               [](engine::World& world, ride::GamePlayController& ride, GameplayBuild& build) {
                 build.templates = buildRideTemplates(world, *build.art);
                 ride.playerBIKEs = build.templates.bicycles;
                 ride.trafficCars = build.templates.traffic;
                 ride.coinsParent = build.templates.coinGroups;
                 ride.powerPickups = build.templates.pickups;
                 ride.sideTres = build.templates.scenery;
                 ride.trafficPositions = trafficLanes();
                 placeStartingTraffic(world, build.templates, ride.trafficPositions);
                 // A power-up every 9 s and four far roadside props every 3 s keep the ride
                 // lively without crowding the road.
                 ride.powerupInterval = 9.0f;
                 ride.sceneryInterval = 3.0f;
               }),
      withRide(b, [](engine::World& world, ride::GamePlayController& ride,
                     GameplayBuild& build) { ride.ENVIORMENT = buildEnvironments(world, *build.art); }),
      withRide(b, [](engine::World& world, ride::GamePlayController& ride,
                     GameplayBuild& build) { buildRideHud(world, *build.art, ride); }),
      withRide(b,
               [](engine::World& world, ride::GamePlayController& ride, GameplayBuild& build) {
                 buildRideCameras(world, ride);
                 buildRideDashboard(world, *build.art, ride);
               }),
      withRide(b, [](engine::World& world, ride::GamePlayController& ride,
                     GameplayBuild& build) { buildRideWeather(world, *build.art, ride); }),
  };
}

}  // namespace content
