// The ride's cameras: the follow camera with its three modes (chase, handlebar, high) and the map
// camera above the road.

#include "content/scenes/GameplayParts.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "ride/BIKECamera.h"
#include "ride/GamePlayController.h"
#include "ride/NavigationCameraControl.h"
#include "ride/PinchZoom.h"

namespace content {

void buildRideCameras(engine::World& world, ride::GamePlayController& ride) {
  engine::Object& main = world.createObject("MainCamera");
  main.setTag("MainCamera");
  auto* cam = main.addComponent<engine::Camera>();
  cam->fieldOfView = 60.0f;
  cam->nearClipPlane = 0.2f;
  cam->farClipPlane = 900.0f;
  cam->useDrawDistance = true;  // the lower quality levels stop drawing far along the road
  main.addComponent<engine::AudioListener>();
  auto* follow = main.addComponent<ride::BIKECamera>();
  // Chase view behind the rider; the handlebar view (mode 1) draws through the bicycle's own
  // camera; a high view over the traffic.
  follow->OffectTypes = {{0.0f, 3.1f, -7.5f}, {0.0f, 1.6f, 0.2f}, {0.0f, 9.5f, -14.0f}};
  follow->camRotations = {{11.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}, {27.0f, 0.0f, 0.0f}};
  follow->gPLayController = &ride;
  main.transform().setPosition({0.0f, 3.1f, -7.5f});
  ride.bikeMainCamera = cam;
  main.addComponent<ride::PinchZoom>()->camera = cam;  // two fingers bring the traffic closer
  ride.bikeCameraScript = follow;

  engine::Object& map = world.createObject("NavCamera");
  auto* mapCam = map.addComponent<engine::Camera>();
  mapCam->depth = 2.0f;  // over the follow camera while the map is open
  mapCam->fieldOfView = 50.0f;
  mapCam->farClipPlane = 600.0f;
  map.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
  auto* nav = map.addComponent<ride::NavigationCameraControl>();
  nav->camHeight = 90.0f;
  nav->camZth = 40.0f;
  ride.navCam = map;
}

}  // namespace content
