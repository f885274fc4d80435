#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ParticleEmitter::ParticleEmitter(ParticleSettings s, std::shared_ptr<Material> m)
    : settings(s), material(std::move(m)) {}

void ParticleEmitter::reflect(Reflector<ParticleEmitter>& r) {
  r.field("settings", &ParticleEmitter::settings)
      .field("material", &ParticleEmitter::material)
      .field("emitting", &ParticleEmitter::emitting);
}

ParticleEmitter::~ParticleEmitter() {
  if (system_) system_->remove(*this);
}

float ParticleEmitter::random01() {
  // xorshift32: small and fast; only the look of the effect depends on it.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) / 16777215.0f;
}

void ParticleEmitter::spawn() {
  if (static_cast<int>(particles_.size()) >= std::max(settings.maxParticles, 0)) return;
  Particle p;
  const Vec3 local = (Vec3(random01(), random01(), random01()) - 0.5f) * settings.emissionBox;
  const Vec3 jitter = (Vec3(random01(), random01(), random01()) * 2.0f - 1.0f) * settings.velocityRandomness;
  const Vec3 velocity = settings.startVelocity + jitter;
  if (settings.worldSpace) {
    p.position = transform().transformPoint(local);
    p.velocity = transform().transformDirection(velocity);
  } else {
    p.position = local;
    p.velocity = velocity;
  }
  p.lifetime = std::max(settings.lifetime, 1e-3f);
  particles_.push_back(p);
}

void ParticleEmitter::emit(int count) {
  for (int i = 0; i < count; ++i) spawn();
}

void ParticleEmitter::clear() {
  particles_.clear();
  emitDebt_ = 0.0f;
}

void ParticleEmitter::simulate(float seconds) {
  if (seconds <= 0.0f) return;
  // Acceleration is in world space; for effects in the emitter's space turn it into that space.
  const Vec3 accel = settings.worldSpace ? settings.acceleration
                                         : transform().inverseTransformDirection(settings.acceleration);
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity += accel * seconds;
    p.position += p.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting) return;
  // Lower quality levels thin every effect out alike.
  const auto* render = engine().system<RenderSystem>();
  const float density = render ? render->quality().particleDensity : 1.0f;
  emitDebt_ += std::max(settings.emissionRate, 0.0f) * density * seconds;
  const int room = std::max(settings.maxParticles, 0) - static_cast<int>(particles_.size());
  const int born = static_cast<int>(std::min(emitDebt_, static_cast<float>(std::max(room, 0))));
  // What did not fit is dropped, not owed: a full effect does not burst when it thins out.
  emitDebt_ = born < room ? emitDebt_ - static_cast<float>(born) : 0.0f;
  for (int i = 0; i < born; ++i) {
    spawn();
    // Spread the births of a frame over it, so a slow frame does not emit one sheet.
    Particle& p = particles_.back();
    const float early = seconds * random01();
    p.age = early;
    p.position += p.velocity * early;
  }
}

Bounds ParticleEmitter::worldBounds() const {
  if (particles_.empty()) return {transform().position(), Vec3(0.0f)};
  Vec3 lo = particles_.front().position, hi = lo;
  for (const Particle& p : particles_) lo = glm::min(lo, p.position), hi = glm::max(hi, p.position);
  const float pad = std::max(settings.startSize, settings.endSize);
  Bounds b = Bounds::fromMinMax(lo - pad, hi + pad);
  return settings.worldSpace ? b : b.transformed(transform().localToWorld());
}

void ParticleEmitter::onEnable() {
  clear();
  rng_ = settings.seed != 0 ? settings.seed : 1u;
  if (settings.maxParticles > kMostParticles) {
    Log::warning("Particle effect \"{}\" asks for {} particles; it gets {}", object().name(),
                 settings.maxParticles, kMostParticles);
    settings.maxParticles = kMostParticles;
  }
  if (settings.prewarm) {
    // Run a lifetime in small steps so the effect starts in its steady state (at most the
    // last 20 s of a very long-lived effect: older particles would look the same).
    const float step = 1.0f / 30.0f;
    const float span = std::min(settings.lifetime, 20.0f);
    for (float t = 0.0f; t < span; t += step) simulate(step);
  }
  if (auto* s = engine().system<RenderSystem>()) s->add(*this);
}

void ParticleEmitter::onDisable() {
  if (system_) system_->remove(*this);
  clear();
}

void ParticleEmitter::lateUpdate() { simulate(time().deltaTime); }

}  // namespace engine
