/*
 * Checks how an ad is picked and then shown: weighted draws with skip counts, the delay between
 * ads, the walk through the failure order, coins for rewarded video and the timing of the test
 * network. Moments are built in memory by a helper that lays out their ranges. The placement tests
 * register Recorder networks that write each readiness query into one shared vector, so the order
 * of attempts can be compared exactly. Time is passed in as plain numbers, so no test waits in
 * real time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdPlacement.h"
#include "ads/AdSelection.h"
#include "ads/TestModeAdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace {

using ads::AdvertisementEventType;
using ads::AdvertisementType;

ads::AdvertisementEvent event(std::vector<std::pair<AdvertisementType, int>> weights, int skipCount = 0,
                              AdvertisementEventType moment = AdvertisementEventType::GameFail) {
  ads::AdvertisementEvent e;
  e.DefinedName = moment;
  e.SkipCount = skipCount;
  for (auto [type, weight] : weights) e.Advertisements.push_back({type, "", weight, 0, 0});
  // The ranges are derived from the weights, so this must follow the last push_back. Weights 50
  // and 50 become 0 up to 50 and 50 up to 100, with the end left out.
  e.RefreshAdvertisementRandomRangeLimits();
  return e;
}

TEST(AdSelection, DrawsPickTheEntryWhoseHalfOpenRangeHoldsThem) {
  const auto e = event({{AdvertisementType::VexaAd, 50}, {AdvertisementType::Admob, 50}});
  const struct {
    int r;
    AdvertisementType type;
  } cases[] = {{0, AdvertisementType::VexaAd},
               {49, AdvertisementType::VexaAd},
               {50, AdvertisementType::Admob},
               {99, AdvertisementType::Admob}};
  for (const auto& c : cases) {
    ASSERT_NE(ads::entryForDraw(e, c.r), nullptr) << c.r;
    EXPECT_EQ(ads::entryForDraw(e, c.r)->Type, c.type) << c.r;
  }
  // 100 is the sum of the weights and one past the last range, so no entry holds it.
  EXPECT_EQ(ads::entryForDraw(e, 100), nullptr);
}

struct SelectionFixture : ::testing::Test {
  testing_support::TempFolder folder;
  engine::Random random{7};
  engine::LogCapture log;
};

// With a skip count of 2, two calls are held back and the third gives an ad and starts the count
// again. The fourth call leaves 1 in the store, so the second run needs just one more NONE before
// its ad.
TEST_F(SelectionFixture, SkipCountYieldsAnAdEveryThirdCallAcrossRestarts) {
  const auto e = event({{AdvertisementType::Admob, 100}}, 2);
  std::vector<AdvertisementType> got;
  for (int run = 0; run < 2; ++run) {
    // Opening a second store on the same folder is what proves that the count is kept on disk and
    // not just in memory.
    engine::SettingsStore store(folder.path());  // a restart between the runs
    for (int i = 0; i < 3; ++i)
      got.push_back(ads::GetAdTypeToShowAtAdEvent(&e, e.DefinedName, store, random));
    if (run == 0) {
      got.push_back(ads::GetAdTypeToShowAtAdEvent(&e, e.DefinedName, store, random));
      EXPECT_EQ(store.getInt("GameFailSkipCount"), 1);
    }
  }
  using T = AdvertisementType;
  EXPECT_EQ(got, (std::vector<T>{T::NONE, T::NONE, T::Admob, T::NONE, T::NONE, T::Admob, T::NONE}));
}

TEST_F(SelectionFixture, MomentsWithNothingToDrawEndWithNone) {
  engine::SettingsStore store(folder.path());
  // Weights of 0 give empty ranges that no draw can hit. In the last case Admob's range starts and
  // ends at 50, so each draw below 50 lands on the icon, and the call has to give up with NONE.
  const ads::AdvertisementEvent cases[] = {
      event({{AdvertisementType::Admob, 0}, {AdvertisementType::VexaAd, 0}}),   // weights all 0
      event({{AdvertisementType::IconAd, 100}}),                                // only an icon
      event({{AdvertisementType::IconAd, 50}, {AdvertisementType::Admob, 0}}),  // icons reachable
  };
  for (const auto& e : cases)
    EXPECT_EQ(ads::GetAdTypeToShowAtAdEvent(&e, e.DefinedName, store, random), AdvertisementType::NONE);
  EXPECT_TRUE(log.contains("drew only icon ads"));
  // The moment is passed beside the event pointer, so a null event can still be named in the log.
  EXPECT_EQ(ads::GetAdTypeToShowAtAdEvent(nullptr, AdvertisementEventType::GamePause, store, random),
            AdvertisementType::NONE);
  EXPECT_TRUE(log.contains("No Ad Event With Type GamePause Added"));
}

// A network that records every time the layer tries it.
struct Recorder : ads::AdNetwork {
  AdvertisementType kind;
  bool ready = false;
  // Points at the fixture's vector and does not own it. The pointer also lets the const isReady
  // record its call.
  std::vector<AdvertisementType>* tried;
  int shown = 0;
  Recorder(AdvertisementType t, std::vector<AdvertisementType>* log) : kind(t), tried(log) {}
  AdvertisementType type() const override { return kind; }
  void start() override {}
  bool isReady() const override {
    tried->push_back(kind);
    return ready;
  }
  void show() override { ++shown; }
  // Left empty, and show leaves ready alone too, so a network stays ready or not until the test
  // changes it.
  void requestNext() override {}
};

struct PlacementFixture : ::testing::Test {
  testing_support::TempFolder folder;
  engine::LogCapture log;
  engine::Random random{3};
  // The store, the random source and packed are declared ahead of the handler and the placement
  // that are built on them, so they are constructed first and destroyed last.
  engine::SettingsStore store{folder.path()};
  ads::TOLVSettings packed;
  std::unique_ptr<ads::AdvertisementHandler> settings;
  std::unique_ptr<ads::AdPlacement> placement;
  // Members are destroyed in reverse order, so this vector goes before the placement that owns the
  // recorders. A Recorder destructor must therefore not write to it.
  std::vector<AdvertisementType> tried;
  std::map<AdvertisementType, Recorder*> networks;
  void SetUp() override {
    settings = std::make_unique<ads::AdvertisementHandler>(folder / "storage", folder / "assets", packed);
    placement = std::make_unique<ads::AdPlacement>(*settings, store, random);
    // Chartboost gets no recorder. The cast relies on addNetwork returning the very object it was
    // handed; the map keeps plain pointers while the placement holds ownership.
    for (auto t : {AdvertisementType::Admob, AdvertisementType::VexaAd, AdvertisementType::AppLovin,
                   AdvertisementType::AdColony, AdvertisementType::Vungle})
      networks[t] = static_cast<Recorder*>(&placement->addNetwork(std::make_unique<Recorder>(t, &tried)));
  }
};

TEST_F(PlacementFixture, DelayHoldsAgainstTheGameClockAndIsChargedEvenWhenAllFail) {
  networks[AdvertisementType::Admob]->ready = true;
  // The delay is 60 s counted from a LastTime of 0, so at 45 s there are 15 s left to wait.
  placement->ShowAdWithAdEvent(AdvertisementType::Admob, 45.0);
  EXPECT_EQ(networks[AdvertisementType::Admob]->shown, 0);
  EXPECT_TRUE(log.contains("Cannot Show Ad This Time. Please Wait 15 (s)"));
  placement->ShowAdWithAdEvent(AdvertisementType::Admob, 61.0);
  EXPECT_EQ(networks[AdvertisementType::Admob]->shown, 1);
  EXPECT_EQ(placement->LastTime, 61.0);

  networks[AdvertisementType::Admob]->ready = false;
  // 69 s have passed since 61, so the attempt is allowed. LastTime moves to 130 though nothing was
  // shown, and at 150 the wait is 130 + 60 - 150 = 40 s.
  placement->ShowAdWithAdEvent(AdvertisementType::VexaAd, 130.0);  // every network fails
  EXPECT_EQ(placement->LastTime, 130.0);
  placement->ShowAdWithAdEvent(AdvertisementType::Admob, 150.0);
  EXPECT_TRUE(log.contains("Please Wait 40 (s)"));
}

TEST_F(PlacementFixture, FailureOrderIsWalkedWithWrapAroundAndStopsAfterTenFailures) {
  placement->ShowAdWithAdEventUnconditionally(AdvertisementType::VexaAd);
  using T = AdvertisementType;
  // Ten attempts are two full laps of the five networks, beginning at the requested one and
  // wrapping round at the end of the order.
  EXPECT_EQ(tried, (std::vector<T>{T::VexaAd, T::AppLovin, T::AdColony, T::Admob, T::Vungle, T::VexaAd,
                                   T::AppLovin, T::AdColony, T::Admob, T::Vungle}));
  EXPECT_TRUE(log.contains("Reached Failure Limit, NO AD SHOWN"));

  // Gives the second walk its full allowance of failures, whatever index the first walk left
  // behind.
  placement->CurrentFailureIndex = 0;
  tried.clear();
  networks[T::Admob]->ready = true;
  placement->ShowAdWithAdEventUnconditionally(T::AppLovin);
  EXPECT_EQ(tried, (std::vector<T>{T::AppLovin, T::AdColony, T::Admob}));
  EXPECT_EQ(networks[T::Admob]->shown, 1);
}

TEST_F(PlacementFixture, ChartboostPassesTheMomentOnWithoutCountingAFailure) {
  using T = AdvertisementType;
  struct Case {
    std::vector<T> order;
    std::vector<T> tried;
  };
  // In the first case the entry after Chartboost is Admob, so Admob is tried and Vungle, which
  // stands earlier, is not. The last two orders hold nothing but Chartboost, and the call must
  // return instead of passing the moment round forever.
  const Case cases[] = {
      {{T::Vungle, T::Chartboost, T::Admob}, {T::Admob}},
      {{T::Admob, T::VexaAd}, {T::Vungle}},  // not in the order: Vungle
      {{T::Chartboost}, {}},                 // nowhere to go: no ad, and it ends
      {{T::Chartboost, T::Chartboost}, {}},
  };
  networks[T::Admob]->ready = true;
  networks[T::Vungle]->ready = true;
  for (const Case& c : cases) {
    // The placement was built in SetUp, so this takes effect because the order is read from the
    // handler when an ad is asked for.
    settings->FailureStack = c.order;
    tried.clear();
    placement->CurrentFailureIndex = 0;
    placement->ShowAdWithAdEventUnconditionally(T::Chartboost);
    EXPECT_EQ(tried, c.tried);
    EXPECT_EQ(placement->CurrentFailureIndex, 0);
  }
}

TEST_F(PlacementFixture, RewardedVideoPaysOnlyWhenFinished) {
  ads::TestModeTuning tuning;
  tuning.rewarded = true;
  tuning.loadSeconds = 1.0f;
  // The test works through this reference, because networks[VexaAd] still holds the pointer to the
  // Recorder added in SetUp.
  auto& vexa = static_cast<ads::TestModeAdNetwork&>(placement->addNetwork(
      std::make_unique<ads::TestModeAdNetwork>(AdvertisementType::VexaAd, tuning, random)));
  placement->startNetworks();
  EXPECT_FALSE(placement->CanShowVexaAdIncentivized()) << "still loading";
  placement->ShowVexaAdIncentivizedGetCoins();
  EXPECT_EQ(store.getInt("TotalCoins"), 0);

  const struct {
    void (ads::TestModeAdNetwork::*end)();
    int coins;
  } cases[] = {{&ads::TestModeAdNetwork::skip, 0}, {&ads::TestModeAdNetwork::finish, 1000}};
  for (const auto& c : cases) {
    store.setInt("TotalCoins", 0);
    // One second equals the load time. In the first pass it completes the load begun by
    // startNetworks; in the second it completes the one that followed the skipped ad.
    placement->update(1.0);
    ASSERT_TRUE(placement->CanShowVexaAdIncentivized());
    placement->ShowVexaAdIncentivizedGetCoins();
    EXPECT_TRUE(vexa.showing());
    EXPECT_NE(vexa.label().find("TEST AD"), std::string::npos);
    (vexa.*c.end)();
    EXPECT_EQ(store.getInt("TotalCoins"), c.coins);
  }
}

TEST(TestModeAdNetwork, LoadsAfterItsTimeFailsByFillRateAndClosesByItself) {
  engine::Random random{1};
  std::vector<std::string> notices;
  ads::TestModeTuning filled{.fillRate = 1.0f, .loadSeconds = 2.0f, .showSeconds = 3.0f};
  ads::TestModeAdNetwork network(AdvertisementType::Admob, filled, random);
  network.setNoticeReceiver([&](AdvertisementType, std::string_view what) { notices.emplace_back(what); });
  network.start();
  // 1.9 s is short of the 2 s load time, and the next 0.2 s brings it to 2.1 s. Likewise 3.1 s is
  // just past the 3 s show time, so the ad closes without a call to finish or skip.
  network.update(1.9);
  EXPECT_FALSE(network.isReady());
  network.update(0.2);
  EXPECT_TRUE(network.isReady());
  network.show();
  EXPECT_TRUE(network.showing());
  EXPECT_FALSE(network.isReady());
  network.update(3.1);
  EXPECT_FALSE(network.showing());
  EXPECT_EQ(notices, (std::vector<std::string>{"loaded", "closed"}));

  ads::TestModeAdNetwork empty(AdvertisementType::Vungle, {.fillRate = 0.0f, .loadSeconds = 1.0f}, random);
  empty.start();
  for (int i = 0; i < 5; ++i) empty.update(1.0);
  EXPECT_FALSE(empty.isReady()) << "a fill rate of 0 never fills";
}

}  // namespace
