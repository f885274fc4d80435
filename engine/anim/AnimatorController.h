#pragma once
// The definition of a state machine, shared by every animator that runs it (scene data, built
// in content/): parameters, and layers of states with clips and the transitions between them.
//
//   AnimatorController rider{
//       .parameters = {{.name = "lean"}, {.name = "bunnyHop", .type = AnimatorParameterType::Trigger}},
//       .layers = {{.name = "Base", .states = {{.name = "Ride", .motions = {{rideClip}},
//                   .transitions = {{.to = "Hop", .conditions = {{"bunnyHop"}}}}}, ...}}}};

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0.0f;  // floats and ints; bools and triggers: non-zero is set
};

enum class ConditionMode {
  If,       // a bool is on or a trigger is set
  IfNot,    // a bool is off
  Greater,  // a float or int above the threshold
  Less,     // below it
  Equals,   // an int equal to it
  NotEqual,
};

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  std::string to;                             // the destination state's name
  std::vector<AnimatorCondition> conditions;  // all must hold; triggers they use are consumed
  bool hasExitTime = false;
  float exitTime = 1.0f;  // with hasExitTime: the source's normalised time (1 = its end)
  float duration = 0.0f;  // seconds of cross-fade; 0 switches at once
};

// One clip of a state; several make a blend along a float parameter (lean left .. right).
struct AnimatorMotion {
  AnimationClipHandle clip;
  float threshold = 0.0f;  // where on the blend parameter this clip plays alone
};

struct AnimatorState {
  std::string name;
  std::vector<AnimatorMotion> motions;  // empty: the state holds still
  std::string blendParameter;           // float parameter blending the motions (sorted by threshold)
  float speed = 1.0f;                   // playback rate of the state
  std::string speedParameter;           // optional float parameter that multiplies the speed
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
  std::string name;
  float defaultWeight = 1.0f;  // 0..1; the first layer always counts fully
  bool ikPass = false;         // the inverse-kinematics hooks run for this layer
  std::vector<AnimatorState> states;
  std::string defaultState;                             // "" = the first state
  std::vector<AnimatorTransition> anyStateTransitions;  // tried before the current state's own
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
};

}  // namespace engine
