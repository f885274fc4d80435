#pragma once
// Clips played by name on a scene object ("GameOverAnim", "WiperAnimation", "SidebaranimActive"):
// one plays at a time, with its own time, speed and wrap mode.
//
// Playing a clip stops the others; playing the one already playing goes on without
// rewinding. A clip that plays once stops at its end and leaves its last pose; changing a
// looping clip to once while it plays lets it finish the pass it is in. `playAutomatically`
// plays the default clip whenever the component is enabled. Time is the engine's scaled time.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimationState {
  std::string name;
  AnimationClipHandle clip;
  float time = 0.0f;                      // seconds into the clip (inside one pass for loops)
  float speed = 1.0f;                     // 1 = as authored, negative plays backwards
  WrapMode wrapMode = WrapMode::Default;  // Default: the clip's own
  bool playing = false;
  bool fresh = false;  // started this frame: shown at its start before it moves

  WrapMode effectiveWrap() const;
  float length() const { return clip ? clip->duration() : 0.0f; }
};

class Animation : public Component, public Animated {
 public:
  std::string defaultClip;  // "" = the first clip added
  bool playAutomatically = true;

  Animation() = default;

  static void reflect(Reflector<Animation>& r);

  // Adds or replaces the clip of that name.
  void addClip(AnimationClipHandle clip);
  void addClip(AnimationClip clip);
  AnimationState* state(std::string_view name);
  const AnimationState* state(std::string_view name) const;
  int clipCount() const { return static_cast<int>(states_.size()); }

  bool play();                       // the default clip; false when there is none
  bool play(std::string_view name);  // false (logged) when there is no such clip
  void stop();
  void stop(std::string_view name);
  bool isPlaying() const;
  bool isPlaying(std::string_view name) const;
  // Sets a clip's wrap mode (as the dashboard does with "WiperAnimation").
  void setWrapMode(std::string_view name, WrapMode mode);

  // A value a clip's Float track drives (see AnimationPose::bindFloat).
  void bindFloat(std::string property, const Component& owner, std::function<void(float)> set,
                 std::function<float()> get = {});

  void onEnable() override;
  void onDisable() override;
  void animate(float deltaTime) override;

 private:
  void playDefaultClip() { play(); }  // the named operation "Play" (an animation event, a button)
  void stopAll() { stop(); }
  void advance(AnimationState& s, float deltaTime);

  std::vector<AnimationState> states_;
  AnimationPose pose_;
};

}  // namespace engine
