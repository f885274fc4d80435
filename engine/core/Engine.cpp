#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      sequences_(time_),
      world_(std::make_unique<World>(*this)),
      scenes_(*this) {}

Engine::~Engine() {
  // Objects go first, while the systems they registered with still exist.
  world_.reset();
  systems_.clear();
}

template <typename F>
void Engine::forEachSystem(F&& f) {
  // By index: a system added by a hook (a service a component installs) must not break the walk.
  for (std::size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
}

void Engine::frame(float realSeconds) {
  const float dt = time_.beginFrame(realSeconds);
  clock_ += dt;

  // The platform fed this frame's input events before calling us.
  input_.beginFrame(time_.unscaledDeltaTime);

  // Components enabled since the last frame start before anything else runs.
  world_->runStarts();

  // Physics at a fixed rate of scaled time: none at time scale 0, rarely at 0.01.
  fixedAccumulator_ += dt;
  const float frameDelta = time_.deltaTime;
  const float frameTime = time_.time;
  time_.inFixedStep = true;
  int steps = 0;
  constexpr int kMaxStepsPerFrame = 17;  // one third of a second: never spiral after a stall
  while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-6f && steps < kMaxStepsPerFrame) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.deltaTime = time_.fixedDeltaTime;
    world_->runPhase(kPhaseFixedUpdate);
    forEachSystem([&](System& s) { s.physicsStep(time_.fixedDeltaTime); });
    time_.fixedTime += time_.fixedDeltaTime;
    ++steps;
  }
  if (steps == kMaxStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, time_.fixedDeltaTime);
  time_.inFixedStep = false;
  time_.deltaTime = frameDelta;
  time_.time = frameTime;
  const float alpha = std::clamp(fixedAccumulator_ / time_.fixedDeltaTime, 0.0f, 1.0f);
  forEachSystem([&](System& s) { s.afterFixedSteps(alpha); });

  world_->runPhase(kPhaseUpdate);

  // Timers, delayed removals and waiting sequences, all on the scaled clock.
  timers_.runDue(clock_);
  world_->runDelayedDestroys(clock_);
  sequences_.step();

  forEachSystem([&](System& s) { s.tweenStep(); });
  world_->runPhase(kPhaseLateUpdate);
  forEachSystem([&](System& s) { s.animationStep(); });
  forEachSystem([&](System& s) { s.visibilityStep(); });
  forEachSystem([&](System& s) { s.render(); });

  forEachSystem([&](System& s) { s.beginGui(); });
  world_->runPhase(kPhaseGui);
  forEachSystem([&](System& s) { s.endGui(); });

  // Removal last, so every pass of this frame saw a consistent world; then a requested scene.
  world_->flushDestroyed();
  scenes_.endOfFrame();
  input_.endFrame();
}

void Engine::notifySceneUnloaded() {
  forEachSystem([&](System& s) { s.sceneUnloaded(); });
}

}  // namespace engine
