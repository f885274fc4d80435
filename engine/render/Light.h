#pragma once
// A light on a scene object. A directional light (the sun) shines along its object's forward
// axis everywhere; lamps (point and spot: head lights, brake lights, indicators) shine from
// their object's position out to `range`, a spot lamp within a cone about its forward axis.
// Showing or hiding a lamp's object switches it on or off; intensity scales its colour (the
// lightning flash raises the sun's intensity from 1 to 2).
//
// Each camera uses the brightest directional light and up to kMaxLamps lamps nearest to it.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class RenderSystem;

enum class LightType { Directional, Point, Spot };

class Light : public Component {
 public:
  static constexpr int kMaxLamps = 8;

  explicit Light(LightType t = LightType::Directional) : type(t) {}
  ~Light() override;

  LightType type;
  Color color = Color::white();
  float intensity = 1.0f;   // multiplies the colour; 0 is dark
  float range = 10.0f;      // metres a lamp reaches (its light fades to nothing there)
  float spotAngle = 30.0f;  // degrees, the full width of a spot lamp's cone

  void onEnable() override;
  void onDisable() override;

  static void reflect(Reflector<Light>& r);

 private:
  friend class RenderSystem;
  RenderSystem* system_ = nullptr;
};

}  // namespace engine
