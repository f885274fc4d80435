#pragma once
// Drives the player's bicycle in the traffic ride. Not a physics bicycle: each frame it turns
// throttle and brake into a forward speed and the device's sideways tilt into a sideways
// velocity, writes the rigid body's velocity, position and heading directly, spins wheels and
// pedals, and runs the handlebar instruments. It picks up coins, magnets and nitrous cans by
// entering their trigger volumes, and it crashes on touching a traffic vehicle: it stops, raises
// gameEnded, shakes the camera and falls.
//
// Reads: the throttle and brake buttons (RaceController, BreakController), the tilt, the follow
// camera's handlebar view, "MagnetCount". Publishes: isDoubleSpeed, thisPosition and the events.

#include <memory>
#include <vector>

#include "engine/core/ClassWideState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Font.h"
#include "engine/ui/WorldText.h"

namespace engine {
class RigidBody;
}

namespace ride {

class GamePlayController;
class BIKECamera;

enum class playerstates { playerLive = 0, Playerdead = 1 };

class playerBIKEControl : public engine::Component {
 public:
  // Class-wide, shared with the coins, the nitrous indicator and the HUD.
  static inline engine::Event<> gameEnded;
  static inline engine::Event<> switchOnMagnetPower;
  static inline engine::Event<> switchOFFMagnetPower;
  static inline float isDoubleSpeed = 1.0f;  // forward-speed factor: 1, or 1.8 under nitrous
  static inline engine::Vec3 thisPosition{0.0f};
  static inline const engine::ClassWideState classWide{
      "playerBIKEControl",
      {engine::ClassWideState::field("gameEnded", gameEnded),
       engine::ClassWideState::field("switchOnMagnetPower", switchOnMagnetPower),
       engine::ClassWideState::field("switchOFFMagnetPower", switchOFFMagnetPower),
       engine::ClassWideState::field("isDoubleSpeed", isDoubleSpeed),
       engine::ClassWideState::field("thisPosition", thisPosition)}};

  static constexpr float kNitrousSpeedFactor = 1.8f;
  static constexpr float kTopSpeed = 7.5f;  // speed units
  static constexpr float kTopSpeedHandlebarView = 7.0f;
  static constexpr float kCruiseFloor = 2.1f;  // lowest speed without throttle once riding
  static constexpr float kBrakeFactor = 4.0f;  // the brake slows 4 × as hard as coasting
  static constexpr float kNitrousPerTrigger = 30.0f;

  // Configured by the bicycle template.
  engine::Ref<engine::WorldText> dashBoradSpeed;
  engine::ObjectRef speedGadge, rpmGadge;
  std::vector<std::shared_ptr<engine::Font>> fonts;  // indexed by "IsEnglishLanguage"
  engine::ObjectRef breakLights, dashBoardSiren, headLights, leftIndicator, rightIndicator;
  engine::ObjectRef navCam;
  engine::ObjectRef MirrorCam;                 // optional
  engine::ObjectRef backAnchor;                // turned and moved in the fall
  engine::ObjectRef Steering;                  // the handlebar model
  engine::Vec2 Steeringlimits{-20.0f, 20.0f};  // handlebar angle range, degrees
  engine::Vec2 limits{-6.0f, 6.0f};            // sideways range, metres
  std::vector<engine::ObjectRef> wheelObjs;
  float wheelSpeed = 0.0f;  // degrees per second
  bool isWheelxRot = true, isWheelyRot = false, isWheelzRot = false;
  engine::ObjectRef Padal;
  float padalSpeed = 0.0f;  // degrees per second
  bool isPadalxRot = true, isPadalyRot = false, isPadalzRot = false;
  float turnSpeed = 1.0f;             // scales the whole velocity
  float accelerationSpeed = 1.5f;     // speed gained per second of throttle
  float deaccelerationSpeed = -1.0f;  // speed change per second without throttle
  float tilt = 1.0f;                  // heading response to sideways velocity
  float magnetPowerTime = 3.0f;       // seconds

  // Run-time state.
  float carSpeed = 0.0f;
  float currentSpeed = 0.0f;
  bool isAccelerationApply = false;
  bool isBreakApply = false;
  bool isGameStart = false;
  float brakeSpeed = 1.0f;
  playerstates currentState = playerstates::playerLive;
  bool isbikefalldown = true;
  bool isUsingNitrous = false;
  float rotateDir = 1.0f;
  engine::ObjectRef particleParent;
  engine::Ref<GamePlayController> mGamePlayController;
  engine::Ref<BIKECamera> mBikeCamra, bikeCameraScript;

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& contact) override;

  void RaceController(bool isAcce) { isAccelerationApply = isAcce; }
  void BreakController(bool isBreak);
  void headLightsON();
  void headLightOFF();
  void startLeftIndicator(bool isOn);
  void startRightIndicator(bool isOn);
  void dashboradSirenON() {}
  void dashboradSirenOFF() {}
  void RaceJerk() {}
  void BreakJerk() {}
  void LiveUpdate();
  void showNitrousParticle();
  void hideNitrousParticle();
  void playerIMoveStep();
  void bringBikeToGround();
  void EndMagnetPower();
  void switchoffmagnet() { EndMagnetPower(); }
  static float Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
  }

  static void reflect(engine::Reflector<playerBIKEControl>& r);

 private:
  void fallStep();
  void crashInto(engine::Object& vehicle);
  engine::RigidBody* body() const;
  engine::Ref<engine::RigidBody> playerRB_;
};

}  // namespace ride
