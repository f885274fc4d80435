// The quality levels: six sets of render settings from the cheapest to the full scene, applied
// at once by the render system (which holds each number to its range).

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/QualityLevel.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

TEST(QualityLevel, LevelsGrowFromTheCheapestToTheFullSceneAndOnlySixExist) {
  // Comparing neighbours is enough, since the order carries over from one pair to the next.
  // Starting at 1 keeps level - 1 valid.
  for (int level = 1; level < kQualityLevelCount; ++level) {
    const QualitySettings lower = *qualityLevel(level - 1);
    const QualitySettings higher = *qualityLevel(level);
    EXPECT_LE(lower.renderScale, higher.renderScale) << level;
    EXPECT_LE(lower.particleDensity, higher.particleDensity) << level;
    EXPECT_LE(lower.sceneryDensity, higher.sceneryDensity) << level;
    EXPECT_LE(lower.lampCount, higher.lampCount) << level;
    // Compared as numbers, so the filtering modes must stay declared from the cheapest to the
    // best.
    EXPECT_LE(static_cast<int>(lower.textureFiltering), static_cast<int>(higher.textureFiltering)) << level;
    // Zero stands for no limit, so a level below the highest has to give a positive distance.
    EXPECT_GT(lower.drawDistance, 0.0f) << "every level below the full scene stops somewhere";
    // The highest level's 0 means unlimited and would fail a plain less-than, so it is left out of
    // the comparison.
    if (higher.drawDistance > 0.0f) {
      EXPECT_LT(lower.drawDistance, higher.drawDistance) << level;
    }
  }
  const QualitySettings full = *qualityLevel(kHighestQualityLevel);
  EXPECT_EQ(full.drawDistance, 0.0f) << "the full scene is drawn out to the far plane";
  EXPECT_EQ(full.renderScale, 1.0f);
  EXPECT_EQ(full.lampCount, Light::kMaxLamps);
  EXPECT_TRUE(full.fog);
  EXPECT_FALSE(qualityLevel(0)->fog);
  EXPECT_FALSE(qualityLevel(0)->skyPicture) << "the cheapest sky is its colours alone";
  EXPECT_TRUE(full.skyPicture);
  // The values just outside both ends, -1 and 6, and one far away: each gives no settings and an
  // empty name.
  for (int bad : {-1, 6, 100}) {
    EXPECT_FALSE(qualityLevel(bad)) << bad;
    EXPECT_TRUE(qualityLevelName(bad).empty()) << bad;
  }
  EXPECT_EQ(qualityLevelName(0), "Simple");
  EXPECT_EQ(qualityLevelName(3), "Beautiful");
  EXPECT_EQ(qualityLevelName(5), "Fantastic");
}

TEST(QualityLevel, TheRenderSystemAppliesALevelAtOnceAndHoldsNumbersToTheirRanges) {
  LogCapture log;
  Engine e;
  // There is no window here; choosing levels and clamping numbers work without one.
  auto& render = e.addSystem(std::make_unique<RenderSystem>(e, nullptr));
  EXPECT_EQ(render.qualityLevel(), kHighestQualityLevel) << "the full scene until a level is chosen";
  ASSERT_TRUE(render.setQualityLevel(0));
  EXPECT_EQ(render.renderScale(), qualityLevel(0)->renderScale);
  // The refusal is reported by the return value, and the level chosen before stays in force.
  EXPECT_FALSE(render.setQualityLevel(7));
  EXPECT_EQ(render.qualityLevel(), 0) << "a level that does not exist changes nothing";
  // Each number lies outside its range, some below and some above, to show that it is moved to the
  // nearest limit and the set is not refused as a whole.
  render.setQuality({.renderScale = 0.1f,
                     .particleDensity = 3.0f,
                     .sceneryDensity = -1.0f,
                     .lampCount = 40,
                     .drawDistance = -20.0f});
  EXPECT_EQ(render.renderScale(), RenderSystem::kSmallestRenderScale);
  EXPECT_EQ(render.quality().particleDensity, 1.0f);
  EXPECT_EQ(render.quality().sceneryDensity, 0.0f);
  EXPECT_EQ(render.quality().lampCount, Light::kMaxLamps);
  EXPECT_EQ(render.quality().drawDistance, 0.0f) << "a negative distance draws everything";
  // Settings given by hand belong to no level, which is reported as -1.
  EXPECT_EQ(render.qualityLevel(), -1);
}

TEST(QualityLevel, ParticleDensityThinsEveryEffectAlike) {
  const float densities[] = {1.0f, 0.25f, 0.0f};
  for (float density : densities) {
    Engine e;
    auto& render = e.addSystem(std::make_unique<RenderSystem>(e, nullptr));
    // Set before the emitter exists, so the density applies from its first particle.
    render.setQuality({.particleDensity = density});
    Object& o = e.world().createObject("Rain");
    auto* rain = o.addComponent<ParticleEmitter>(
        ParticleSettings{.maxParticles = 1000, .emissionRate = 100.0f, .lifetime = 2.0f},
        std::make_shared<Material>(Color::white(), Shading::Unlit, BlendMode::Additive));
    for (int i = 0; i < 150; ++i) e.frame(0.02f);
    // The full effect settles at 100 per second times 2 seconds, or 200 particles. A density of
    // 0.25 leaves about 50, and 0 leaves none.
    EXPECT_NEAR(static_cast<float>(rain->particles().size()), 200.0f * density, 4.0f) << density;
  }
}

}  // namespace
}  // namespace engine
