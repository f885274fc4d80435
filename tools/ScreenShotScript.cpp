/*
 * Turns key releases and a recording clock into numbered picture requests, and moves the camera.
 * While recording, readRecordingKeys() fixes the frame step, update() adds up game time until a
 * picture is due, and lateUpdate() takes it. Single and recorded pictures both go through
 * TakeScreenShot(), so they share one stored counter.
 */
#include "tools/ScreenShotScript.h"

#include <algorithm>
#include <cmath>

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsService.h"
#include "tools/ScreenshotFolder.h"

namespace tools {

using engine::Key;

void ScreenShotScript::reflect(engine::Reflector<ScreenShotScript>& r) {
  r.field("ImagePrefix", &ScreenShotScript::ImagePrefix)
      .field("imageName", &ScreenShotScript::imageName)
      .field("resolutionX", &ScreenShotScript::resolutionX)
      .field("VideoRecordingFPS", &ScreenShotScript::VideoRecordingFPS)
      .field("CurrentTime", &ScreenShotScript::CurrentTime)
      .field("TakingScreenShots", &ScreenShotScript::TakingScreenShots)
      .field("StartRecording", &ScreenShotScript::StartRecording)
      .field("inScreenShot", &ScreenShotScript::inScreenShot)
      .field("paused", &ScreenShotScript::paused)
      .field("AllowMovement", &ScreenShotScript::AllowMovement)
      .field("LockCurser", &ScreenShotScript::LockCurser)
      .field("axes", &ScreenShotScript::axes)
      .field("sensitivityX", &ScreenShotScript::sensitivityX)
      .field("sensitivityY", &ScreenShotScript::sensitivityY)
      .field("minimumY", &ScreenShotScript::minimumY)
      .field("maximumY", &ScreenShotScript::maximumY)
      .field("rotationY", &ScreenShotScript::rotationY)
      .field("MoveSpeed", &ScreenShotScript::MoveSpeed)
      .field("ZoomAmount", &ScreenShotScript::ZoomAmount)
      .field("MaxZoom", &ScreenShotScript::MaxZoom)
      .field("ZoomSpeed", &ScreenShotScript::ZoomSpeed)
      .operation("TakeScreenShot", &ScreenShotScript::TakeScreenShot);
}

// A rate of zero or less falls back to 1/12 s, the step of the default rate, instead of dividing
// by it.
float ScreenShotScript::pictureStep() const {
  return VideoRecordingFPS > 0.0f ? 1.0f / VideoRecordingFPS : 1.0f / 12.0f;
}

void ScreenShotScript::start() {
  imageName = engine::SettingsService::of(engine()).getInt(core::StoreKeys::ImageName);
}

void ScreenShotScript::TakeScreenShot() {
  inScreenShot = true;
  engine::Log::info("Taking Screen Shot");
  // The number is advanced and stored before the capture is requested, so a picture that can't be
  // taken still uses up its number.
  imageName += 1;
  engine::SettingsService::of(engine()).setInt(core::StoreKeys::ImageName, imageName);
  engine::Log::info("Capturing Screen Shot");
  const auto path =
      newScreenshotPath(engine().config().dataDir, ImagePrefix + std::to_string(imageName) + ".png");
  auto* render = engine().system<engine::RenderSystem>();
  if (!render) {
    engine::Log::error("Screen shot {} not taken: nothing draws in this run", imageName);
  } else if (!path.empty()) {
    // Reached only with a usable path; a multiplier below 1 is raised to 1.
    render->requestCapture(path, std::max(resolutionX, 1));
  }
  engine::Log::info("Done Screen Shot Capture");
}

void ScreenShotScript::fixedUpdate() {
  input().setCursorLockWanted(LockCurser);
  // A release seen here and again in the frame gives a picture from each pass.
  if (input().getKeyUp(Key::F)) TakeScreenShot();
}

// Read each frame (not only in physics steps, which a frame may lack), so no press is lost.
void ScreenShotScript::readRecordingKeys() {
  if (input().getKeyUp(Key::I)) StartRecording = true;
  // Read after I, so O wins if both are released in the same frame.
  if (input().getKeyUp(Key::O)) {
    StartRecording = false;
    recordPicture_ = false;
  }
  // StartRecording is the request and TakingScreenShots the state. Work is done only where they
  // differ, so the clock is set once per start and once per stop, and a StartRecording value set
  // through its field works like the key.
  if (StartRecording && !TakingScreenShots) {
    TakingScreenShots = true;
    CurrentTime = 0.0f;
    time().captureDeltaTime = pictureStep();
    engine::Log::info("Recording at {} pictures a second", VideoRecordingFPS);
  } else if (!StartRecording && TakingScreenShots) {
    TakingScreenShots = false;
    time().captureDeltaTime = 0.0f;
    // Stopping during a pause leaves the time scale at 0, so the game stays paused until P.
    if (!paused) time().timeScale = 1.0f;
    engine::Log::info("Recording stopped");
  }
}

// Resuming sets the scale to 1, not to whatever it was before the pause.
void ScreenShotScript::togglePause() {
  if (paused) {
    time().timeScale = 1.0f;
    engine::Log::info("Resume");
  } else {
    engine::Log::info("Pause");
    time().timeScale = 0.0f;
  }
  paused = !paused;
}

void ScreenShotScript::update() {
  // Cleared before this frame's keys are read, so a picture taken further down keeps the flag up
  // until the next update.
  if (inScreenShot) {
    engine::Log::info("Out of Screen Shot");
    inScreenShot = false;
  }
  if (AllowMovement) {
    fly();
    look();
    zoom();
  }
  if (input().getKeyUp(Key::F)) TakeScreenShot();
  if (input().getKeyUp(Key::P)) togglePause();
  // Comes before the clock below: a recording begun in this frame counts this frame's time, and
  // one stopped in it counts none.
  readRecordingKeys();
  if (TakingScreenShots) {
    CurrentTime += time().deltaTime;
    engine::Log::info("Current time{}", CurrentTime);
    // Each frame of a recording is one picture step; the tolerance absorbs float sums.
    if (CurrentTime >= pictureStep() * 0.999f) {
      // Starts from zero rather than carrying the excess, so a frame yields at most one recorded
      // picture.
      CurrentTime = 0.0f;
      recordPicture_ = true;
    }
  }
}

void ScreenShotScript::lateUpdate() {
  if (!recordPicture_) return;
  // Lowered before the shot, so each mark gives one picture.
  recordPicture_ = false;
  TakeScreenShot();
}

void ScreenShotScript::onDisable() {
  if (LockCurser) input().setCursorLockWanted(false);
  // A camera leaving mid-recording hands the clock back.
  if (TakingScreenShots) time().captureDeltaTime = 0.0f;
  // StartRecording must go too, or the first update after enabling again would start a new
  // recording.
  TakingScreenShots = StartRecording = recordPicture_ = false;
}

void ScreenShotScript::fly() {
  // The camera flies on real time while the game is paused, on game time while recording.
  const float dt = TakingScreenShots ? time().deltaTime : time().unscaledDeltaTime;
  engine::Vec3 move(0.0f);
  if (input().getKey(Key::W)) move.z += 1.0f;
  if (input().getKey(Key::S)) move.z -= 1.0f;
  if (input().getKey(Key::D)) move.x += 1.0f;
  if (input().getKey(Key::A)) move.x -= 1.0f;
  // Opposite keys cancel to zero. The axes are not normalised, so W with D covers about 28.3
  // metres a second at a speed of 20.
  if (move != engine::Vec3(0.0f)) transform().translate(move * (MoveSpeed * dt));
}

void ScreenShotScript::look() {
  const float dx = input().getAxis("Mouse X");
  const float dy = input().getAxis("Mouse Y");
  if (dx == 0.0f && dy == 0.0f) return;
  const engine::Vec3 angles = transform().localEulerAngles();
  switch (axes) {
    case RotationAxes::MouseXAndY:
      // Pitch is kept and clamped in rotationY instead of being read back from the transform. At
      // the defaults, a mouse step of 1 from 50 stops at 60, not 65; the sign is flipped only when
      // it becomes the x angle.
      rotationY = std::clamp(rotationY + dy * sensitivityY, minimumY, maximumY);
      transform().setLocalEulerAngles({-rotationY, angles.y + dx * sensitivityX, 0.0f});
      break;
    case RotationAxes::MouseX: transform().rotate(engine::Vec3(0.0f, dx * sensitivityX, 0.0f)); break;
    case RotationAxes::MouseY:
      rotationY = std::clamp(rotationY + dy * sensitivityY, minimumY, maximumY);
      transform().setLocalEulerAngles({-rotationY, angles.y, 0.0f});
      break;
  }
}

void ScreenShotScript::zoom() {
  const float w = input().getAxis("Mouse ScrollWheel");
  if (w == 0.0f) return;
  engine::Log::info("Zoom Value {}", w);
  ZoomAmount = std::clamp(ZoomAmount + w, -MaxZoom, MaxZoom);
  const float distance = std::min(std::fabs(w), MaxZoom - std::fabs(ZoomAmount)) * ZoomSpeed;
  // Gives back the direction that fabs() removed: from a zoom of 0 at the defaults, a wheel value
  // of -0.5 moves the camera by -5 along z.
  transform().translate(engine::Vec3(0.0f, 0.0f, std::copysign(distance, w)));
}

}  // namespace tools
