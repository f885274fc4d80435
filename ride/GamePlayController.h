#pragma once
// The spine of one endless traffic ride in the "Gameplay" scene. At start it shows the chosen
// environment, creates the chosen bicycle, points the cameras at it and applies the sound
// switch. While the ride runs it places traffic and coin groups ahead of the bicycle on
// repeating timers whose rhythm follows the bicycle's speed, and writes the speed, coin and
// distance read-outs. When the bicycle hits traffic it stops everything and, two seconds later,
// opens the end-of-ride screen.
//
// Reads "SelectedEnvNum", "SelectedVehicleNum", "SoundOn"; counts "AdCounter".

#include <string>
#include <vector>

#include "engine/core/ClassWideState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"

namespace engine {
class AudioSource;
class Camera;
}  // namespace engine

namespace sound {
class GamePlaySoundController;
}

namespace ride {

class playerBIKEControl;
class BIKECamera;
class NavigationCameraControl;

// The ride's speed read-out: the bicycle's forward speed in kilometres an hour, two decimals.
std::string speedReadOut(float metresPerSecond);

class GamePlayController : public engine::Component {
 public:
  // Ride-wide state, class-wide for the whole run; reset where noted.
  static inline int collectedCoinsCounts = 0;                              // 0 at ride start
  static inline int distanceTravelled = 0;                                 // whole metres; 0 when enabled
  static inline bool isGameEnded = false;                                  // false when enabled
  static inline engine::Ref<sound::GamePlaySoundController> SoundHandler;  // found at start
  static inline const engine::ClassWideState classWide{
      "GamePlayController",
      {engine::ClassWideState::field("collectedCoinsCounts", collectedCoinsCounts),
       engine::ClassWideState::field("distanceTravelled", distanceTravelled),
       engine::ClassWideState::field("isGameEnded", isGameEnded),
       engine::ClassWideState::field("SoundHandler", SoundHandler)}};

  static constexpr float kRhythmSpeed = 6.0f;  // carSpeed above it: fast traffic; below: slow

  // Configured by the scene.
  std::vector<engine::ObjectRef> trafficCars;   // templates
  std::vector<float> trafficPositions;          // lane x positions, metres
  std::vector<engine::ObjectRef> coinsParent;   // coin group templates
  std::vector<engine::ObjectRef> powerPickups;  // magnet and nitrous templates
  std::vector<engine::ObjectRef> sideTres;      // roadside scenery templates
  std::vector<engine::ObjectRef> playerBIKEs;   // one bicycle template per garage bicycle
  std::vector<engine::ObjectRef> ENVIORMENT;    // one environment per garage environment
  engine::Ref<engine::Camera> bikeMainCamera;
  engine::Ref<BIKECamera> bikeCameraScript;  // may be empty: then taken from bikeMainCamera
  engine::ObjectRef navCam;
  engine::ObjectRef gameUi, GameOverController, gODetail, StarterBtn, StartCounter, BrokenGlass;
  engine::ObjectRef DashBoard, NavBackBtn, cameraBtn, BlackOut;
  engine::ObjectRef Race, Brake;
  engine::Ref<engine::Text> speedText, distanceText;
  engine::Ref<engine::WorldText> coinsText;
  // Power-ups and roadside scenery come on timers of their own, from the start of the ride;
  // seconds between placements, 0 for none.
  float powerupInterval = 0.0f;
  float sceneryInterval = 0.0f;

  // Run-time state.
  engine::ObjectRef playerObj;
  engine::Ref<playerBIKEControl> playerBikeScript;
  engine::Ref<NavigationCameraControl> NCC;
  std::vector<engine::Ref<engine::AudioSource>> audioSourceArr;
  float distanceCounter = 0.0f;
  bool isTrafficSpeedSlow = true;
  int lastRandom = 0;

  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;

  void generateTrafficBIKEs();
  void generateCoins();
  void generatePowerups();
  void generateSideTress();
  void generationCoins();
  void TrafficFast();
  void TrafficSlow();
  void OnGameStart();
  void OnGameStartOnSpeed();
  void onGameEnd();
  void gameEndMenuActive();
  void RaceClick(bool pressed);
  void BreakClick(bool pressed);
  void NavigationSystem(engine::Object* toggleObject);
  void NavigationSystemBackBtn(engine::Object* toggleObject);
  void StarterClick();
  void GameStar();
  void showGlass();
  void hideGlass();
  void UpdatenitrousCounter();
  void ResumeClickStarter() {}

  static void reflect(engine::Reflector<GamePlayController>& r);

 private:
  float bicycleZ() const;
  // An index in [0, count - 1): the last entry of a placement list is never drawn.
  int drawIndexSkippingLast(std::size_t count);
  engine::Object* place(const engine::ObjectRef& templ, const engine::Vec3& position);
  engine::Object* bikeView() const;
  engine::Subscription<> onEnd_;
};

}  // namespace ride
