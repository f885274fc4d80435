#pragma once
// The engine's animation step: after every late update, each enabled clip player and state
// machine advances by the frame's scaled time (nothing moves at time scale 0) and writes its
// pose; state machines then run their inverse-kinematics pass.

#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// What the animation system steps: Animation and Animator.
class Animated {
 public:
  virtual ~Animated() = default;
  virtual void animate(float deltaTime) = 0;  // scaled seconds
};

class AnimationSystem final : public System {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}

  // The engine's animation system, added when it has none (call while setting the engine up).
  static AnimationSystem& install(Engine& engine);

  void animationStep() override;

  // Called by the animated components as they are enabled and disabled.
  void add(Component& component, Animated& animated);
  void remove(const Component& component);

 private:
  struct Entry {
    std::weak_ptr<Lifeline> life;
    Animated* animated = nullptr;
  };
  Engine& engine_;
  std::vector<Entry> entries_;
};

}  // namespace engine
