#pragma once
// The ride's sound clips, made in code so every sound is ours and nothing is loaded from disk.
// Loops join seamlessly end to start. Mono clips (effects, hums) play in the world; the music
// is stereo.
//
// Where they go: the ride's sound handler takes traffic (TrafficSourceClip), music
// (BgSourceClip), crash (hitSourceClip), scoreTick (CrossSourceClip), horn (HornClip, a siren
// looped while the head-light switch is on), airConditioning (acClip), indicator
// (indicatorClip) and wiper (wiperClip); the one-shot player takes click (clickSound), pickUp
// (pickUpSound), coin (coinHitSound), crash (BIKECrashSound), brake (BrakeSound) and slider
// (Slider).

#include "engine/audio/AudioClip.h"

namespace content {

engine::ClipHandle trafficHumClip();       // 4 s loop: road rumble, engines and passing cars
engine::ClipHandle musicLoopClip();        // 16 s stereo loop: a cheerful tune at 120 beats a minute
engine::ClipHandle crashClip();            // 1.2 s: thump, crunch and clattering metal
engine::ClipHandle scoreTickClip();        // 0.09 s: a bright blip for each point and coin counted
engine::ClipHandle sirenClip();            // 2 s loop: two-tone siren
engine::ClipHandle airConditioningClip();  // 3 s loop: fan and air flow
engine::ClipHandle indicatorClip();        // 1 s loop: tick … tock
engine::ClipHandle wiperClip();            // 1.6 s loop: two swishes with a thunk at each end
engine::ClipHandle clickClip();            // 0.05 s: a button press
engine::ClipHandle pickUpClip();           // 0.42 s: a rising arpeggio
engine::ClipHandle coinClip();             // 0.45 s: the two-note coin ding
engine::ClipHandle brakeClip();            // 0.9 s: a brake squeal
engine::ClipHandle sliderClip();           // 0.03 s: a small tick as a slider moves

// Every clip, made once; hand the handles to the sound components.
struct RideSounds {
  engine::ClipHandle traffic;
  engine::ClipHandle music;
  engine::ClipHandle crash;
  engine::ClipHandle scoreTick;
  engine::ClipHandle horn;
  engine::ClipHandle airConditioning;
  engine::ClipHandle indicator;
  engine::ClipHandle wiper;
  engine::ClipHandle click;
  engine::ClipHandle pickUp;
  engine::ClipHandle coin;
  engine::ClipHandle brake;
  engine::ClipHandle slider;

  static RideSounds make();
};

}  // namespace content
