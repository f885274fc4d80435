// Particle effects simulate without a window: counts, limits and bad settings.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleEmitter.h"

namespace engine {
namespace {

// The emitter sits on an object in e's world, so the reference must not be used after e is gone.
ParticleEmitter& makeEmitter(Engine& e, ParticleSettings s) {
  Object& o = e.world().createObject("Effect");
  return *o.addComponent<ParticleEmitter>(
      s, std::make_shared<Material>(Color::white(), Shading::Unlit, BlendMode::Additive));
}

TEST(ParticleTest, CountsSettleAtRateTimesLifetimeWithinTheLimit) {
  const struct {
    float rate;
    float lifetime;
    int maxParticles;
    int expected;
  } cases[] = {{100, 2, 1000, 200}, {1000, 2, 500, 500}, {1e9f, 1, 300, 300}, {0, 1, 100, 0}};
  for (const auto& c : cases) {
    Engine e;
    ParticleEmitter& p =
        makeEmitter(e, {.maxParticles = c.maxParticles, .emissionRate = c.rate, .lifetime = c.lifetime});
    // 150 steps of 0.02 make 3 seconds, longer than the longest lifetime of 2, so old particles
    // are already dying as new ones appear.
    for (int i = 0; i < 150; ++i) e.frame(0.02f);
    // The margin grows with the count: 3 for an expected 0, 7 for 200 and 13 for 500.
    EXPECT_NEAR(static_cast<int>(p.particles().size()), c.expected, 3 + c.expected / 50) << c.rate;
  }
}

TEST(ParticleTest, FallUnderAccelerationAndStopWhenHidden) {
  Engine e;
  ParticleEmitter& p = makeEmitter(e, {.emissionRate = 0,
                                       .lifetime = 5,
                                       .emissionBox = Vec3(0),
                                       .startVelocity = Vec3(0),
                                       .acceleration = Vec3(0, -10, 0)});
  // With a rate of zero this call is the sole source of particles, and the zero box and velocity
  // start it at rest at the origin.
  p.emit(1);
  p.simulate(1.0f);
  ASSERT_EQ(p.particles().size(), 1u);
  EXPECT_NEAR(p.particles()[0].position.y, -10.0f, 1e-4f);  // one step of a second: v = -10, then moved
  p.object().setActive(false);
  EXPECT_TRUE(p.particles().empty());
}

TEST(ParticleTest, AbsurdLimitIsCappedWithAWarning) {
  Engine e;
  LogCapture log;
  // The limit is cut in the emitter's own settings as it is set up, so the log capture has to
  // exist before this line.
  ParticleEmitter& p = makeEmitter(e, {.maxParticles = 50'000'000});
  EXPECT_EQ(p.settings.maxParticles, ParticleEmitter::kMostParticles);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "asks for 50000000 particles"));
}

}  // namespace
}  // namespace engine
