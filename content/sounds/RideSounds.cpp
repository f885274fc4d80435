/*
 * Calls each clip function in turn and gathers the handles; every call to make() renders all the
 * clips again, so keep and share the result.
 */
#include "content/sounds/RideSounds.h"

namespace content {

RideSounds RideSounds::make() {
  RideSounds s;
  s.traffic = trafficHumClip();
  s.music = musicLoopClip();
  s.crash = crashClip();
  s.scoreTick = scoreTickClip();
  s.horn = sirenClip();
  s.airConditioning = airConditioningClip();
  s.indicator = indicatorClip();
  s.wiper = wiperClip();
  s.click = clickClip();
  s.pickUp = pickUpClip();
  s.coin = coinClip();
  s.brake = brakeClip();
  s.slider = sliderClip();
  return s;
}

}  // namespace content
