/*
 * Makes the rider's animation clips in code and wires them into an animator controller. LegSolver
 * bends the real skeleton's legs to a target with IK, reads the turns and puts the bones back, so
 * buildRiderController needs the finished skeleton in its riding pose. The turns go into Pose
 * values, which clipOf splits into one curve per bone and axis. Four layers then share out the
 * body: riding and stunts on the bones from the hips outward, shifts of the whole body on the
 * root, backward pedalling on the legs, and a foot put down on the ground.
 */
#include "content/models/RiderAnimation.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/trigonometric.hpp>

#include "content/models/RiderSkeleton.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/core/Object.h"

namespace content {

using engine::AnimatedChannel;
using engine::AnimationClip;
using engine::Vec3;
using namespace rider;

namespace {

// One moment of a clip: each bone's turn from the riding pose (degrees, signed) and the hips'
// shift (metres).
struct Pose {
  std::array<Vec3, kBoneCount> turn{};
  Vec3 hips{0.0f};
};

struct LegTurns {
  Vec3 thigh{0.0f}, shin{0.0f}, foot{0.0f};
};

// Brings an angle into (-180, 180]: 350 reads as -10, and -180 as 180. A small backward bend thus
// stays a small number.
float signedAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

// Solves legs on the real skeleton (the engine's own IK) and reads back the bones' turns.
class LegSolver {
 public:
  explicit LegSolver(engine::Object& rider) : rider_(rider.transform()) {}

  // `ankle` is in the rider's space and stays put while the hips move by `hipsShift`; the leg
  // bends to make up the difference. Though const, the method moves the scene's bones while it
  // works. If a bone is missing, it returns zero turns, which is the riding pose.
  LegTurns leg(int upper, const Vec3& ankle, const Vec3& hipsShift = Vec3(0.0f)) const {
    engine::Transform* hips = rider_.find(pathOf(kHips));
    engine::Transform* a = rider_.find(pathOf(upper));
    engine::Transform* b = rider_.find(pathOf(upper + 1));
    engine::Transform* c = rider_.find(pathOf(upper + 2));
    if (!hips || !a || !b || !c) return {};
    const Vec3 rest = hips->localPosition();
    hips->setLocalPosition(rest + hipsShift);
    engine::solveTwoBoneIK(*a, *b, *c, rider_.transformPoint(ankle));
    c->setRotation(rider_.rotation());  // the foot stays level with the pedal
    auto read = [](const engine::Transform* t) {
      const Vec3 e = t->localEulerAngles();
      return Vec3(signedAngle(e.x), signedAngle(e.y), signedAngle(e.z));
    };
    const LegTurns out{read(a), read(b), read(c)};
    // The turns are already copied out. Identity is the riding pose, so the next solve starts from
    // the same bend, whatever was solved before.
    for (engine::Transform* t : {a, b, c}) t->setLocalRotation(engine::identityRotation());
    hips->setLocalPosition(rest);
    return out;
  }

 private:
  engine::Transform& rider_;
};

Vec3 pedalAt(const RiderCrank& crank, float degrees, float side) {
  // 0° is the bottom, 90° the back, 180° the top and 270° the front: with a 0.16 m crank, 90° puts
  // the pedal 0.16 m behind the axle at its height. The last term lifts the ankle over the pedal,
  // as the IK goals in Rider.cpp do.
  const float a = glm::radians(degrees);
  return crank.centre + Vec3(side * crank.pedalX, -crank.radius * std::cos(a), -crank.radius * std::sin(a)) +
         Vec3(0.0f, 0.08f, -0.03f);
}

// Both legs with the crank at `degrees` (the right pedal at the bottom at 0, going back).
void pedal(Pose& p, const LegSolver& legs, const RiderCrank& crank, float degrees) {
  const LegTurns r = legs.leg(kRUpperLeg, pedalAt(crank, degrees, 1.0f));
  const LegTurns l = legs.leg(kLUpperLeg, pedalAt(crank, degrees + 180.0f, -1.0f));
  p.turn[kRUpperLeg] = r.thigh;
  p.turn[kRLeg] = r.shin;
  p.turn[kRFoot] = r.foot;
  p.turn[kLUpperLeg] = l.thigh;
  p.turn[kLLeg] = l.shin;
  p.turn[kLFoot] = l.foot;
}

// Straight segments through the samples, with their rotations kept continuous.
engine::AnimationCurve curve(const std::vector<float>& times, std::vector<float> values, bool angle) {
  // Without this a step from 170° to -170° would run 340° back through zero; the second sample
  // becomes 190 instead. Later samples follow the corrected one, so a curve may leave the ±180
  // range.
  if (angle)
    for (std::size_t i = 1; i < values.size(); ++i) {
      while (values[i] - values[i - 1] > 180.0f) values[i] -= 360.0f;
      while (values[i] - values[i - 1] < -180.0f) values[i] += 360.0f;
    }
  std::vector<engine::Keyframe> keys(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    keys[i].time = times[i];
    keys[i].value = values[i];
    // Giving both ends of a segment the segment's own slope turns the cubic between them into a
    // straight line. Times must rise strictly, as equal ones would divide by zero.
    if (i > 0) keys[i].inTangent = (values[i] - values[i - 1]) / (times[i] - times[i - 1]);
    if (i + 1 < values.size()) keys[i].outTangent = (values[i + 1] - values[i]) / (times[i + 1] - times[i]);
    if (i == 0) keys[i].inTangent = keys[i].outTangent;
    if (i + 1 == values.size()) keys[i].outTangent = keys[i].inTangent;
  }
  return engine::AnimationCurve(std::move(keys));
}

// A clip of the bones in `bones` (and the hips' shift when asked) through timed poses.
engine::AnimationClipHandle clipOf(std::string name, engine::WrapMode wrap,
                                   const std::vector<std::pair<float, Pose>>& poses,
                                   const std::vector<int>& bones, bool hipsShift) {
  AnimationClip clip{.name = std::move(name), .wrapMode = wrap};
  std::vector<float> times;
  for (const auto& [t, p] : poses) times.push_back(t);
  const AnimatedChannel turns[] = {AnimatedChannel::RotationX, AnimatedChannel::RotationY,
                                   AnimatedChannel::RotationZ};
  // Bones not listed get no curve at all, so a clip of the legs alone says nothing about the rest
  // of the body.
  for (int bone : bones)
    for (int axis = 0; axis < 3; ++axis) {
      std::vector<float> values;
      for (const auto& [t, p] : poses) values.push_back(p.turn[static_cast<std::size_t>(bone)][axis]);
      clip.add(pathOf(bone), turns[axis], curve(times, values, true));
    }
  if (hipsShift) {
    const AnimatedChannel shifts[] = {AnimatedChannel::PositionX, AnimatedChannel::PositionY,
                                      AnimatedChannel::PositionZ};
    for (int axis = 0; axis < 3; ++axis) {
      std::vector<float> values;
      for (const auto& [t, p] : poses) values.push_back(p.hips[axis]);
      clip.add(pathOf(kHips), shifts[axis], curve(times, values, false));
    }
  }
  return std::make_shared<const AnimationClip>(std::move(clip));
}

std::vector<int> allBones() {
  std::vector<int> v;
  // Starts at the hips: the root is left out, because bodyClip moves it.
  for (int b = kHips; b < kBoneCount; ++b) v.push_back(b);
  return v;
}

const std::vector<int> kLegs = {kLUpperLeg, kLLeg, kLFoot, kRUpperLeg, kRLeg, kRFoot};

constexpr int kCrankSamples = 16;

// One turn of the crank in a second, the body leaning `lean` (-1 left .. 1 right) into a turn
// and rocking a little with each stroke.
engine::AnimationClipHandle rideClip(const char* name, float lean, const LegSolver& legs,
                                     const RiderCrank& crank, const std::vector<int>& bones) {
  std::vector<std::pair<float, Pose>> poses;
  // Seventeen poses 22.5° apart: the last, at 360°, repeats the first, so the loop closes without
  // a jump.
  for (int i = 0; i <= kCrankSamples; ++i) {
    const float degrees = 360.0f * static_cast<float>(i) / kCrankSamples;
    const float rock = std::sin(glm::radians(degrees));
    Pose p;
    pedal(p, legs, crank, degrees);
    // The chest adds to the hips' lean and the head takes most of it back: at lean 1 about -9 - 6
    // + 10 = -5° remain at the head. The rock swings the hips 1.5° each way once per turn of the
    // crank.
    p.turn[kHips].z = -9.0f * lean + 1.5f * rock;
    p.turn[kChest].z = -6.0f * lean;
    p.turn[kChest].y = 2.0f * rock;
    p.turn[kHead].z = 10.0f * lean;
    poses.emplace_back(static_cast<float>(i) / kCrankSamples, p);
  }
  // The longer list stands for the whole body and gets curves for the hips' shift too, here all
  // zero; the legs-only clip leaves the hips alone.
  return clipOf(name, engine::WrapMode::Loop, poses, bones, bones.size() > kLegs.size());
}

// A stunt: the legs on a level crank, the body through `keys` (time, pose change).
engine::AnimationClipHandle stuntClip(const char* name, const LegSolver& legs, const RiderCrank& crank,
                                      const std::vector<std::pair<float, std::function<void(Pose&)>>>& keys) {
  Pose level;
  // At 90° the right pedal is back and the left forward, both at the axle's height.
  pedal(level, legs, crank, 90.0f);
  std::vector<std::pair<float, Pose>> poses;
  for (const auto& [t, change] : keys) {
    // Each key changes a fresh copy, so changes don't add up from key to key, and an empty
    // function gives the level pose itself. The legs aren't solved again when a change shifts the
    // hips.
    Pose p = level;
    if (change) change(p);
    poses.emplace_back(t, p);
  }
  return clipOf(name, engine::WrapMode::Once, poses, allBones(), true);
}

engine::AnimationClipHandle footDownClip(const LegSolver& legs, const RiderCrank& crank) {
  // Off the saddle to the right and down, the right foot flat on the ground beside the pedal.
  Pose p;
  p.hips = {0.07f, -0.2f, 0.12f};
  // The hips' drop goes into the solve, so the foot reaches the ground in spite of it. The shoe
  // ends 0.0875 m below the ankle, hence the 0.09: at groundY -1.19 the ankle is at -1.10.
  const LegTurns r = legs.leg(kRUpperLeg, {0.36f, crank.groundY + 0.09f, 0.18f}, p.hips);
  p.turn[kRUpperLeg] = r.thigh;
  p.turn[kRLeg] = r.shin;
  p.turn[kRFoot] = r.foot;
  p.turn[kHips].z = 4.0f;
  // Two equal keys hold the pose still. The left leg has no curves here, so the clip leaves that
  // foot to the pedalling.
  return clipOf("FootDown", engine::WrapMode::Loop, {{0.0f, p}, {1.0f, p}},
                {kHips, kRUpperLeg, kRLeg, kRFoot}, true);
}

// The whole body forward (1) or back (-1) over the bicycle.
engine::AnimationClipHandle bodyClip(const char* name, float along) {
  AnimationClip clip{.name = name, .wrapMode = engine::WrapMode::Loop};
  // Forward is 3 cm up, 6 cm ahead and 7° of pitch; back is 9 cm and -6° without a rise; 0 gives
  // zeros. Constant curves suffice, as the blend on moveAlong does the moving.
  const bool forward = along > 0.0f;
  clip.add("root", AnimatedChannel::PositionY,
           engine::AnimationCurve::constant(forward ? 0.03f * along : 0.0f));
  clip.add("root", AnimatedChannel::PositionZ,
           engine::AnimationCurve::constant(forward ? 0.06f * along : 0.09f * along));
  clip.add("root", AnimatedChannel::RotationX,
           engine::AnimationCurve::constant(forward ? 7.0f * along : 6.0f * along));
  return std::make_shared<const AnimationClip>(std::move(clip));
}

engine::AnimatorTransition onTrigger(const char* state, const char* trigger) {
  return {.to = state, .conditions = {{trigger}}, .duration = 0.1f};
}

engine::AnimatorState stunt(const char* name, engine::AnimationClipHandle clip) {
  // Leaves by itself once the clip has played through, 0.7 s for the hop. "Ride" has to match the
  // state's name in buildRiderController.
  return {.name = name,
          .motions = {{clip}},
          .transitions = {{.to = "Ride", .hasExitTime = true, .exitTime = 1.0f, .duration = 0.2f}}};
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> buildRiderController(engine::Object& rider,
                                                                       const RiderCrank& crank) {
  using engine::AnimatorParameterType;
  const LegSolver legs(rider);
  const auto body = allBones();

  // Crouch, stretch, settle: the hips drop 12 cm, then rise 7 cm above the seat. In the crouch the
  // head tips back against the spine, so it stays nearly level.
  auto bunnyHop = stuntClip("BunnyHop", legs, crank,
                            {{0.0f, {}},
                             {0.2f,
                              [](Pose& p) {
                                p.hips = {0, -0.12f, 0.02f}, p.turn[kSpine].x = 18, p.turn[kHead].x = -14;
                              }},
                             {0.4f,
                              [](Pose& p) {
                                p.hips = {0, 0.07f, -0.04f}, p.turn[kSpine].x = -8;
                              }},
                             {0.7f, {}}});
  auto manual = stuntClip("Manual", legs, crank,
                          {{0.0f, {}},
                           {0.25f,
                            [](Pose& p) {
                              p.hips = {0, 0.03f, -0.14f}, p.turn[kSpine].x = -16, p.turn[kHead].x = 14;
                            }},
                           {0.85f,
                            [](Pose& p) {
                              p.hips = {0, 0.03f, -0.14f}, p.turn[kSpine].x = -16, p.turn[kHead].x = 14;
                            }},
                           {1.1f, {}}});
  auto backflip = stuntClip("Backflip360", legs, crank,
                            {{0.0f, {}},
                             {0.2f,
                              [](Pose& p) {
                                p.hips = {0, -0.1f, 0}, p.turn[kSpine].x = 22;
                              }},
                             {0.4f,
                              [](Pose& p) {
                                p.hips = {0, -0.14f, 0.04f}, p.turn[kSpine].x = 30, p.turn[kNeck].x = 25;
                              }},
                             {1.0f,
                              [](Pose& p) {
                                p.hips = {0, -0.14f, 0.04f}, p.turn[kSpine].x = 30, p.turn[kNeck].x = 25;
                              }},
                             {1.3f, {}}});
  auto rightflip = stuntClip(
      "Rightflip180", legs, crank,
      {{0.0f, {}},
       {0.25f,
        [](Pose& p) {
          p.hips = {0, -0.06f, 0}, p.turn[kChest].y = 25, p.turn[kHead].y = 45, p.turn[kSpine].z = -8;
        }},
       {0.75f,
        [](Pose& p) {
          p.hips = {0, -0.06f, 0}, p.turn[kChest].y = 25, p.turn[kHead].y = 45, p.turn[kSpine].z = -8;
        }},
       {1.0f, {}}});

  engine::AnimatorController c{
      .name = "Rider",
      .parameters = {{.name = "lean"},
                     {.name = "moveAlong"},
                     {.name = "reverseSpeed"},
                     {.name = "pedalSpeed"},
                     {.name = "bunnyHop", .type = AnimatorParameterType::Trigger},
                     {.name = "manual", .type = AnimatorParameterType::Trigger},
                     {.name = "backflip360", .type = AnimatorParameterType::Trigger},
                     {.name = "rightflip180", .type = AnimatorParameterType::Trigger}}};
  // The three ride clips share one crank timing, so their feet stay in step when `lean` mixes
  // them; 0.5 gives half of the right lean, about -4.5° at the hips. Stunts start from any state,
  // even from another stunt.
  c.layers.push_back(
      {.name = "Riding",
       .ikPass = true,
       .states = {{.name = "Ride",
                   .motions = {{rideClip("RideLeanLeft", -1.0f, legs, crank, body), -1.0f},
                               {rideClip("Ride", 0.0f, legs, crank, body), 0.0f},
                               {rideClip("RideLeanRight", 1.0f, legs, crank, body), 1.0f}},
                   .blendParameter = "lean",
                   .speedParameter = "pedalSpeed"},
                  stunt("BunnyHop", bunnyHop),
                  stunt("Manual", manual),
                  stunt("Backflip360", backflip),
                  stunt("Rightflip180", rightflip)},
       .anyStateTransitions = {onTrigger("BunnyHop", "bunnyHop"), onTrigger("Manual", "manual"),
                               onTrigger("Backflip360", "backflip360"),
                               onTrigger("Rightflip180", "rightflip180")}});
  c.layers.push_back({.name = "Body",
                      .states = {{.name = "MoveAlong",
                                  .motions = {{bodyClip("Back", -1.0f), -1.0f},
                                              {bodyClip("Centre", 0.0f), 0.0f},
                                              {bodyClip("Forward", 1.0f), 1.0f}},
                                  .blendParameter = "moveAlong"}}});
  // Speed -1 runs the pedalling clip backward. At weight 0 the layer has no effect until the
  // weight is raised; it holds legs only, so the trunk keeps its ride.
  c.layers.push_back({.name = "Reverse",
                      .defaultWeight = 0.0f,
                      .states = {{.name = "PedalBack",
                                  .motions = {{rideClip("PedalLegs", 0.0f, legs, crank, kLegs)}},
                                  .speed = -1.0f}}});
  c.layers.push_back({.name = "FootDown",
                      .defaultWeight = 0.0f,
                      .states = {{.name = "FootDown", .motions = {{footDownClip(legs, crank)}}}}});
  return std::make_shared<const engine::AnimatorController>(std::move(c));
}

}  // namespace content
