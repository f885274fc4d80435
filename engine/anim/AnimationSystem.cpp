/*
 * Steps the registered animated components once per animation step. Each entry pairs a raw pointer
 * with the component's lifeline, and the pointer is used only while the lifeline still has its
 * component, so one destroyed during an earlier entry's step is skipped.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/core/Component.h"

namespace engine {

AnimationSystem& AnimationSystem::install(Engine& engine) {
  if (auto* s = engine.system<AnimationSystem>()) return *s;
  return engine.addSystem(std::make_unique<AnimationSystem>(engine));
}

void AnimationSystem::animationStep() {
  const float dt = engine_.time().deltaTime;
  // A copy: a pose or an IK hook may show, hide or destroy other animated objects.
  const auto entries = entries_;
  for (const auto& e : entries) {
    const auto life = e.life.lock();
    if (life && life->component && life->component->isActiveAndEnabled()) e.animated->animate(dt);
  }
  std::erase_if(entries_, [](const Entry& e) { return e.life.expired() || !e.life.lock()->component; });
}

void AnimationSystem::add(Component& component, Animated& animated) {
  // Two entries would animate the component twice in one step, so an old one goes first.
  remove(component);
  entries_.push_back({component.lifeline(), &animated});
}

void AnimationSystem::remove(const Component& component) {
  const auto* life = component.lifeline().get();
  std::erase_if(entries_, [&](const Entry& e) { return e.life.expired() || e.life.lock().get() == life; });
}

}  // namespace engine
