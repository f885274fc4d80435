#pragma once
// A particle effect: rain, snow, the nitrous flame. Particles are born in a box around the
// emitter at a steady rate, fly with a start velocity plus some randomness under a constant
// acceleration, change size and colour over their life and die. They are drawn as camera-facing
// quads (or streaks along their velocity, for rain) with the emitter's material, all of an
// emitter's particles in one instanced draw.
//
// Hiding the emitter's object stops the effect and clears its particles; showing it starts
// again. An effect fixed to a camera simulates in the emitter's own space so it moves with it.
// Effects draw their randomness from their own seeded stream, so switching the weather on
// leaves the game's random draws as they were.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class RenderSystem;

struct ParticleSettings {
  int maxParticles = 1000;
  float emissionRate = 100.0f;             // particles per second
  float lifetime = 2.0f;                   // seconds
  Vec3 emissionBox{1.0f};                  // metres: the box particles are born in (emitter space)
  Vec3 startVelocity{0.0f, -10.0f, 0.0f};  // metres per second (emitter space)
  Vec3 velocityRandomness{0.0f};           // ± metres per second on each axis
  Vec3 acceleration{0.0f};                 // metres per second², world space (gravity, wind)
  float startSize = 0.1f;                  // metres
  float endSize = 0.1f;                    // metres
  Color startColor = Color::white();
  Color endColor = Color::white();
  float stretch = 0.0f;    // > 0: streaks along the velocity, this many seconds of travel long
  bool worldSpace = true;  // false: particles move with the emitter
  bool prewarm = false;    // start as if the effect had already run for a lifetime
  std::uint32_t seed = 1;
};

struct Particle {
  Vec3 position{0.0f};  // metres, world or emitter space
  Vec3 velocity{0.0f};  // metres per second
  float age = 0.0f;     // seconds
  float lifetime = 1.0f;
};

class ParticleEmitter : public Component {
 public:
  static constexpr int kMostParticles = 100000;  // per effect; more is a mistake in the data

  ParticleEmitter() = default;
  ParticleEmitter(ParticleSettings s, std::shared_ptr<Material> m);
  ~ParticleEmitter() override;

  static void reflect(Reflector<ParticleEmitter>& r);

  ParticleSettings settings;
  std::shared_ptr<Material> material;  // Unlit, Transparent or Additive usually
  bool emitting = true;                // false: no new particles, the living ones run out

  void emit(int count);
  void clear();
  // Advances the effect by `seconds` (the engine does it each frame after the updates).
  void simulate(float seconds);
  const std::vector<Particle>& particles() const { return particles_; }
  // Where the living particles are, world space.
  Bounds worldBounds() const;

  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  friend class RenderSystem;
  float random01();
  void spawn();

  RenderSystem* system_ = nullptr;
  std::vector<Particle> particles_;
  float emitDebt_ = 0.0f;  // fraction of a particle owed from earlier frames
  std::uint32_t rng_ = 0;
};

}  // namespace engine
