#pragma once
// What the rider of the physics bicycle reads on the screen: the speed in whole km/h at the top
// right with "REAR" below it (red while reverse is on), a "CRASHED" notice while the bicycle
// lies fallen, and the key map as white boxes down the top-left corner.

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace bicycle {

class bicycle_code;

class bicycleReadout : public engine::Component {
 public:
  static constexpr std::array<std::string_view, 13> kKeyMap{"A,W,S,D - main control",
                                                            "X - rear brake",
                                                            "Q,E,F,V - shift center of mass of biker",
                                                            "R - restart / RightShift+R - full restart",
                                                            "RMB - rotate camera around",
                                                            "C - toggle reverse",
                                                            "Space - bunnyhop",
                                                            "M - turn left 180",
                                                            "N - backflip 360",
                                                            "2 - manual",
                                                            "B - bunny jump right",
                                                            "/ - 1 hard clutch for half second",
                                                            "Esc - return to main menu"};

  engine::Ref<bicycle_code> bike;  // configured: whose crash is shown
  bool showKeyMap = true;

  void onGUI() override;

  static void reflect(engine::Reflector<bicycleReadout>& r);
};

}  // namespace bicycle
