#pragma once
// Where a swimming creature is: under water, at the surface, or in the air (not used).

namespace tools {

enum class FishState { UnderWater = 0, WaterSurface = 1, FlyingAir = 2 };

}  // namespace tools
