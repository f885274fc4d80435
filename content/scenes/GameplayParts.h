#pragma once
// The pieces the "Gameplay" scene is put together from, one builder per part.

#include <vector>

#include "engine/core/World.h"

namespace ride {
class GamePlayController;
}

namespace content {

struct GameArt;

// Templates live under one asleep object: the ride copies them as it places things.
struct RideTemplates {
  engine::Object* root = nullptr;
  std::vector<engine::ObjectRef> bicycles;  // garage order
  std::vector<engine::ObjectRef> traffic;
  std::vector<engine::ObjectRef> coinGroups;
  std::vector<engine::ObjectRef> pickups;
  std::vector<engine::ObjectRef> scenery;
};
RideTemplates buildRideTemplates(engine::World& world, GameArt& art);

// The three environments with their road blocks, roadside and tunnels; garage order.
std::vector<engine::ObjectRef> buildEnvironments(engine::World& world, GameArt& art);

// The lanes traffic drives in, metres from the road's centre line.
std::vector<float> trafficLanes();

// Light traffic already on the road ahead when the ride begins, copies of the templates.
void placeStartingTraffic(engine::World& world, const RideTemplates& templates,
                          const std::vector<float>& lanes);

// The HUD canvas (speed, distance, coins, throttle and brake buttons, nitrous tank, cracked glass,
// end-of-ride panel) on the object named "Canvas", with the ride's sound components.
void buildRideHud(engine::World& world, GameArt& art, ride::GamePlayController& ride);

// The step-by-step tutorial under the HUD's riding group `rideUi`, with its pointers at the
// HUD's controls and its watch on where the ride's controls land. After the HUD's buttons.
void buildRideTutorial(engine::World& world, engine::Transform& rideUi, ride::GamePlayController& ride);

// The follow camera and the map camera.
void buildRideCameras(engine::World& world, ride::GamePlayController& ride);

// The handlebar view's dashboard (switches, gauges, wind shield), under the HUD's riding group;
// hidden until the follow camera's handlebar view shows it. After the HUD and the cameras.
void buildRideDashboard(engine::World& world, GameArt& art, ride::GamePlayController& ride);

// Rain and snow on the main camera, each environment's weather with its skies, lightning and
// tunnel volumes, the turning sky, and the black-out overlay on the "Canvas". After the
// environments, the HUD and the cameras.
void buildRideWeather(engine::World& world, GameArt& art, ride::GamePlayController& ride);

}  // namespace content
