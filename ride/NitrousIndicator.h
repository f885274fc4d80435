#pragma once
// The nitrous level, 0 to 100 (pick-ups may push it higher until the next burn), its burn while
// nitrous is on, and its gauge and number. Every ride starts with a full tank.

#include "engine/core/ClassWideState.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/WorldText.h"

namespace ride {

class NitrousIndicator : public engine::Component {
 public:
  static inline float NitrousCount = 100.0f;  // the level; 100 is full
  static inline engine::Ref<NitrousIndicator> Static;
  static inline const engine::ClassWideState classWide{
      "NitrousIndicator",
      {engine::ClassWideState::field("NitrousCount", NitrousCount),
       engine::ClassWideState::field("Static", Static)}};

  bool isNitrousOn = false;
  float nitrousDecrementSpeed = 20.0f;       // level burnt per second
  engine::Ref<engine::Image> nitroBG;        // the gauge, filled to the level
  engine::Ref<engine::WorldText> countDown;  // the level as a number
  engine::ObjectRef scaler;

  void onEnable() override;
  void update() override;

  void UpdateNitrousDisplay();
  void setNitrosOn();
  void setNitrosOFF();
  void ChangeTextValue(float n);
  void destroyTimer();
  void timerDone();

  static void reflect(engine::Reflector<NitrousIndicator>& r);
};

}  // namespace ride
