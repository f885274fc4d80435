#pragma once
// The crank of the physics bicycle (the object "bicycle_pedals", tagged "BicyclePedal") and its
// stunts.
//
// Every physics step the crank and the two pedals turn with the bicycle's speed while the rider
// pedals; when pedalling stops the crank runs down on its momentum (`energy`, 0..10), backwards
// for a few steps at low speed. While pedalling, the bicycle's centre of mass sways sideways with
// the crank and the rider model leans with it; the rider model also shifts sideways with the
// steering.
//
// The stunts (keys Space, N, M, B, "/" and 2, the on-screen stunt buttons, or the operations
// by name) are waiting sequences on game time: each asks the rider (the object "char_anim") for
// its animation and pushes the bicycle body with forces and torques, each lasting one physics
// step. The back flip, the turn-around and the half-second hold raise `stuntIsOn`, which
// suspends the bicycle's crash detection and centre-of-mass resets; the first long stunt to end
// clears it. A restart of the bicycle, or leaving the scene, ends every stunt at once: pushes
// not yet applied are dropped and both flags are cleared. A crash does not end a stunt.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Vec.h"

namespace engine {
class RigidBody;
}

namespace bicycle {

class bicycle_code;
class controlHub;

class pedalControls : public engine::Component {
 public:
  static constexpr float kMostEnergy = 10.0f;
  static constexpr float kCrankDegreesPerKmh = 0.25f;  // degrees per physics step per km/h
  static constexpr float kSwayReach = 0.1f;            // metres of CoM x within which the rider leans

  // Configured references.
  engine::ObjectRef pedalLeft, pedalRight;  // the pedal models, turned with the crank
  engine::ObjectRef CoM;                    // the bicycle's centre-of-mass marker
  engine::ObjectRef veloMan;                // the rider model that sways
  engine::ObjectRef stuntBike;              // the bicycle body the stunts push

  // Found at creation.
  bicycle_code* linkToBike = nullptr;  // on the crank's own object, if any; nothing reads it
  engine::ObjectRef linkToRider;       // "char_anim", asked for the stunt animations

  float energy = 0.0f;  // crank momentum, 0..10
  float slider = 0.0f;  // not used
  bool sliderRight = true;
  bool stuntIsOn = false;  // a stunt is running (the bicycle reads it)
  bool inStunt = false;    // a long stunt (back flip or turn-around) is running

  // The stunts.
  void StuntBunnyHope();
  void StuntBackFlip360();
  void StuntTurnLeft180();
  void StuntBunnyShiftRight();
  void StuntHoldForOneSecond();
  void StuntManual();
  // The same, bound to on-screen controls, with a log line.
  void StartBunnyHope();
  void StartStuntBackFlip360();
  void StartStuntTurnLeft180();
  void StartStuntBunnyShiftRight();
  void StartStuntManual();

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onDisable() override;

  // The crank's turn for one physics step, degrees, and the energy after it.
  struct CrankStep {
    float degrees = 0.0f;
    float energy = 0.0f;
  };
  static CrankStep crankStep(bool pedalling, float speedKmh, float energy);

  controlHub* ctrlHub() const { return outsideControls; }

  static void reflect(engine::Reflector<pedalControls>& r);

 private:
  // One push of a stunt: a force or a torque in world axes, applied in the next physics step.
  struct Push {
    bool torque = false;
    engine::Vec3 amount{0.0f};
  };

  engine::Sequence bunnyHop();
  engine::Sequence bunnyShiftRight();
  engine::Sequence backFlip();
  engine::Sequence turnAround();
  engine::Sequence hold();

  // Queues a push of `amount` (newtons or newton-metres) along a world direction.
  void push(bool torque, const engine::Vec3& direction, float amount);
  engine::Vec3 crankRight() const;  // the crank's world right: the bicycle's sideways axis
  engine::Vec3 bodyAxis(const engine::Vec3& local) const;
  void playRider(std::string_view animation);
  void beginLongStunt();
  void endAllStunts();
  void turnCrank(float degrees);

  controlHub* outsideControls = nullptr;
  engine::RigidBody* body_ = nullptr;
  std::vector<Push> pending_;
};

}  // namespace bicycle
