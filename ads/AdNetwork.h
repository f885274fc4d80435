#pragma once
// One ad network's client, as the ad layer uses it: start it, ask whether a full-screen ad is
// ready, show it, and the same for a rewarded video and a banner. What the network reports
// (loaded, failed to load, closed) arrives as notices on the main loop. On a phone a network's
// own library sits behind this; on this platform each network is a test-mode client.

#include <functional>
#include <string>
#include <string_view>

#include "ads/AdvertisementTypes.h"

namespace ads {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class AdNetwork {
 public:
  using Notice = std::function<void(AdvertisementType, std::string_view)>;
  // The notices every network reports. AppLovin's own name for a failed banner is kept.
  static constexpr std::string_view kLoaded = "loaded";
  static constexpr std::string_view kFailedToLoad = "failed to load";
  static constexpr std::string_view kClosed = "closed";
  static constexpr std::string_view kBannerFailed = "LOADBANNERFAILED";

  virtual ~AdNetwork() = default;
  virtual AdvertisementType type() const = 0;

  virtual void start() = 0;
  virtual bool isReady() const = 0;  // a full-screen ad is loaded
  virtual void show() = 0;           // shows the loaded ad; nothing when none is loaded
  virtual void requestNext() = 0;    // loads another full-screen ad

  // The rewarded video; a network without one is never ready and reports Failed.
  virtual bool isRewardedReady() const { return false; }
  virtual void showRewarded(std::function<void(ShowResult)> done) {
    if (done) done(ShowResult::Failed);
  }

  virtual void setBannerShown(bool /*shown*/) {}
  virtual bool bannerShown() const { return false; }

  // Moves loads and shows on; called once per frame with real seconds.
  virtual void update(double /*realSeconds*/) {}

  void setNoticeReceiver(Notice receiver) { notice_ = std::move(receiver); }

 protected:
  void notice(std::string_view what) const {
    if (notice_) notice_(type(), what);
  }

 private:
  Notice notice_;
};

}  // namespace ads
