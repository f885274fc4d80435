#pragma once
// The ride's dashboard, seen in the handlebar view: two speed needles and a two-digit speed
// read-out that follow the player's bicycle, and seven switches, each bound by name to one
// operation: air conditioning (with a fog on the wind shield that creeps in while it runs and
// clears after), wipers, music, left and right indicators, hazard lights and head lights.
// A switch toggles its flag, swaps its on/off pictures, starts or stops a sound of the ride's
// sound handler and, for lights and indicators, switches the bicycle's lamps.
//
// Reads: the bicycle's currentSpeed through gPHandler->playerBikeScript, every frame.
// Uses: GamePlayController::SoundHandler's acSource, wiperSource, BgSource, TrafficSource,
// indicatorSource and HornSource; the bicycle's startLeftIndicator, startRightIndicator,
// headLightsON and headLightOFF. Writes the log lines "AC", "opacityCount <n>",
// "nationalsoundOn" and "nationalsoundOff".

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ride {
class GamePlayController;
class playerBIKEControl;
}  // namespace ride

namespace sound {
class GamePlaySoundController;
}  // namespace sound

namespace cockpit {

class DashBoardController : public engine::Component {
 public:
  static constexpr float kFogStep = 0.1f;          // opacityCount change per fog step
  static constexpr float kFogCeiling = 5.0f;       // opacityCount at which the fog stops growing
  static constexpr float kAppearPeriod = 0.3f;     // seconds between fog steps while the AC runs
  static constexpr float kDisappearPeriod = 0.2f;  // seconds between clearing steps
  static constexpr float kDuckedTraffic = 0.3f;    // traffic volume under the music, 0..1
  static constexpr const char* kWiperClip = "WiperAnimation";

  // Configured by the scene.
  engine::Ref<ride::GamePlayController> gPHandler;
  engine::ObjectRef Wiper1, Wiper2;                  // each with an Animation holding "WiperAnimation"
  engine::ObjectRef ACNet;                           // the air vents' flow, shown while the AC runs
  engine::ObjectRef ACBtn1, ACBtn2;                  // AC switch pictures: off, on
  engine::ObjectRef ParkingBtnImg1, ParkingBtnImg2;  // hazard switch pictures: off, on
  engine::ObjectRef MusicBtnImage1, MusicBtnImage2;  // music switch pictures: off, on
  engine::ObjectRef FogWindow;  // the fog over the wind shield; an Image whose alpha moves
  engine::ObjectRef LeftIndicator, RightIndicator;                  // the dashboard's indicator lamps
  engine::ObjectRef LeftIndicatorLight, RightIndicatorLight;        // their glow
  engine::Ref<engine::Button> LeftIndicatorBtn, RightIndicatorBtn;  // locked while the hazards run
  engine::ObjectRef HeadLBtn;           // head-light switch: child 0 the off picture, child 1 on
  engine::ObjectRef InnerLight;         // the lamp lit with the head lights
  engine::ObjectRef rpm, rpm2;          // speed needles: one degree clockwise per speed unit
  engine::Ref<engine::Text> speedText;  // the speed, two digits

  // Switch state; every switch starts off.
  bool isAcOn = false;
  float opacityCount = 0.0f;  // fog step counter, 0 to about 5
  bool isWiperEnable = false;
  bool isMusicOn = false;
  bool isLInd = false, isRInd = false;
  bool isParkingLightsOn = false;
  bool isHeadLight = false;

  void start() override;
  void update() override;

  void ACBtn();
  void AppearingWindow();
  void DisappearingWindow();
  void WiperBtn();
  void WiperBtnPress();
  void WiperBtnUnPress();
  void MusicController();
  void LeftIndicatorFun();
  void RightIndicatorFun();
  void ParkingLights();
  void HeadLightsFun();

  static void reflect(engine::Reflector<DashBoardController>& r);

 private:
  ride::playerBIKEControl* bike() const;
  // The ride's sound handler; null before the ride has published it.
  static sound::GamePlaySoundController* sounds();
  void raiseFog(float alphaChange);
  void setWiperWrap(bool loop);
  void setIndicatorSwitches(bool interactable);
};

}  // namespace cockpit
