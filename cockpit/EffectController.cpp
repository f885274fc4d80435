/*
 * Turns the stored weather number into sky, fog and particles when the ride starts, then hides and
 * restores the particles for tunnels. The start first resets everything to clear, which also finds
 * the effects carried by the bicycle, so the weather methods have them to show. Rain sets off a
 * chain of timed calls: Lightning begins the repeating thunder, and each thunder brightens the
 * light and books thunderEnd to dim it. Scene settings are looked up at each use, and the change
 * is skipped when there are none.
 */
#include "cockpit/EffectController.h"

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsService.h"
#include "ride/BIKECamera.h"
#include "ride/GamePlayController.h"

namespace cockpit {
namespace {

// Compared directly with the stored number, so renumbering these changes what a saved choice
// means.
enum WeatherOption { kSunny = 0, kFog = 1, kRain = 2, kSnow = 3 };

void show(const engine::ObjectRef& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void EffectController::reflect(engine::Reflector<EffectController>& r) {
  r.field("sunnyMat", &EffectController::sunnyMat)
      .field("fogyMat", &EffectController::fogyMat)
      .field("rainyMat", &EffectController::rainyMat)
      .field("snowyMat", &EffectController::snowyMat)
      .field("gamePlayControll", &EffectController::gamePlayControll)
      .field("MainCameraRain", &EffectController::MainCameraRain)
      .field("MainCameraSnow", &EffectController::MainCameraSnow)
      .field("InnerCameraRain", &EffectController::InnerCameraRain)
      .field("InnerCameraSnow", &EffectController::InnerCameraSnow)
      .field("light", &EffectController::light)
      .operation("DefaultValues", &EffectController::DefaultValues)
      .operation("SunnyEnv", &EffectController::SunnyEnv)
      .operation("FogEnv", &EffectController::FogEnv)
      .operation("RainEnv", &EffectController::RainEnv)
      .operation("SnowEnv", &EffectController::SnowEnv)
      .operation("Lightning", &EffectController::Lightning)
      .operation("thunder", &EffectController::thunder)
      .operation("thunderEnd", &EffectController::thunderEnd)
      .operation("TunnelEffectStart", &EffectController::TunnelEffectStart)
      .operation("TunnelEffectStop", &EffectController::TunnelEffectStop);
}

void EffectController::start() {
  // Must run before the switch: it fills in the inner effects that RainEnv and SnowEnv show, and
  // run after them it would hide their work again.
  DefaultValues();
  const int option = storedOption();
  engine::Log::info("son{}", option);
  switch (option) {
    case kSunny: setSky(sunnyMat); break;
    case kFog: FogEnv(); break;
    case kRain: RainEnv(); break;
    case kSnow: SnowEnv(); break;
    default: break;  // an unknown weather keeps the defaults
  }
}

int EffectController::storedOption() {
  return engine::SettingsService::of(engine()).getInt(core::StoreKeys::SelectedOptionNum);
}

void EffectController::DefaultValues() {
  show(MainCameraRain, false);
  show(MainCameraSnow, false);
  findAndHideInnerEffects();
  if (engine::RenderSettings* s = scene()) s->fog = false;
}

void EffectController::SunnyEnv() { setSky(sunnyMat); }

void EffectController::FogEnv() {
  fogOn(kFogDensity);
  setSky(fogyMat);
}

void EffectController::RainEnv() {
  fogOn(kRainFogDensity);
  setSky(rainyMat);
  show(MainCameraRain, true);
  show(InnerCameraRain, true);
  // The first flash comes 4 + 1 = 5 seconds after this call, and the cycle then repeats at 12, 19
  // and so on.
  invoke("Lightning", kLightningDelay);
}

void EffectController::SnowEnv() {
  setSky(snowyMat);
  show(MainCameraSnow, true);
  show(InnerCameraSnow, true);
}

void EffectController::Lightning() { invokeRepeating("thunder", kThunderFirst, kThunderPeriod); }

void EffectController::thunder() {
  setLightIntensity(kFlashIntensity);
  invoke("thunderEnd", kFlashLength);
}

// A repeat goes through thunder and ends here again, so the draw is made anew after each flash:
// two repeats in a row come one time in nine. A repeat starts 0.15 + 0.3 = 0.45 seconds after the
// flash before it.
void EffectController::thunderEnd() {
  setLightIntensity(kRestIntensity);
  // One time in three the sky flashes again straight after.
  if (random().range(0, 3) == 1) invoke("thunder", kFlashAgain);
}

// Leaves fog and sky as they are, unlike DefaultValues. The inner effects are looked up again, so
// it is the bicycle's present ones that go off.
void EffectController::TunnelEffectStop() {
  show(MainCameraRain, false);
  show(MainCameraSnow, false);
  findAndHideInnerEffects();
}

// Reads the stored weather again instead of remembering what was hidden. Sunny and fog have no
// particles, so they need nothing here.
void EffectController::TunnelEffectStart() {
  switch (storedOption()) {
    case kSnow: SnowEnv(); break;
    case kRain: RainEnv(); break;  // schedules one more lightning cycle
    default: break;
  }
}

// Walks from the ride to its camera, the camera's target and that object's first child; a missing
// link at any step ends in null.
engine::Object* EffectController::targetView() const {
  ride::GamePlayController* ride = gamePlayControll.get();
  ride::BIKECamera* camera = ride ? ride->bikeCameraScript.get() : nullptr;
  engine::Object* bike = camera ? camera->targetTrans.get() : nullptr;
  engine::Transform* first = bike ? bike->transform().firstChild() : nullptr;
  return first ? &first->object() : nullptr;
}

void EffectController::findAndHideInnerEffects() {
  engine::Object* view = targetView();
  // Without a view the earlier references stay as they were; with one, a missing child clears its
  // reference.
  if (!view) return;
  engine::Transform* rain = view->transform().child(0);
  engine::Transform* snow = view->transform().child(1);
  InnerCameraRain = rain ? &rain->object() : nullptr;
  InnerCameraSnow = snow ? &snow->object() : nullptr;
  show(InnerCameraRain, false);
  show(InnerCameraSnow, false);
}

engine::RenderSettings* EffectController::scene() const {
  auto* render = engine().system<engine::RenderSystem>();
  return render ? render->sceneSettings() : nullptr;
}

void EffectController::setSky(const std::shared_ptr<engine::Material>& sky) {
  if (engine::RenderSettings* s = scene()) s->skybox = sky;
}

void EffectController::fogOn(float density) {
  if (engine::RenderSettings* s = scene()) {
    s->fog = true;
    s->fogDensity = density;
  }
}

void EffectController::setLightIntensity(float intensity) {
  if (!light) return;
  if (auto* l = light->getComponent<engine::Light>()) l->intensity = intensity;
}

}  // namespace cockpit
