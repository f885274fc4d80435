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
    for (auto& s : systems_) s->physicsStep(time_.fixedDeltaTime);
    time_.fixedTime += time_.fixedDeltaTime;
    ++steps;
  }
  if (steps == kMaxStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, time_.fixedDeltaTime);
  time_.inFixedStep = false;
  time_.deltaTime = frameDelta;
  time_.time = frameTime;
  const float alpha = std::clamp(fixedAccumulator_ / time_.fixedDeltaTime, 0.0f, 1.0f);
  for (auto& s : systems_) s->afterFixedSteps(alpha);

  world_->runPhase(kPhaseUpdate);

  // Timers, delayed removals and waiting sequences, all on the scaled clock.
  timers_.runDue(clock_);
  world_->runDelayedDestroys(clock_);
  sequences_.step();

  for (auto& s : systems_) s->tweenStep();
  world_->runPhase(kPhaseLateUpdate);
  for (auto& s : systems_) s->animationStep();
  for (auto& s : systems_) s->visibilityStep();
  for (auto& s : systems_) s->render();

  for (auto& s : systems_) s->beginGui();
  world_->runPhase(kPhaseGui);
  for (auto& s : systems_) s->endGui();

  // Removal last, so every pass of this frame saw a consistent world; then a requested scene.
  world_->flushDestroyed();
  scenes_.endOfFrame();
  input_.endFrame();
}

void Engine::notifySceneUnloaded() {
  for (auto& s : systems_) s->sceneUnloaded();
}

}  // namespace engine
