#pragma once
// A free-flying capture camera for store pictures and trailers. F saves the next numbered
// picture ("Image 7.png"; the number of the last one is kept under "ImageName"), at
// `resolutionX` times the window's size. I starts recording a picture sequence at
// `VideoRecordingFPS` pictures a second and O stops it; P pauses and resumes the game. With
// `AllowMovement` the camera flies on w, s, a, d, looks with the mouse and zooms on the wheel.
//
// A recording runs the game at a fixed frame step: every frame is exactly one picture's time
// (1/12 s) of game time, however long the picture took to save, and each frame gives one
// picture, so the sequence plays back smoothly at its rate. Paused, game time stands and no
// pictures are taken until P resumes.
//
// Pictures go to the "Screenshots" folder of the data folder, never over an existing file.

#include <string>

#include "engine/core/Component.h"

namespace tools {

enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

class ScreenShotScript : public engine::Component {
 public:
  std::string ImagePrefix = "Image ";
  int imageName = 0;             // number of the last picture, read from "ImageName" at start
  int resolutionX = 4;           // size multiplier of a picture, >= 1
  float VideoRecordingFPS = 12;  // pictures per second of game time while recording
  float CurrentTime = 0;         // game seconds since the last recorded picture
  bool TakingScreenShots = false;
  bool StartRecording = false;
  bool inScreenShot = false;
  bool paused = false;
  bool AllowMovement = false;
  bool LockCurser = false;  // the platform has no cursor lock yet: kept for the scene data
  RotationAxes axes = RotationAxes::MouseXAndY;
  float sensitivityX = 15;  // degrees per mouse unit
  float sensitivityY = 15;
  float minimumX = -360, maximumX = 360;  // not applied
  float minimumY = -60, maximumY = 60;    // pitch limits, degrees
  float rotationY = 0;                    // current pitch, degrees
  float MoveSpeed = 20;                   // metres per second
  float ZoomAmount = 0;                   // accumulated wheel notches
  float MaxZoom = 100000000;
  float ZoomSpeed = 10;  // metres per wheel notch

  void start() override;
  void fixedUpdate() override;
  void update() override;
  void lateUpdate() override;
  void onDisable() override;

  // Saves the next numbered picture at the end of this frame.
  void TakeScreenShot();

  static void reflect(engine::Reflector<ScreenShotScript>& r);

 private:
  void readRecordingKeys();
  void togglePause();
  void fly();
  void look();
  void zoom();
  float pictureStep() const;  // game seconds between recorded pictures

  bool recordPicture_ = false;  // a recorded picture is due at the end of this frame
};

}  // namespace tools
