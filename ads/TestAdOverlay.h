#pragma once
// Draws what the test-mode networks show, over everything: a clearly labelled full-screen test
// interstitial (its close button appears after a few seconds) or rewarded video (skip or
// finish), and the banners as a strip along the top.

#include "engine/core/Component.h"

namespace ads {

class TestAdOverlay : public engine::Component {
 public:
  static constexpr double kCloseAfterSeconds = 2.0;
  void onGUI() override;
};

}  // namespace ads
