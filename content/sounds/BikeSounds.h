#pragma once
// The physics bicycle's sound clips, made in code like the ride's.

#include "engine/audio/AudioClip.h"

namespace content {

// 2.6 s, mono: a bicycle tyre scrubbing over asphalt with its brake locked: a gritty hiss
// that chatters as the rubber grips and lets go, a thin squeal now and then, and a soft
// rumble of the tread, dying away as the wheel comes to rest. Thinner and shorter than a
// car's screech.
engine::ClipHandle skidClip();

}  // namespace content
