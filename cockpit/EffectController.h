#pragma once
// The ride's weather, chosen in the garage and read once at the ride's start from
// "SelectedOptionNum": 0 sunny, 1 fog, 2 rain with lightning, 3 snow; any other number keeps the
// defaults (no fog, no particles, the scene's own sky). It sets the scene's sky and distance
// fog and shows the rain or snow effects: one set fixed to the main camera, one travelling with
// the bicycle (children 0 and 1 of the bicycle's first child, looked up at run time and skipped
// when missing). In rain the sun flashes for lightning: every 7 s, the first 5 s into the ride,
// each flash followed by another one time in three. Tunnels hide the effects and show them
// again behind the tunnel (EffectStopStart); each exit in rain adds one more lightning cycle.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {
class RenderSettings;
}

namespace ride {
class GamePlayController;
}

namespace cockpit {

class EffectController : public engine::Component {
 public:
  static constexpr float kFogDensity = 0.015f;      // per metre, in fog
  static constexpr float kRainFogDensity = 0.005f;  // per metre, in rain
  static constexpr float kLightningDelay = 4.0f;    // seconds from rain's start to its lightning cycle
  static constexpr float kThunderFirst = 1.0f;      // seconds from a cycle's start to its first flash
  static constexpr float kThunderPeriod = 7.0f;     // seconds between a cycle's flashes
  static constexpr float kFlashLength = 0.15f;      // seconds the light stays bright
  static constexpr float kFlashAgain = 0.3f;        // seconds from a flash's end to its repeat
  static constexpr float kFlashIntensity = 2.0f;    // the light's intensity while it flashes
  static constexpr float kRestIntensity = 1.0f;     // and between flashes

  // Configured by the scene.
  engine::Ref<ride::GamePlayController> gamePlayControll;  // its follow camera's target is the bicycle
  engine::ObjectRef MainCameraRain, MainCameraSnow;        // effects on the main camera
  std::shared_ptr<engine::Material> sunnyMat, fogyMat, rainyMat, snowyMat;  // skies
  engine::ObjectRef light;  // the light that flashes (the sun)

  // Found at run time on the bicycle.
  engine::ObjectRef InnerCameraRain, InnerCameraSnow;

  void start() override;

  void DefaultValues();
  void SunnyEnv();
  void FogEnv();
  void RainEnv();
  void SnowEnv();
  void Lightning();
  void thunder();
  void thunderEnd();
  void TunnelEffectStart();
  void TunnelEffectStop();

  static void reflect(engine::Reflector<EffectController>& r);

 private:
  int storedOption();
  // The bicycle's first child (what travels with the camera's target); null when missing.
  engine::Object* targetView() const;
  // Takes children 0 and 1 of the bicycle's first child as the inner effects and hides them.
  void findAndHideInnerEffects();
  engine::RenderSettings* scene() const;
  void setSky(const std::shared_ptr<engine::Material>& sky);
  void fogOn(float density);  // per metre
  void setLightIntensity(float intensity);
};

}  // namespace cockpit
