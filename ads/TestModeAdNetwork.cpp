/*
 * Imitates an ad network with a small state machine driven by update(). start() requests the first
 * load, update() counts it down to loaded or failed, show() uses up the loaded ad, and close()
 * requests the next. Nothing loads before start(), and time stands still unless update() is
 * called.
 */
#include "ads/TestModeAdNetwork.h"

#include <fmt/format.h>

#include "ads/AdSettingsDocument.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace ads {

TestModeAdNetwork::TestModeAdNetwork(AdvertisementType type, TestModeTuning tuning, engine::Random& random)
    : type_(type), tuning_(tuning), random_(random) {}

void TestModeAdNetwork::start() {
  if (started_) return;
  started_ = true;
  engine::Log::info("{} test mode started", networkName(type_));
  requestNext();
}

void TestModeAdNetwork::requestNext() {
  // One load runs at a time and at most one ad is held, so repeated requests are harmless.
  if (!started_ || loading_ || loaded_) return;
  loading_ = true;
  // The tuning is read when a load begins, so a later setTuning() does not alter the countdown
  // under way.
  loadLeft_ = tuning_.loadSeconds;
}

void TestModeAdNetwork::update(double realSeconds) {
  if (loading_) {
    loadLeft_ -= realSeconds;
    if (loadLeft_ <= 0.0) {
      loading_ = false;
      // A fill rate of 0.25 lets about one load in four succeed.
      if (random_.range(0.0f, 1.0f) < tuning_.fillRate) {
        loaded_ = true;
        notice(kLoaded);
      } else {
        notice(kFailedToLoad);
        requestNext();  // test mode tries again, like the libraries' own retry
      }
    }
  }
  if (showing_) {
    showLeft_ -= realSeconds;
    if (showLeft_ <= 0.0) close(ShowResult::Finished);
  }
}

std::string TestModeAdNetwork::label() const {
  return fmt::format("TEST AD · {} · {}", networkName(type_),
                     showingRewarded_ ? "rewarded video" : "interstitial");
}

void TestModeAdNetwork::show() {
  if (!isReady()) return;
  loaded_ = false;
  showing_ = true;
  showingRewarded_ = false;
  showLeft_ = tuning_.showSeconds;
  engine::Log::info("Showing {}", label());
}

void TestModeAdNetwork::showRewarded(std::function<void(ShowResult)> done) {
  if (!isRewardedReady()) {
    if (done) done(ShowResult::Failed);
    return;
  }
  // show() clears the rewarded flag, so the flag can only be set after it.
  show();
  showingRewarded_ = true;
  rewardedDone_ = std::move(done);
  engine::Log::info("Showing {}", label());
}

void TestModeAdNetwork::skip() {
  if (showing_) close(ShowResult::Skipped);
}

void TestModeAdNetwork::finish() {
  if (showing_) close(ShowResult::Finished);
}

// The callback is moved out and the state reset before it is called, so a callback that starts
// another video does not have its new state wiped here.
void TestModeAdNetwork::close(ShowResult result) {
  showing_ = false;
  notice(kClosed);
  auto done = std::move(rewardedDone_);
  rewardedDone_ = nullptr;
  const bool wasRewarded = showingRewarded_;
  showingRewarded_ = false;
  requestNext();
  if (wasRewarded && done) done(result);
}

void TestModeAdNetwork::setBannerShown(bool shown) {
  if (!tuning_.banner) return;
  if (!shown || !started_) {
    bannerShown_ = false;
    return;
  }
  // A banner already up stays up without a new draw of chance.
  if (bannerShown_) return;
  // A banner that is asked for loads at once, or fails by the fill rate.
  if (random_.range(0.0f, 1.0f) < tuning_.fillRate) {
    bannerShown_ = true;
  } else {
    notice(kBannerFailed);
  }
}

}  // namespace ads
