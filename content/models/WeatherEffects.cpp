#include "content/models/WeatherEffects.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/ParticleEmitter.h"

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
  auto m = std::make_shared<engine::Material>(Color::white(), engine::Shading::Unlit, engine::BlendMode::Transparent);
  m->name = kind == Precipitation::Rain ? "Rain" : "Snow";
  return m;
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

WeatherSkies weatherSkiesFor(const EnvironmentLook& look, std::shared_ptr<engine::Material> ownSky) {
  WeatherSkies skies;
  skies.sunny = ownSky ? std::move(ownSky) : makeSkyMaterial(look.sky);
  const Color haze = look.fogColor;
  const Color overcast = Color::bytes(150, 158, 170);
  // Fog: a milky sky, its horizon the haze itself.
  skies.fog = makeSkyMaterial({.sky = mix(haze, overcast, 0.35f), .horizon = haze, .ground = haze});
  skies.fog->name = "FogSky";
  // Rain: heavy slate clouds overhead, brightening to the haze at the horizon.
  skies.rain = makeSkyMaterial({.sky = Color::bytes(78, 86, 100), .horizon = mix(haze, overcast, 0.25f),
                                .ground = mix(look.sky.ground, overcast, 0.5f)});
  skies.rain->name = "RainSky";
  // Snow: a pale, even overcast.
  skies.snow = makeSkyMaterial({.sky = Color::bytes(176, 186, 202), .horizon = Color::bytes(228, 232, 240),
                                .ground = Color::bytes(225, 230, 238)});
  skies.snow->name = "SnowSky";
  return skies;
}

}  // namespace content
