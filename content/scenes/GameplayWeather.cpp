// The ride's weather: rain and snow in front of the main camera, and for each environment its
// weather controller (its own sun flashes for lightning, its skies follow its look, its tunnel
// volumes switch the effects), a slowly turning sky, and the black-out overlay that blinks on
// each change of view.

#include <cstddef>

#include "cockpit/BlackOutFade.h"
#include "cockpit/BlackOutHandler.h"
#include "cockpit/EffectController.h"
#include "cockpit/EffectStopStart.h"
#include "cockpit/SkyboxRotation.h"
#include "content/GameArt.h"
#include "content/models/Environment.h"
#include "content/models/WeatherEffects.h"
#include "content/scenes/GameplayParts.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "ride/GamePlayController.h"

namespace content {
namespace {

constexpr float kSkyTurn = 1.0f;  // degrees per second

struct CameraEffects {
  engine::ObjectRef rain, snow;
};

CameraEffects mainCameraEffects(engine::World& world) {
  engine::Object* camera = world.find("MainCamera");
  if (!camera) {
    engine::Log::warning("The ride has no \"MainCamera\"; its weather shows only around the bicycle");
    return {};
  }
  // In front of the chase view, from above its top edge down to the road.
  engine::Transform* at = &camera->transform();
  // Kept a few metres off the lens, where single drops and flakes would fill the picture.
  return {
      buildPrecipitation(world, Precipitation::Rain, "MainCameraRain",
                         {.centre = engine::Vec3(0, 2, 10), .size = engine::Vec3(18, 9, 14), .seed = 11}, at)
          .ref(),
      buildPrecipitation(world, Precipitation::Snow, "MainCameraSnow",
                         {.centre = engine::Vec3(0, 2, 11), .size = engine::Vec3(22, 10, 16), .seed = 12}, at)
          .ref()};
}

// Each environment carries its own weather, so only the chosen one runs, with that
// environment's sun and skies made to its look.
void environmentWeather(engine::World& world, ArtKit& kit, engine::Object& env, const EnvironmentLook& look,
                        ride::GamePlayController& ride, const CameraEffects& camera) {
  engine::Object& weather = world.createObject("Weather", &env.transform());
  auto* effects = weather.addComponent<cockpit::EffectController>();
  effects->gamePlayControll = &ride;
  effects->MainCameraRain = camera.rain;
  effects->MainCameraSnow = camera.snow;
  auto* own = env.getComponent<engine::RenderSettings>();
  const WeatherSkies skies = weatherSkiesFor(kit, look, own ? own->skybox : nullptr);
  effects->sunnyMat = skies.sunny;
  effects->fogyMat = skies.fog;
  effects->rainyMat = skies.rain;
  effects->snowyMat = skies.snow;
  if (engine::Transform* sun = env.transform().find("Sun")) effects->light = sun->object();
  for (auto* gate : env.getComponentsInChildren<cockpit::EffectStopStart>(true))
    gate->effectControll = effects;
  weather.addComponent<cockpit::SkyboxRotation>()->RotationSpeed = kSkyTurn;
}

void blackOut(engine::World& world, ride::GamePlayController& ride) {
  engine::Object* canvas = world.find("Canvas");
  if (!canvas) {
    engine::Log::warning("The ride has no \"Canvas\"; changes of view show no black-out");
    return;
  }
  engine::Object& cover = ui::fullScreen(world, "BlackOut", canvas->transform());
  ui::panel(cover, engine::Color::black()).raycastTarget = false;  // a held throttle stays held
  cover.addComponent<cockpit::BlackOutHandler>();
  cover.addComponent<cockpit::BlackOutFade>()->fadeSeconds = 0.35f;
  cover.setActive(false);
  ride.BlackOut = cover;
}

}  // namespace

void buildRideWeather(engine::World& world, GameArt& art, ride::GamePlayController& ride) {
  const CameraEffects camera = mainCameraEffects(world);
  const std::vector<EnvironmentLook> looks = environmentLooks();
  for (std::size_t i = 0; i < ride.ENVIORMENT.size() && i < looks.size(); ++i)
    if (engine::Object* env = ride.ENVIORMENT[i].get())
      environmentWeather(world, art.kit, *env, looks[i], ride, camera);
  blackOut(world, ride);
}

}  // namespace content
