#include "content/models/WeatherEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Texture.h"

namespace content {
namespace {

using engine::Color;
using engine::Vec3;

Color mix(Color a, Color b, float t) { return engine::lerp(a, b, t).withAlpha(1.0f); }

engine::ParticleSettings rain(const PrecipitationArea& area) {
  engine::ParticleSettings s;
  s.lifetime = 0.6f;
  s.emissionRate = 2000.0f * area.density;
  s.maxParticles = std::max(1, static_cast<int>(s.emissionRate * s.lifetime * 1.2f));
  s.emissionBox = area.size;
  // Falling fast and a little towards the viewer, as rain does to a rider going forward.
  s.startVelocity = Vec3(0.0f, -18.0f, -4.0f);
  s.velocityRandomness = Vec3(0.4f, 2.0f, 0.4f);
  s.startSize = s.endSize = 0.03f;
  s.stretch = 0.035f;
  s.startColor = s.endColor = Color::bytes(215, 225, 240, 170);
  s.worldSpace = false;
  s.prewarm = true;
  s.seed = area.seed;
  return s;
}

engine::ParticleSettings snow(const PrecipitationArea& area) {
  engine::ParticleSettings s;
  s.lifetime = 5.0f;
  s.emissionRate = 320.0f * area.density;
  s.maxParticles = std::max(1, static_cast<int>(s.emissionRate * s.lifetime * 1.2f));
  s.emissionBox = area.size;
  s.startVelocity = Vec3(0.0f, -1.6f, -1.2f);
  s.velocityRandomness = Vec3(0.7f, 0.4f, 0.7f);
  s.startSize = 0.09f;
  s.endSize = 0.07f;
  s.startColor = Color::bytes(255, 255, 255, 240);
  s.endColor = Color::bytes(255, 255, 255, 200);
  s.worldSpace = false;
  s.prewarm = true;
  s.seed = area.seed;
  return s;
}

std::shared_ptr<engine::Material> effectMaterial(Precipitation kind) {
  auto m = std::make_shared<engine::Material>(Color::white(), engine::Shading::Unlit,
                                              engine::BlendMode::Transparent);
  m->name = kind == Precipitation::Rain ? "Rain" : "Snow";
  return m;
}

// Cloud masses for an overcast sky: a picture wrapped round the horizon that darkens the sky
// where the clouds are thick, so a turning sky is seen to turn. Grey, multiplying the sky's
// colours; clear (white) below the horizon. Made from a small generator of its own.
std::shared_ptr<engine::Texture> cloudPanorama(float darkest, std::uint32_t seed) {
  constexpr int kW = 256, kH = 64, kCells = 8;  // cells round the horizon, wrapped
  std::vector<float> lattice(kCells * kCells);
  std::uint32_t state = seed * 2654435761u + 1u;
  for (float& v : lattice) {
    state = state * 1664525u + 1013904223u;
    v = static_cast<float>(state >> 8u) / static_cast<float>(1u << 24u);
  }
  auto noise = [&](float x, float y, int period) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int i, int j) {
      return lattice[((j % kCells) * kCells + ((i % period) + period) % period) % (kCells * kCells)];
    };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    const float bottom = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    return bottom + (top - bottom) * sy;
  };
  auto sky = std::make_shared<engine::Texture>(kW, kH);
  sky->name = "Clouds";
  sky->wrap = engine::TextureWrap::Repeat;
  for (int y = 0; y < kH; ++y) {
    const float up = static_cast<float>(y) / (kH - 1) * 2.0f - 1.0f;  // -1 straight down .. 1 straight up
    for (int x = 0; x < kW; ++x) {
      float c = 0.0f;
      if (up > 0.0f) {
        const float u = static_cast<float>(x) / kW * kCells;
        const float v = up * 3.0f;
        const float n = 0.65f * noise(u, v, kCells) + 0.35f * noise(u * 2.0f, v * 2.0f + 3.0f, kCells * 2);
        // Thick near the horizon, thinning overhead.
        c = std::clamp((n - 0.45f) * 2.5f, 0.0f, 1.0f) * std::clamp(up * 6.0f, 0.0f, 1.0f);
      }
      const float shade = 1.0f - (1.0f - darkest) * c;
      sky->setPixel(x, y, Color(shade, shade, shade, 1.0f));
    }
  }
  return sky;
}

}  // namespace

engine::Object& buildPrecipitation(engine::World& world, Precipitation kind, const std::string& name,
                                   const PrecipitationArea& area, engine::Transform* parent) {
  engine::Object& o = world.createObject(name, parent);
  o.transform().setLocalPosition(area.centre);
  const engine::ParticleSettings s = kind == Precipitation::Rain ? rain(area) : snow(area);
  o.addComponent<engine::ParticleEmitter>(s, effectMaterial(kind));
  o.setActive(false);
  return o;
}

WeatherSkies weatherSkiesFor(ArtKit& kit, const EnvironmentLook& look,
                             std::shared_ptr<engine::Material> ownSky) {
  WeatherSkies skies;
  skies.sunny = ownSky ? std::move(ownSky) : makeSkyMaterial(look.sky);
  const Color haze = look.fogColor;
  const Color overcast = Color::bytes(150, 158, 170);
  // Fog: a milky sky, its horizon the haze itself.
  skies.fog = makeSkyMaterial({.sky = mix(haze, overcast, 0.35f), .horizon = haze, .ground = haze});
  skies.fog->name = "FogSky";
  // Rain: heavy slate clouds overhead, brightening to the haze at the horizon.
  skies.rain = makeSkyMaterial({.sky = Color::bytes(78, 86, 100),
                                .horizon = mix(haze, overcast, 0.25f),
                                .ground = mix(look.sky.ground, overcast, 0.5f)});
  skies.rain->name = "RainSky";
  skies.rain->setMainTexture(kit.picture("Sky/Clouds/Rain", [] { return cloudPanorama(0.6f, 3); }));
  // Snow: a pale, even overcast.
  skies.snow = makeSkyMaterial({.sky = Color::bytes(176, 186, 202),
                                .horizon = Color::bytes(228, 232, 240),
                                .ground = Color::bytes(225, 230, 238)});
  skies.snow->name = "SnowSky";
  skies.snow->setMainTexture(kit.picture("Sky/Clouds/Snow", [] { return cloudPanorama(0.8f, 5); }));
  return skies;
}

}  // namespace content
