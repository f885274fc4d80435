/*
 * Carries a moment of play through to a network's ad. GetAdTypeToShowAtAdEvent turns the moment
 * into a network type, the delay test lets it through or drops it, and
 * ShowAdWithAdEventUnconditionally tries it. A network that is not ready is asked to load, and the
 * next type in the failure order is tried by recursion through ShowAdOnAdFailure.
 * CurrentFailureIndex bounds that recursion, and ShowAdWithEventType clears it for each moment.
 * Rewarded videos and banners go straight to their networks, past both the delay and the failure
 * order.
 */
#include "ads/AdPlacement.h"

#include <algorithm>

#include "ads/AdSelection.h"
#include "core/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace ads {

AdPlacement::AdPlacement(AdvertisementHandler& settings, engine::SettingsStore& store, engine::Random& random)
    : settings_(settings), store_(store), random_(random) {
  AD_SHOW_DELAY = settings.packed().AD_SHOW_DELAY;
}

// Takes ownership and keeps one network per type: adding a second of the same type destroys the
// first, and references handed out for it dangle. The reference is taken before the move because
// `network` is empty afterwards.
AdNetwork& AdPlacement::addNetwork(std::unique_ptr<AdNetwork> network) {
  AdNetwork& ref = *network;
  networks_[network->type()] = std::move(network);
  return ref;
}

AdNetwork* AdPlacement::network(AdvertisementType type) const {
  const auto found = networks_.find(type);
  return found == networks_.end() ? nullptr : found->second.get();
}

void AdPlacement::startNetworks() {
  // Replaces the copy made in the constructor, so a delay changed in the packed settings before
  // this call takes effect.
  AD_SHOW_DELAY = settings_.packed().AD_SHOW_DELAY;
  engine::Log::info("Delay in Ads{}", AD_SHOW_DELAY);
  for (auto& [type, network] : networks_) network->start();
}

void AdPlacement::update(double realSeconds) {
  for (auto& [type, network] : networks_) network->update(realSeconds);
}

void AdPlacement::ShowAdWithEventType(AdvertisementEventType moment, double now) {
  engine::Log::info("Trying To Show Ad{}", momentName(moment));
  CurrentFailureIndex = 0;
  engine::Log::info("Trying to Log Flurry Event {}", momentName(moment));
  const AdvertisementType type =
      GetAdTypeToShowAtAdEvent(settings_.GetAdvertisementEventWithType(moment), moment, store_, random_);
  ShowAdWithAdEvent(type, now);
}

void AdPlacement::ShowAdWithAdEvent(AdvertisementType type, double now) {
  if (type == AdvertisementType::NONE) return;
  engine::Log::info("showing any add");
  // LastTime is -1 until an ad is first chosen, and until then the clock reading itself counts as
  // the elapsed time. With a delay of 60, a first call at 45 is refused with 15 seconds to wait,
  // one at exactly 60 is still refused, and one at 61 goes through.
  const double elapsed = LastTime != -1.0 ? now - LastTime : now;
  if (elapsed <= AD_SHOW_DELAY) {
    engine::Log::info("Cannot Show Ad This Time. Please Wait {} (s)", AD_SHOW_DELAY - elapsed);
    return;
  }
  LastTime = now;
  engine::Log::info("Time Difference Between Last Ad Call is {} AD_SHOW_DELAY {}", elapsed, AD_SHOW_DELAY);
  ShowAdWithAdEventUnconditionally(type);
}

void AdPlacement::ShowAdWithAdEventUnconditionally(AdvertisementType type) {
  if (type == AdvertisementType::NONE || type == AdvertisementType::IconAd) return;
  if (type == AdvertisementType::Chartboost) {
    // No client of its own: the moment goes to the next network without counting a failure.
    if (FindNextAdEventToShowOnAdEventFailure(type) == AdvertisementType::Chartboost) {
      engine::Log::info("Only Chartboost in the failure order, NO AD SHOWN");
      return;
    }
    ShowAdOnAdFailure(type);
    return;
  }
  AdNetwork* client = network(type);
  if (client != nullptr && client->isReady()) {
    engine::Log::info("Showing {}", networkName(type));
    client->show();
    return;
  }
  // The load requested here can only serve a later moment; the current one passes on at once.
  if (client != nullptr) client->requestNext();
  failureStep(type);
}

void AdPlacement::failureStep(AdvertisementType failed) {
  if (IncrementAndTestFailure())
    ShowAdOnAdFailure(failed);
  else
    engine::Log::info("Reached Failure Limit, NO AD SHOWN");
}

bool AdPlacement::IncrementAndTestFailure() {
  // With a limit of 10, failures 1 to 9 pass the moment on and the tenth ends it. The order wraps
  // round, so this count is what stops a run in which no network is ready.
  CurrentFailureIndex += 1;
  engine::Log::info("Ads Failed Till Now {}", CurrentFailureIndex);
  return CurrentFailureIndex < TotalFailuresToTest;
}

void AdPlacement::ShowAdOnAdFailure(AdvertisementType failed) {
  const AdvertisementType next = FindNextAdEventToShowOnAdEventFailure(failed);
  engine::Log::info("Next Ad To Show After Failure of {} is {}", networkName(failed), networkName(next));
  ShowAdWithAdEventUnconditionally(next);
}

AdvertisementType AdPlacement::FindNextAdEventToShowOnAdEventFailure(AdvertisementType failed) const {
  const std::vector<AdvertisementType>& order = settings_.FailureStack;
  // The first match counts when a type is listed twice. In the default order, Vungle is followed
  // by VexaAd and the last entry, Admob, wraps to Vungle. Chartboost is not in that order, so it
  // also leads to Vungle, as does any type when the order is empty.
  const auto found = std::find(order.begin(), order.end(), failed);
  if (found == order.end()) return AdvertisementType::Vungle;
  const auto next = std::next(found);
  return next == order.end() ? order.front() : *next;
}

bool AdPlacement::CanShowVexaAdIncentivized() const {
  const AdNetwork* vexa = network(AdvertisementType::VexaAd);
  return vexa != nullptr && vexa->isRewardedReady();
}

void AdPlacement::ShowVexaAdIncentivizedGetCoins() {
  if (!CanShowVexaAdIncentivized()) return;
  // The callback holds `this`, so the placement has to outlive a video that is still playing.
  network(AdvertisementType::VexaAd)->showRewarded([this](ShowResult result) {
    switch (result) {
      case ShowResult::Finished:
        PurchaseCoinsVideoPlay();
        engine::Log::info("The ad was successfully shown.");
        break;
      case ShowResult::Skipped: engine::Log::info("The ad was skipped before reaching the end."); break;
      case ShowResult::Failed: engine::Log::error("The ad failed to be shown."); break;
    }
  });
}

void AdPlacement::PurchaseCoinsVideoPlay() { store_.addInt(core::StoreKeys::TotalCoins, 1000); }

void AdPlacement::ShowVexaAdIncentivized(std::function<void(bool)> onVideoPlayed) {
  if (!CanShowVexaAdIncentivized()) {
    if (onVideoPlayed) onVideoPlayed(false);
    return;
  }
  network(AdvertisementType::VexaAd)->showRewarded([onVideoPlayed](ShowResult result) {
    if (onVideoPlayed) onVideoPlayed(result == ShowResult::Finished);
  });
}

void AdPlacement::ShowBannerView() {
  if (AdNetwork* appLovin = network(AdvertisementType::AppLovin)) appLovin->setBannerShown(true);
}

void AdPlacement::HideBannerView() {
  for (const AdvertisementType type : {AdvertisementType::AppLovin, AdvertisementType::Admob})
    if (AdNetwork* client = network(type)) client->setBannerShown(false);
}

}  // namespace ads
