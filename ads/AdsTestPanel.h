#pragma once
// The ad test screen's controls, for trying every path by hand: one button per moment of play,
// one per network (shown without the delay test, the failure order taking over when it has
// nothing ready), the banners, the rewarded video (for coins and without), the four dialogues,
// the icon, and a panel with the ad layer's latest log lines.

#include <deque>
#include <string>

#include "engine/core/Component.h"

namespace ads {

class AdsTestPanel : public engine::Component {
 public:
  static constexpr std::size_t kLogLines = 24;

  ~AdsTestPanel() override { onDestroy(); }
  void awake() override;
  void onDestroy() override;
  void onGUI() override;

  const std::deque<std::string>& lines() const { return lines_; }

 private:
  int sink_ = -1;
  engine::ObjectRef openDialogue_;  // a notice tried from here, while it is up
  std::deque<std::string> lines_;
};

}  // namespace ads
