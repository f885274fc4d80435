#include "content/scenes/GameplayScene.h"

#include "content/GameArt.h"
#include "content/scenes/GameplayParts.h"
#include "content/scenes/RideLayers.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "ride/DesktopRideKeys.h"
#include "ride/GamePlayController.h"
#include "ride/PauseWhenAway.h"

namespace content {

void buildGameplayScene(engine::World& world, GameArt& art) {
  if (auto* physics = world.engine().system<engine::PhysicsWorld>()) keepRideLayersApart(*physics);
  engine::Object& scenario = world.createObject("gameScenario");
  auto* ride = scenario.addComponent<ride::GamePlayController>();
  scenario.addComponent<ride::DesktopRideKeys>()->controller = ride;
  scenario.addComponent<ride::PauseWhenAway>();

  RideTemplates templates = buildRideTemplates(world, art);
  ride->playerBIKEs = templates.bicycles;
  ride->trafficCars = templates.traffic;
  ride->coinsParent = templates.coinGroups;
  ride->powerPickups = templates.pickups;
  ride->sideTres = templates.scenery;
  ride->trafficPositions = trafficLanes();
  placeStartingTraffic(world, templates, ride->trafficPositions);
  // A power-up every 9 s and four far roadside props every 3 s keep the ride lively without
  // crowding the road.
  ride->powerupInterval = 9.0f;
  ride->sceneryInterval = 3.0f;

  ride->ENVIORMENT = buildEnvironments(world, art);
  buildRideHud(world, art, *ride);
  buildRideCameras(world, *ride);
  buildRideDashboard(world, art, *ride);
  buildRideWeather(world, art, *ride);
}

}  // namespace content
