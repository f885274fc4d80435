#pragma once
// Showing an ad at a moment of play: the moment's network is drawn from the settings, the least
// time between ads is held against the game clock (which stands still while the game is
// paused), and a network with nothing ready passes the moment on along the failure order, at
// most `TotalFailuresToTest` times. The delay is charged when an ad is chosen, even when every
// network then fails. Rewarded videos come from the VexaAd network and pay 1000 coins when
// watched to the end.

#include <map>
#include <memory>

#include "ads/AdNetwork.h"
#include "ads/AdvertisementHandler.h"

namespace engine {
class Random;
class SettingsStore;
}  // namespace engine

namespace ads {

class AdPlacement {
 public:
  AdPlacement(AdvertisementHandler& settings, engine::SettingsStore& store, engine::Random& random);

  AdNetwork& addNetwork(std::unique_ptr<AdNetwork> network);
  AdNetwork* network(AdvertisementType type) const;
  void startNetworks();
  void update(double realSeconds);

  // The moment's whole path: draw, delay test, show or pass on. `now` is the game clock.
  void ShowAdWithEventType(AdvertisementEventType moment, double now);
  void ShowAdWithAdEvent(AdvertisementType type, double now);
  void ShowAdWithAdEventUnconditionally(AdvertisementType type);
  void ShowAdOnAdFailure(AdvertisementType failed);
  AdvertisementType FindNextAdEventToShowOnAdEventFailure(AdvertisementType failed) const;
  bool IncrementAndTestFailure();

  bool CanShowVexaAdIncentivized() const;
  // Shows the rewarded video; 1000 coins under "TotalCoins" only when it finished.
  void ShowVexaAdIncentivizedGetCoins();
  void ShowVexaAdIncentivized(std::function<void(bool)> onVideoPlayed);
  void PurchaseCoinsVideoPlay();  // +1000 under "TotalCoins"

  // Banners: the AppLovin one at the top; the Admob one when AppLovin's fails.
  void ShowBannerView();
  void HideBannerView();

  float AD_SHOW_DELAY = 60.0f;
  double LastTime = -1.0;
  int TotalFailuresToTest = 10;
  int CurrentFailureIndex = 0;

 private:
  void failureStep(AdvertisementType failed);

  AdvertisementHandler& settings_;
  engine::SettingsStore& store_;
  engine::Random& random_;
  std::map<AdvertisementType, std::unique_ptr<AdNetwork>> networks_;
};

}  // namespace ads
