// The capture camera: a free-flying camera for store pictures and trailers, over the scene's
// own view, starting where the main camera stands.

#include "content/scenes/DeveloperScenes.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "tools/ScreenShotScript.h"
#include "tools/takeScreenShot.h"

namespace content {

engine::Object& buildCaptureCamera(engine::World& world) {
  engine::Object& o = world.createObject("CaptureCamera");
  auto* camera = o.addComponent<engine::Camera>();
  float depth = 0.0f;
  if (engine::Object* main = world.findWithTag("MainCamera")) {
    o.transform().setPositionAndRotation(main->transform().position(), main->transform().rotation());
    if (auto* seen = main->getComponent<engine::Camera>()) {
      camera->fieldOfView = seen->fieldOfView;
      camera->clearFlags = seen->clearFlags;
      camera->backgroundColor = seen->backgroundColor;
      camera->cullingMask = seen->cullingMask;
      depth = seen->depth;
    }
  }
  for (engine::Camera* other : world.findObjectsOfType<engine::Camera>())
    if (other != camera) depth = std::max(depth, other->depth);
  camera->depth = depth + 1.0f;  // drawn last: the picture is what this camera sees
  auto* shots = o.addComponent<tools::ScreenShotScript>();
  shots->AllowMovement = true;
  o.addComponent<tools::takeScreenShot>();
  return o;
}

}  // namespace content
