#pragma once
// Delayed and conditional showing of objects: after a delay (EnableAfterDelay), once all
// watched objects are shown (EnableWhenAllEnable), whenever this object is shown
// (EnableWhenShown, DisableWhenShown); an animation played once after a delay
// (SideAnimationDelay); an animation flag set after a delay and cleared later (SetState).

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace interface {

class EnableWhenAllEnable : public engine::Component {
 public:
  std::vector<engine::ObjectRef> ToCheck;  // empty counts as all shown
  std::vector<engine::ObjectRef> ToEnable;
  bool SelfDestructAfter = false;

  void lateUpdate() override;

  static void reflect(engine::Reflector<EnableWhenAllEnable>& r);
};

class EnableAfterDelay : public engine::Component {
 public:
  std::vector<engine::ObjectRef> Objects;
  float Delay = 0.0f;  // seconds after start

  void start() override;
  void Enable();

  static void reflect(engine::Reflector<EnableAfterDelay>& r);
};

class EnableWhenShown : public engine::Component {
 public:
  std::vector<engine::ObjectRef> ToEnable;

  void onEnable() override;

  static void reflect(engine::Reflector<EnableWhenShown>& r);
};

class DisableWhenShown : public engine::Component {
 public:
  std::vector<engine::ObjectRef> ToDisable;

  void onEnable() override;

  static void reflect(engine::Reflector<DisableWhenShown>& r);
};

class SideAnimationDelay : public engine::Component {
 public:
  float time = 0.0f;  // seconds after start

  void start() override;
  void PlayAnim();

  static void reflect(engine::Reflector<SideAnimationDelay>& r);
};

class SetState : public engine::Component {
 public:
  engine::Ref<engine::Animator> Anim;
  float Duration = 3.0f;  // seconds the flag holds; below 0: it stays
  std::string boolStateName = "LookLeft";
  bool value = true;
  float Delay = 0.0f;  // seconds after start

  void start() override;
  void Perform();
  void TurnOff();

  static void reflect(engine::Reflector<SetState>& r);
};

}  // namespace interface
