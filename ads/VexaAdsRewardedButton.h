#pragma once
// A test button for the rewarded video, drawn at the top left: "Show Ad" while the video
// network has a video ready, "Waiting..." otherwise. A video watched to the end logs
// "Incentivize User".

#include <string>

#include "engine/core/Component.h"

namespace ads {

class VexaAdsRewardedButton : public engine::Component {
 public:
  std::string zoneId;   // empty: the network's default rewarded placement
  int rewardQty = 250;  // shown to the developer only; the test pays nothing

  void onGUI() override;
  // What pressing it does (also reachable without drawing).
  void Press();
  static void reflect(engine::Reflector<VexaAdsRewardedButton>& r);
};

}  // namespace ads
