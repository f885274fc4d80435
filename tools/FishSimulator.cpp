/*
 * Turns held keys and buttons into rotation, speed and boost each frame, while water contacts and
 * prey arrive as named operations. The held flags drive update(), and the water tests combine them
 * with RotateUp to choose the state, which in turn decides gravity and levelling. An attack is the
 * animator's "Attack" bool, switched off by a delayed call. Eating runs from EatPrey() through
 * EatPreyFinally() to DoneAttack(), and AttackedPrey marks the time between.
 */
#include "tools/FishSimulator.h"

#include <algorithm>

#include "core/StoreKeys.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/SettingsService.h"

namespace tools {

using engine::Key;

// Some of these names also appear as strings at their callers: invoke() is given
// "DoneManualAttack" and "DoneAttack", and PreyFish sends "EatPrey". Rename both sides together.
void FishSimulator::reflect(engine::Reflector<FishSimulator>& r) {
  r.field("LevNO", &FishSimulator::LevNO)
      .field("LockedFrom", &FishSimulator::LockedFrom)
      .field("SwimMaxVelocity", &FishSimulator::SwimMaxVelocity)
      .field("SwimAcceleration", &FishSimulator::SwimAcceleration)
      .field("BoostCurrentValue", &FishSimulator::BoostCurrentValue)
      .field("BoostMaxValue", &FishSimulator::BoostMaxValue)
      .field("BoostAcceleration", &FishSimulator::BoostAcceleration)
      .field("CurrentVelocity", &FishSimulator::CurrentVelocity)
      .field("CurrentState", &FishSimulator::CurrentState)
      .field("TimeOnSurface", &FishSimulator::TimeOnSurface)
      .field("TimeInWater", &FishSimulator::TimeInWater)
      .field("RotateUp", &FishSimulator::RotateUp)
      .field("RotateLeft", &FishSimulator::RotateLeft)
      .field("Forward", &FishSimulator::Forward)
      .field("WaterUpColliding", &FishSimulator::WaterUpColliding)
      .field("MouthJoint", &FishSimulator::MouthJoint)
      .field("AnimationController", &FishSimulator::AnimationController)
      .field("AttackedPrey", &FishSimulator::AttackedPrey)
      .field("BloodDefault", &FishSimulator::BloodDefault)
      .field("MaxHealth", &FishSimulator::MaxHealth)
      .field("CurrentHealth", &FishSimulator::CurrentHealth)
      .field("HealthStarvingSpeed", &FishSimulator::HealthStarvingSpeed)
      .field("ManualAttackButton", &FishSimulator::ManualAttackButton)
      .operation("ForwardButtonDown", &FishSimulator::ForwardButtonDown)
      .operation("ForwardButtonUp", &FishSimulator::ForwardButtonUp)
      .operation("ToggleBoost", &FishSimulator::ToggleBoost)
      .operation("ManualAttackButtonPressed", &FishSimulator::ManualAttackButtonPressed)
      .operation("DoneManualAttack", &FishSimulator::DoneManualAttack)
      .operation("EnableManualAttack", &FishSimulator::EnableManualAttack)
      .operation("DisableManualAttack", &FishSimulator::DisableManualAttack)
      .operation("EatPrey", &FishSimulator::EatPrey)
      .operation("EatPreyFinally", &FishSimulator::EatPreyFinally)
      .operation("DoneAttack", &FishSimulator::DoneAttack)
      .operation("IncrementHealthBy", &FishSimulator::IncrementHealthBy)
      .operation("TestPlayerStateOnWaterUpCollission", &FishSimulator::TestPlayerStateOnWaterUpCollission)
      .operation("TestPlayerStateOnWaterUpNotColliding", &FishSimulator::TestPlayerStateOnWaterUpNotColliding)
      .operation("TestPlayerStateOnWaterTopCollission", &FishSimulator::TestPlayerStateOnWaterTopCollission)
      .operation("TestPlayerStateOnWaterTopNotColliding",
                 &FishSimulator::TestPlayerStateOnWaterTopNotColliding)
      .operation("ChangeFishStateFromWaterSurfaceToUnderWater",
                 &FishSimulator::ChangeFishStateFromWaterSurfaceToUnderWater)
      .operation("ChangeFishStateFromUnderWaterToWaterSurface",
                 &FishSimulator::ChangeFishStateFromUnderWaterToWaterSurface)
      .operation("AttackingFishLevController", &FishSimulator::AttackingFishLevController);
}

// A missing body is only warned about because later uses test rigid_. An animator already assigned
// is kept; otherwise the one on this object is used.
void FishSimulator::start() {
  const engine::SettingsStore& store = engine::SettingsService::of(engine());
  LevNO = store.getInt(core::StoreKeys::LevNo);
  LockedFrom = store.getInt(core::StoreKeys::LockedFrom);
  rigid_ = object().getComponent<engine::RigidBody>();
  if (!rigid_) engine::Log::warning("{} has no rigid body: it turns but does not swim", object().name());
  if (!AnimationController) AnimationController = object().getComponent<engine::Animator>();
}

void FishSimulator::readKeys() {
  const engine::Input& in = input();
  // Flags change only on a press or release, so a hold begun by ForwardButtonDown() or
  // ToggleBoost() lasts through frames in which the key is untouched.
  const auto follow = [&in](Key key, bool& held) {
    if (in.getKeyDown(key)) held = true;
    if (in.getKeyUp(key)) held = false;
  };
  follow(Key::W, keyPressedW);
  follow(Key::A, keyPressedA);
  follow(Key::S, keyPressedS);
  follow(Key::D, keyPressedD);
  follow(Key::Up, keyPressedArrowForward);
  follow(Key::Space, keyPressedBoost);
}

void FishSimulator::update() {
  const float dt = time().deltaTime;
  // Each timer grows only in its own state and drops to zero at the first update that finds
  // another.
  TimeOnSurface = CurrentState == FishState::WaterSurface ? TimeOnSurface + dt : 0.0f;
  TimeInWater = CurrentState == FishState::UnderWater ? TimeInWater + dt : 0.0f;

  readKeys();
  // A released key leaves its command as it was: a turn goes on until the opposite key.
  if (keyPressedW) RotateUp = 1.0f;
  // The later test wins when opposite keys are held: W with S gives -1, and D with A gives -1.
  if (keyPressedS) RotateUp = -1.0f;
  if (keyPressedD) RotateLeft = 1.0f;
  if (keyPressedA) RotateLeft = -1.0f;
  if (keyPressedArrowForward) Forward = 1.0f;
  engine::Log::info("Forward {}", Forward);
  engine::Log::info("Input Vector {}", RotateLeft);

  // A degree a frame, as the creature was tuned.
  transform().rotate(engine::Vec3(0.0f, RotateLeft, RotateUp));

  // At the defaults a 0.02 s frame changes the speed by 5 * 0.02 = 0.1, so full speed takes a
  // second. The lower clamp lets the fish slow to rest but not run backwards.
  const float speedChange = SwimAcceleration * dt;
  CurrentVelocity = std::clamp(CurrentVelocity + (keyPressedArrowForward ? speedChange : -speedChange), 0.0f,
                               SwimMaxVelocity);
  const float boostChange = BoostAcceleration * dt;
  // Boost rests at 1, which is plain speed. The max() keeps the upper bound from falling below the
  // lower one, a case std::clamp leaves undefined.
  BoostCurrentValue = std::clamp(BoostCurrentValue + (keyPressedBoost ? boostChange : -boostChange), 1.0f,
                                 std::max(BoostMaxValue, 1.0f));

  if (rigid_) {
    // Taken after this frame's turn, so the velocity follows the new heading. It replaces the
    // body's velocity rather than adding to it: at full default speed and boost, 5 * 1.5 = 7.5
    // metres per second.
    const engine::Vec3 right = transform().right();
    rigid_->setVelocity(right * (CurrentVelocity * BoostCurrentValue));
    if (keyPressedArrowForward) rigid_->addForce(right * kSwimForce);
  }

  if (CurrentState == FishState::UnderWater) {
    float roll = transform().eulerAngles().x;
    // Brings the roll to the short way round: a reading of 350 becomes -10, so the correction is
    // +10 degrees. Within a degree of level nothing is turned.
    if (roll > 180.0f) roll -= 360.0f;
    if (roll < -1.0f || roll > 1.0f) transform().rotate(engine::Vec3(-roll, 0.0f, 0.0f));
  }
}

// At the default rate a full 100 health lasts 1000 seconds without food.
void FishSimulator::lateUpdate() { CurrentHealth -= HealthStarvingSpeed * time().deltaTime; }

void FishSimulator::ChangeFishStateFromWaterSurfaceToUnderWater() {
  CurrentState = FishState::UnderWater;
  if (rigid_) rigid_->setUseGravity(false);
}

void FishSimulator::ChangeFishStateFromUnderWaterToWaterSurface() {
  CurrentState = FishState::WaterSurface;
  if (rigid_) rigid_->setUseGravity(true);
}

// Both changes need forward held. A level pitch of 0 counts as rising, so a fish that was never
// pitched can surface but can't dive.
void FishSimulator::TestPlayerStateOnWaterTopCollission() {
  if (CurrentState == FishState::WaterSurface && diving()) {
    ChangeFishStateFromWaterSurfaceToUnderWater();
  } else if (CurrentState == FishState::UnderWater && RotateUp >= 0.0f && keyPressedArrowForward) {
    ChangeFishStateFromUnderWaterToWaterSurface();
  }
}

// WaterUpColliding is tested first: while it is set the fish goes to the surface state whatever
// its pitch, and a dive is not considered.
void FishSimulator::TestPlayerStateOnWaterTopNotColliding() {
  if (WaterUpColliding) {
    engine::Log::info("Log 2.0");
    ChangeFishStateFromUnderWaterToWaterSurface();
  } else if (CurrentState == FishState::WaterSurface && diving()) {
    engine::Log::info("Log 2.1");
    ChangeFishStateFromWaterSurfaceToUnderWater();
  }
}

// PreyFish reads this same bool from the hunter's animator to decide whether it can be caught.
void FishSimulator::setAttack(bool on) {
  if (AnimationController) AnimationController->setBool("Attack", on);
}

// A press during an attack is ignored, so it neither restarts the attack nor schedules a second
// end.
void FishSimulator::ManualAttackButtonPressed() {
  if (AnimationController && AnimationController->getBool("Attack")) return;
  setAttack(true);
  invoke("DoneManualAttack", kManualAttackSeconds);
}

void FishSimulator::DoneManualAttack() { setAttack(false); }

void FishSimulator::showAttackButton(bool shown) {
  if (ManualAttackButton) ManualAttackButton->setActive(shown);
}

// One prey at a time: while one is held, further offers are dropped.
void FishSimulator::EatPrey(engine::Object* prey) {
  engine::Log::info("Eat prey");
  if (!AttackedPrey) EatPreyFinally(prey);
}

void FishSimulator::EatPreyFinally(engine::Object* prey) {
  if (!prey) {
    engine::Log::warning("{} was given no prey to eat", object().name());
    return;
  }
  object().sendMessage("DeathCall", engine::ObjectRef(prey));
  engine::Log::info("Eat prey Inside");
  showAttackButton(false);
  // A manual attack's pending end would otherwise switch "Attack" off within a second, partway
  // through the two-second hold.
  cancelInvoke("DoneManualAttack");
  IncrementHealthBy(kEatHealth);
  engine::Transform& held = prey->transform();
  // The parent comes first because the pose below is relative to it. Without a MouthJoint the
  // fish's own transform carries the prey. Gaining a parent is also what tells PreyFish to stop
  // swimming.
  held.setParent(MouthJoint ? &MouthJoint->transform() : &transform(), false);
  held.setLocalEulerAngles({0.0f, 0.0f, 90.0f});
  held.setLocalPosition({-0.0122f, 0.0143f, 0.0133f});
  // Scales the prey's own size, so one at 2 is held at 1.6.
  held.setLocalScale(held.localScale() * kPreyShrink);
  AttackedPrey = prey;
  setAttack(true);
  invoke("DoneAttack", kEatSeconds);
}

// Clearing AttackedPrey is what lets EatPrey() accept the next prey.
void FishSimulator::DoneAttack() {
  setAttack(false);
  if (AttackedPrey) world().destroy(*AttackedPrey);
  AttackedPrey = nullptr;
}

// Gains stop at MaxHealth: 95 plus 10 gives 100 at the default.
void FishSimulator::IncrementHealthBy(float value) {
  CurrentHealth = std::min(CurrentHealth + value, MaxHealth);
}

}  // namespace tools
