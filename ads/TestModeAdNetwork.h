#pragma once
// A network's client in test mode, as the networks' own libraries offer it: after a load time
// an ad is ready, or (by the fill rate) the load fails and is tried again after the same time.
// A shown ad is a clearly labelled test ad that closes by itself after a few seconds unless
// skipped or finished first. Fill rates and load times come from the developer setting, so
// the failure order can be seen at work.

#include <functional>
#include <string>

#include "ads/AdNetwork.h"

namespace engine {
class Random;
}

namespace ads {

struct TestModeTuning {
  float fillRate = 1.0f;     // chance that a load delivers an ad, 0..1
  float loadSeconds = 2.0f;  // from request to loaded (or failed)
  float showSeconds = 5.0f;  // a shown test ad closes by itself after this
  bool rewarded = false;     // has a rewarded video placement
  bool banner = false;       // has a banner
};

class TestModeAdNetwork : public AdNetwork {
 public:
  TestModeAdNetwork(AdvertisementType type, TestModeTuning tuning, engine::Random& random);

  AdvertisementType type() const override { return type_; }
  void start() override;
  bool isReady() const override { return started_ && loaded_ && !showing_; }
  void show() override;
  void requestNext() override;
  bool isRewardedReady() const override { return tuning_.rewarded && isReady(); }
  void showRewarded(std::function<void(ShowResult)> done) override;
  void setBannerShown(bool shown) override;
  bool bannerShown() const override { return bannerShown_; }
  void update(double realSeconds) override;

  // What the test ad on screen offers its viewer.
  bool showing() const { return showing_; }
  bool showingRewarded() const { return showing_ && showingRewarded_; }
  double shownSeconds() const { return showing_ ? tuning_.showSeconds - showLeft_ : 0.0; }
  std::string label() const;  // "TEST AD · VexaAd · rewarded video"
  void skip();                // closes early; a rewarded video reports Skipped
  void finish();              // plays to the end; a rewarded video reports Finished

  const TestModeTuning& tuning() const { return tuning_; }
  void setTuning(const TestModeTuning& tuning) { tuning_ = tuning; }

 private:
  void close(ShowResult result);

  AdvertisementType type_;
  TestModeTuning tuning_;
  engine::Random& random_;
  bool started_ = false;
  bool loading_ = false;
  bool loaded_ = false;
  bool showing_ = false;
  bool showingRewarded_ = false;
  bool bannerShown_ = false;
  double loadLeft_ = 0.0;
  double showLeft_ = 0.0;
  std::function<void(ShowResult)> rewardedDone_;
};

}  // namespace ads
