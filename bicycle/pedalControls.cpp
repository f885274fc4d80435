/*
 * Turns the bicycle's crank in step with its speed and plays stunts as timed sequences of pushes.
 * Key presses in update, or operations called by name, start a sequence, which adds entries to
 * pending_ between its waits. fixedUpdate is the one place that hands them to the rigid body; it
 * then turns the crank and moves the centre-of-mass marker and the rider model. start has to run
 * first, since it looks up the control hub, the rider and the body.
 */
#include "bicycle/pedalControls.h"

#include <cmath>
#include <string>

#include "bicycle/bicycle_code.h"
#include "bicycle/controlHub.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"

namespace bicycle {

void pedalControls::reflect(engine::Reflector<pedalControls>& r) {
  r.field("pedalLeft", &pedalControls::pedalLeft)
      .field("pedalRight", &pedalControls::pedalRight)
      .field("CoM", &pedalControls::CoM)
      .field("veloMan", &pedalControls::veloMan)
      .field("stuntBike", &pedalControls::stuntBike)
      .field("energy", &pedalControls::energy)
      .field("slider", &pedalControls::slider)
      .field("sliderRight", &pedalControls::sliderRight)
      .field("stuntIsOn", &pedalControls::stuntIsOn)
      .field("inStunt", &pedalControls::inStunt)
      .operation("StuntBunnyHope", &pedalControls::StuntBunnyHope)
      .operation("StuntBackFlip360", &pedalControls::StuntBackFlip360)
      .operation("StuntTurnLeft180", &pedalControls::StuntTurnLeft180)
      .operation("StuntBunnyShiftRight", &pedalControls::StuntBunnyShiftRight)
      .operation("StuntHoldForOneSecond", &pedalControls::StuntHoldForOneSecond)
      .operation("StuntManual", &pedalControls::StuntManual)
      .operation("StartBunnyHope", &pedalControls::StartBunnyHope)
      .operation("StartStuntBackFlip360", &pedalControls::StartStuntBackFlip360)
      .operation("StartStuntTurnLeft180", &pedalControls::StartStuntTurnLeft180)
      .operation("StartStuntBunnyShiftRight", &pedalControls::StartStuntBunnyShiftRight)
      .operation("StartStuntManual", &pedalControls::StartStuntManual);
}

// Pedalling at 20 km/h turns the crank 20 * 0.25 = 5 degrees a step and adds 0.01 energy, so
// filling from 0 to 10 takes about 1000 steps; running down at 0.1 a step takes about 100. On the
// way down the lost energy is taken off the speed: at 2 km/h with energy 7 the turn is (2 - 3) *
// 0.25 = -0.25 degrees. The caller must store the returned energy, as nothing is changed here.
pedalControls::CrankStep pedalControls::crankStep(bool pedalling, float speedKmh, float energy) {
  if (pedalling) return {speedKmh * kCrankDegreesPerKmh, energy < kMostEnergy ? energy + 0.01f : energy};
  // Running down: slower than the wheel by what the crank has lost, so backwards at low speed.
  if (energy > 0.0f) return {(speedKmh - (kMostEnergy - energy)) * kCrankDegreesPerKmh, energy - 0.1f};
  return {0.0f, energy};
}

void pedalControls::start() {
  outsideControls = controlHub::find(world(), "pedalControls");
  linkToBike = object().getComponent<bicycle_code>();
  if (engine::Object* rider = world().find("char_anim")) linkToRider = rider->ref();
  // Looked up once, so a later change of stuntBike moves the axes of bodyAxis but not the body
  // being pushed.
  body_ = stuntBike ? stuntBike->getComponent<engine::RigidBody>() : nullptr;
  if (!body_)
    engine::Log::error("pedalControls on \"{}\": `stuntBike` has no rigid body; the stunts push nothing",
                       object().name());
}

void pedalControls::update() {
  const engine::Input& in = input();
  if (in.getKeyDown(engine::Key::Space)) StuntBunnyHope();
  if (in.getKeyDown(engine::Key::N)) StuntBackFlip360();
  if (in.getKeyDown(engine::Key::M)) StuntTurnLeft180();
  if (in.getKeyDown(engine::Key::B)) StuntBunnyShiftRight();
  if (in.getKeyDown(engine::Key::Slash)) StuntHoldForOneSecond();
  if (in.getKeyDown(engine::Key::Num2)) StuntManual();
}

void pedalControls::fixedUpdate() {
  const controlHub* hub = outsideControls;
  // A restart puts the bicycle back at rest: nothing of a stunt may push it afterwards.
  if (hub && hub->restartBike && (stuntIsOn || inStunt || !pending_.empty())) endAllStunts();
  if (body_) {
    for (const Push& p : pending_) {
      if (p.torque)
        body_->addTorque(p.amount, engine::ForceMode::Force);
      else
        body_->addForce(p.amount, engine::ForceMode::Force);
    }
  }
  // Emptied even without a body, so that no push is applied twice or left to pile up.
  pending_.clear();

  // Without a hub the bicycle counts as not pedalled, and the crank just runs down.
  const bool pedalling = hub && hub->Vertical > 0.0f;
  const CrankStep step = crankStep(pedalling, bicycle_code::bikeSpeed, energy);
  if (pedalling || energy > 0.0f) turnCrank(step.degrees);
  energy = step.energy;
  if (pedalling && CoM) {
    engine::Transform& com = CoM->transform();
    engine::Vec3 c = com.localPosition();
    // The lean uses the sway left by the previous step, as c.x is renewed below: 0.02 m gives 0.02
    // * 200 = 4 degrees. A marker at or beyond kSwayReach leaves the lean as it was.
    if (veloMan && std::fabs(c.x) < kSwayReach) {
      const engine::Vec3 e = veloMan->transform().localEulerAngles();
      veloMan->transform().setLocalEulerAngles({e.x, e.y, c.x * 200.0f});
    }
    // Sideways between -0.02 and 0.02 m as the crank goes round.
    c.x = std::fabs(transform().localRotation().x) / 25.0f - 0.02f;
    com.setLocalPosition(c);
  }
  if (veloMan && hub) {
    engine::Vec3 p = veloMan->transform().localPosition();
    p.x = hub->Horizontal / 10.0f;
    veloMan->transform().setLocalPosition(p);
  }
}

void pedalControls::onDisable() { endAllStunts(); }

void pedalControls::turnCrank(float degrees) {
  transform().rotate(engine::Vec3(degrees, 0.0f, 0.0f));
  if (pedalRight) pedalRight->transform().rotate(engine::Vec3(degrees, 0.0f, 0.0f));
  if (pedalLeft) pedalLeft->transform().rotate(engine::Vec3(-degrees, 0.0f, 0.0f));
}

engine::Vec3 pedalControls::crankRight() const { return transform().right(); }

// Read anew for each push, the axis follows the body as it turns during a stunt.
engine::Vec3 pedalControls::bodyAxis(const engine::Vec3& local) const {
  return stuntBike ? stuntBike->transform().rotation() * local : local;
}

// A negative amount reverses the push, so -14000 along crankRight is a torque the other way round
// the same axis. The direction should have length 1, or it scales the amount.
void pedalControls::push(bool torque, const engine::Vec3& direction, float amount) {
  pending_.push_back({torque, direction * amount});
}

void pedalControls::playRider(std::string_view animation) {
  if (linkToRider) linkToRider->sendMessage("PlayA", engine::Value(std::string(animation)));
}

void pedalControls::beginLongStunt() {
  stuntIsOn = inStunt = true;
  if (CoM) {
    engine::Vec3 c = CoM->transform().localPosition();
    c.y = 0.0f;
    CoM->transform().setLocalPosition(c);
  }
}

// The sequences stop first, so none can wake and queue another push. A stopped sequence never
// reaches its own last line, which is why the flags have to be cleared here.
void pedalControls::endAllStunts() {
  stopAllSequences();
  pending_.clear();
  stuntIsOn = inStunt = false;
}

// The timelines. Pushes are queued and applied in the next physics step, each for that step only.

engine::Sequence pedalControls::bunnyHop() {
  playRider("bannyhope");
  // World up, not the body's, so a leaning bicycle still hops straight up.
  push(false, engine::Vec3(0, 1, 0), 40000.0f);
  co_await engine::waitSeconds(0.1f);
  push(true, crankRight(), -14000.0f);  // nose up
  co_await engine::waitSeconds(0.2f);
  push(true, crankRight(), 20000.0f);  // nose down
}

engine::Sequence pedalControls::bunnyShiftRight() {
  // The pushes fall at 0, 0.1, 0.2, 0.3 and 0.5 s; the last torque is opposite in sign to the one
  // at 0.2 s and turns the bicycle back.
  playRider("bannyhope");
  push(false, engine::Vec3(0, 1, 0), 45000.0f);
  co_await engine::waitSeconds(0.1f);
  push(true, bodyAxis({1, 0, 0}), -4000.0f);
  co_await engine::waitSeconds(0.1f);
  push(true, bodyAxis({0, 1, 0}), 1000.0f);
  co_await engine::waitSeconds(0.1f);
  push(false, bodyAxis({1, 0, 0}), 24000.0f);
  co_await engine::waitSeconds(0.2f);
  push(true, bodyAxis({0, 1, 0}), -3000.0f);
}

engine::Sequence pedalControls::backFlip() {
  playRider("backflip360");
  beginLongStunt();
  // Eleven pushes 0.1 s apart, from 0 to 1.0 s; the last wait of 0.7 s keeps the flags up until
  // about 1.7 s.
  for (int i = 0; i < 11; ++i) {
    push(true, crankRight(), -2500000.0f);
    co_await engine::waitSeconds(i == 10 ? 0.7f : 0.1f);
  }
  inStunt = stuntIsOn = false;
}

engine::Sequence pedalControls::turnAround() {
  playRider("rightflip180");
  beginLongStunt();
  // Six pushes from 0 to 0.5 s, with the flags held until about 1.2 s.
  for (int i = 0; i < 6; ++i) {
    push(true, bodyAxis({0, 1, 0}), 10000.0f);
    co_await engine::waitSeconds(i == 5 ? 0.7f : 0.1f);
  }
  inStunt = stuntIsOn = false;
}

engine::Sequence pedalControls::hold() {
  stuntIsOn = true;
  co_await engine::waitSeconds(0.5f);
  // A long stunt begun during the wait now owns stuntIsOn and clears it at its own end.
  if (!inStunt) stuntIsOn = false;
}

void pedalControls::StuntBunnyHope() { startSequence(bunnyHop()); }
void pedalControls::StuntBackFlip360() { startSequence(backFlip()); }
void pedalControls::StuntTurnLeft180() { startSequence(turnAround()); }
void pedalControls::StuntBunnyShiftRight() { startSequence(bunnyShiftRight()); }
void pedalControls::StuntHoldForOneSecond() { startSequence(hold()); }
void pedalControls::StuntManual() { playRider("manual"); }

void pedalControls::StartBunnyHope() {
  StuntBunnyHope();
  engine::Log::info("StuntBunnyHope is Called.");
}
void pedalControls::StartStuntBackFlip360() {
  StuntBackFlip360();
  engine::Log::info("StuntBackFlip360 is Called.");
}
void pedalControls::StartStuntTurnLeft180() {
  StuntTurnLeft180();
  engine::Log::info("StuntTurnLeft180 is Called.");
}
void pedalControls::StartStuntBunnyShiftRight() {
  StuntBunnyShiftRight();
  engine::Log::info("StuntBunnyShiftRight is Called.");
}
void pedalControls::StartStuntManual() {
  StuntManual();
  engine::Log::info("StartStuntManual is Called.");
}

}  // namespace bicycle
