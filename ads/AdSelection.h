#pragma once
// Which network serves a moment this time: the moment's skip count first (stored across
// restarts under "<Moment>SkipCount"), then a weighted draw over its entries. A draw that lands
// on a cross-promotion icon draws again, at most `kMaxDraws` times, so a moment whose reachable
// entries are all icons ends with no ad.

#include "ads/AdSettingsDocument.h"

namespace engine {
class Random;
class SettingsStore;
}  // namespace engine

namespace ads {

inline constexpr int kMaxDraws = 100;

// The entry whose half-open range holds the draw `r`, or null.
const AdvertisementInfo* entryForDraw(const AdvertisementEvent& event, int r);

// NONE when the moment is not configured, is being skipped, or has nothing to draw.
AdvertisementType GetAdTypeToShowAtAdEvent(const AdvertisementEvent* event, AdvertisementEventType type,
                                           engine::SettingsStore& store, engine::Random& random);

}  // namespace ads
