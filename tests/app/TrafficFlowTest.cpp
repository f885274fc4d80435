// The traffic a player meets: a scripted weaving ride through the real "Gameplay" scene, the
// throttle held from the start, counting the vehicles that come into the near view (within 60 m
// ahead), the vehicles passed and the close calls scored. The rider is made untouchable (its
// collider only senses) so one ride measures a whole minute; everything else is the game's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "app/setup/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "ride/GamePlayController.h"
#include "ride/UIControl.h"
#include "ride/playerBIKEControl.h"

namespace {

struct TrafficFigures {
  double passedPerMinute = 0.0;
  double closeCallsPerMinute = 0.0;
  double firstNearSeconds = -1.0;  // when the first vehicle came within 60 m ahead
  double longestNearGap = 0.0;     // seconds between vehicles coming within 60 m, once the
                                   // traffic rhythm has started
  int nearLanes = 0;               // lanes those vehicles drove in
};

constexpr float kNearView = 60.0f;  // metres ahead of the rider

TrafficFigures weavingRide(unsigned long long seed, float seconds) {
  engine::Log::setEchoToStderr(false);
  constexpr float kDt = 1.0f / 60.0f;
  TrafficFigures f;
  engine::Engine e({.seed = seed});
  app::setUpGame(e, {.headless = true});
  e.scenes().loadNow("Gameplay");
  e.frame(kDt);
  auto* ride = e.world().findObjectOfType<ride::GamePlayController>(true);
  if (!ride || !ride->playerObj) return f;
  for (auto* c : ride->playerObj->getComponentsInChildren<engine::Collider>(true)) c->setIsTrigger(true);
  e.input().press(engine::Key::W);

  std::map<const engine::Object*, float> ahead;  // vehicle → its distance ahead last frame
  std::set<const engine::Object*> seenNear;
  std::set<int> lanes;
  int passed = 0;
  double lastNear = -1.0, rhythmStart = -1.0;
  const int frames = static_cast<int>(seconds / kDt);
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) * kDt;
    // Weaving: a steady swing across the lanes, as a player steers round what comes.
    e.input().setTilt(0.65f * std::sin(t * 1.1f));
    e.frame(kDt);
    const float riderZ = ride->playerObj->transform().position().z;
    if (rhythmStart < 0.0 && !ride->isTrafficSpeedSlow) rhythmStart = lastNear = t;
    std::map<const engine::Object*, float> now;
    for (engine::Object* o : e.world().findObjectsWithTag("trafficCar")) {
      if (!o->activeInHierarchy()) continue;
      const float d = o->transform().position().z - riderZ;
      now[o] = d;
      if (auto it = ahead.find(o); it != ahead.end() && it->second >= 0.0f && d < 0.0f) ++passed;
      if (d >= 0.0f && d <= kNearView && seenNear.insert(o).second) {
        if (f.firstNearSeconds < 0.0) f.firstNearSeconds = t;
        if (rhythmStart >= 0.0) f.longestNearGap = std::max(f.longestNearGap, t - lastNear);
        lastNear = t;
        lanes.insert(static_cast<int>(std::lround(o->transform().position().x * 10.0f)));
      }
    }
    ahead = std::move(now);
  }
  if (rhythmStart >= 0.0) f.longestNearGap = std::max(f.longestNearGap, seconds - lastNear);
  const double minutes = seconds / 60.0;
  f.passedPerMinute = passed / minutes;
  const int points = ride::UIControl::Static ? ride::UIControl::Static->totalScore : 0;
  f.closeCallsPerMinute = points / 10.0 / minutes;  // 10 points a close call with no bus chosen
  f.nearLanes = static_cast<int>(lanes.size());
  engine::Log::setEchoToStderr(true);
  return f;
}

TEST(TrafficFlow, AWeavingRiderAtCruiseOvertakesTrafficInSeveralLanesAndScoresCloseCalls) {
  for (unsigned long long seed : {1ull, 2ull, 3ull, 4ull, 5ull, 6ull, 7ull}) {
    const TrafficFigures f = weavingRide(seed, 60.0f);
    std::printf(
        "seed %llu: passed %.0f/min, close calls %.0f/min, first near %.1f s, longest gap %.1f s, lanes %d\n",
        seed, f.passedPerMinute, f.closeCallsPerMinute, f.firstNearSeconds, f.longestNearGap, f.nearLanes);
    // Floors a little under what seeds 1 to 7 give (69 to 93 passed, 3 to 8 close calls a
    // minute, the longest wait 1.8 to 4.1 s, most waits under a second). The waits past 3 s
    // follow placements lost to vehicles placed onto each other in one lane: two in one frame,
    // or one at 390 m and, half a second later, the next at 380 m.
    EXPECT_GE(f.passedPerMinute, 60.0) << "seed " << seed;
    EXPECT_GE(f.closeCallsPerMinute, 3.0) << "seed " << seed;
    EXPECT_GE(f.firstNearSeconds, 0.0) << "seed " << seed;
    EXPECT_LE(f.firstNearSeconds, 1.0) << "the road is busy from the start, seed " << seed;
    EXPECT_LE(f.longestNearGap, 4.5) << "seed " << seed;
    EXPECT_GE(f.nearLanes, 3) << "seed " << seed;
  }
}

}  // namespace
