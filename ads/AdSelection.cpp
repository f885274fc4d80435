/*
 * Picks the network for one moment from its configured entries. GetAdTypeToShowAtAdEvent first
 * moves the stored skip counter on, then draws a number below the summed weights and lets
 * entryForDraw find the entry whose range holds it. NONE is the answer for every way of ending
 * without an ad.
 */
#include "ads/AdSelection.h"

#include "core/StoreKeys.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"

namespace ads {

// An entry of 0 percent has an empty range and never matches. The pointer refers into `event`, so
// it is good only while the event's list is unchanged.
const AdvertisementInfo* entryForDraw(const AdvertisementEvent& event, int r) {
  for (const AdvertisementInfo& info : event.Advertisements) {
    engine::Log::info("Advertisement {}", networkName(info.Type));
    if (info.RandomRangeStart <= r && r < info.RandomRangeEnd) return &info;
  }
  return nullptr;
}

AdvertisementType GetAdTypeToShowAtAdEvent(const AdvertisementEvent* event, AdvertisementEventType type,
                                           engine::SettingsStore& store, engine::Random& random) {
  engine::Log::info("Get Ad Type {}", momentName(type));
  if (event == nullptr) {
    engine::Log::info("No Ad Event With Type {} Added. Please Ad One(If Required)", momentName(type));
    return AdvertisementType::NONE;
  }
  const std::string skipKey = core::StoreKeys::skipCount(momentName(type));
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    if (event->SkipCount != 0) {
      // With a SkipCount of 2, the stored count goes to 1 and 2 with no ad; the third call makes
      // it 3, resets it to 0 and goes on to the draw.
      const int calls = store.getInt(skipKey) + 1;
      if (calls > event->SkipCount) {
        engine::Log::info("Have To Skip Ad {} Times", event->SkipCount);
        store.setInt(skipKey, 0);
      } else {
        store.setInt(skipKey, calls);
        return AdvertisementType::NONE;
      }
    }
    // All weights are zero, so no range could hold a draw.
    if (event->MaximumPercentage <= 0) return AdvertisementType::NONE;
    const int r = random.range(0, event->MaximumPercentage);
    // Drawing again could never leave the icon when it is the only entry, so the loop is cut
    // short.
    if (event->Advertisements.size() == 1 && event->Advertisements[0].Type == AdvertisementType::IconAd) {
      engine::Log::info("Selection Screen None");
      return AdvertisementType::NONE;
    }
    const AdvertisementInfo* picked = entryForDraw(*event, r);
    if (picked == nullptr) return AdvertisementType::NONE;
    if (picked->Type != AdvertisementType::IconAd) {
      engine::Log::info("Random Number Was {} And Generating Ad {}", r, networkName(picked->Type));
      return picked->Type;
    }
    engine::Log::info("Was Selection Icon Ad, Looping Again");
  }
  engine::Log::warning("{} drew only icon ads {} times; no ad this time", momentName(type), kMaxDraws);
  return AdvertisementType::NONE;
}

}  // namespace ads
