/*
 * Checks the ride's controller over time: when traffic and coins appear, how sound and scenery
 * follow the settings, and what the end of a ride does. Speed drives the rhythm: above 6 the
 * controller leaves its slow state and starts a coin timer, and below 6 it goes back to slow. The
 * fixtures fill the lists of vehicles, lanes and coin groups in configure(), and the tests count
 * the resulting clones by name. Loops that ride several times clear the scene between rides, while
 * the engine and the store carry on.
 */
#include <gtest/gtest.h>

#include "core/StoreKeys.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "ride/TiltTuto.h"
#include "sound/SoundSwitch.h"
#include "tests/ride/RideFixture.h"

namespace {

using ride::test::RideFixture;

class RideRhythm : public RideFixture {
 protected:
  void configure(ride::GamePlayController& r) override {
    r.trafficCars = {trafficTemplate("car").ref(), trafficTemplate("van").ref(),
                     trafficTemplate("bus").ref()};
    r.trafficPositions = {-4.0f, 0.0f, 4.0f, 8.0f};
    r.coinsParent = {coinGroupTemplate("coins").ref()};
  }
  // Counting by the clone suffix leaves the templates themselves out.
  int coinGroups() { return countNamed("coins(Clone)"); }
  int vehicles() { return countNamed("car(Clone)") + countNamed("van(Clone)") + countNamed("bus(Clone)"); }
};

TEST_F(RideRhythm, EachSwitchToTheFastRhythmAddsACoinTimer) {
  begin();
  bike().accelerationSpeed = 10.0f;
  bike().RaceController(true);
  // From 2.1 at 10 per second the bicycle passes 6 after about 0.4 s, so one second is enough for
  // the switch.
  seconds(1.0f);
  EXPECT_FALSE(ride->isTrafficSpeedSlow);
  EXPECT_TRUE(ride->isInvoking("generateCoins"));
  const int afterFirstSwitch = coinGroups();
  seconds(10.0f);
  // The difference leaves out the groups that were placed before the ten seconds began.
  const int oneTimer = coinGroups() - afterFirstSwitch;
  EXPECT_NEAR(oneTimer, 5, 1) << "one coin group every 2 s";

  // Down below 6 and up again: the traffic rhythm is replaced, the coin timers add up.
  bike().RaceController(false);
  bike().BreakController(true);
  // Falling back to the slow rhythm leaves the first coin timer running, which is why the count
  // below doubles from about 5 to about 10 groups in ten seconds.
  seconds(1.5f);
  EXPECT_TRUE(ride->isTrafficSpeedSlow);
  bike().BreakController(false);
  bike().RaceController(true);
  seconds(1.0f);
  EXPECT_FALSE(ride->isTrafficSpeedSlow);
  const int afterSecondSwitch = coinGroups();
  seconds(10.0f);
  EXPECT_NEAR(coinGroups() - afterSecondSwitch, 10, 2) << "two coin timers side by side";
  EXPECT_GT(vehicles(), 0);
}

TEST_F(RideRhythm, ExactlySixNeverSwitches) {
  begin();
  // With both rates at 0 the speed stays where it is set. Exactly 6 is neither above nor below the
  // limit, so the ride keeps its starting state and no timer runs.
  bike().accelerationSpeed = 0.0f;
  bike().deaccelerationSpeed = 0.0f;
  bike().carSpeed = 6.0f;
  seconds(3.0f);
  EXPECT_FLOAT_EQ(bike().carSpeed, 6.0f);
  EXPECT_TRUE(ride->isTrafficSpeedSlow);
  EXPECT_FALSE(ride->isInvoking());
  EXPECT_EQ(coinGroups() + vehicles(), 0);
}

TEST_F(RideRhythm, TheTutorialsTimerBringsTheFirstTrafficOfASlowRide) {
  struct Case {
    int ridesSoFar;
    float firstTrafficNotBefore;  // seconds
  };
  // The first ride waits 6 s for its traffic, one with two rides behind it 3 s. The bicycle gets
  // no throttle and so stays below 6, which keeps its speed from starting the fast rhythm.
  for (Case c : {Case{0, 6.0f}, Case{2, 3.0f}}) {
    SCOPED_TRACE(c.ridesSoFar);
    // A fresh ride scene each time, on the same store.
    for (engine::Object* o : e.world().roots())
      if (o->name() != "Templates") e.world().destroy(*o);
    frames(1);
    store.setInt(core::StoreKeys::TiltPlayTimes, c.ridesSoFar);
    begin();
    auto& tutorial = e.world().createObject("TiltTuto");
    tutorial.addComponent<ride::TiltTuto>()->controller = ride;
    const int before = vehicles();
    seconds(c.firstTrafficNotBefore - 0.1f);
    EXPECT_EQ(vehicles(), before) << "no traffic before the tutorial's timer";
    seconds(7.0f);
    EXPECT_GT(vehicles(), before);
    EXPECT_EQ(coinGroups(), 0) << "a ride that never passes 6 gets no coins";
  }
  // The second case stored 2 before its ride, so finding 2 here shows that the ride did not raise
  // the count further.
  EXPECT_EQ(store.getInt(core::StoreKeys::TiltPlayTimes), 2) << "shown on two rides only";
}

class OneEntryLists : public RideFixture {
 protected:
  void configure(ride::GamePlayController& r) override {
    r.trafficCars = {trafficTemplate("onlyCar").ref()};
    r.trafficPositions = {3.0f};
    r.coinsParent = {coinGroupTemplate("onlyCoins").ref()};
  }
};

TEST_F(OneEntryLists, AlwaysYieldTheirEntryButOneVehicleNeverPassesTheRepeatCheck) {
  begin();
  // Coin groups have no repeat check, so twenty calls give twenty groups.
  for (int i = 0; i < 20; ++i) ride->generateCoins();
  EXPECT_EQ(countNamed("onlyCoins(Clone)"), 20);
  for (int i = 0; i < 20; ++i) ride->generateTrafficBIKEs();
  EXPECT_EQ(countNamed("onlyCar(Clone)"), 0) << "both draws hit the last vehicle (index 0) every time";
}

TEST_F(RideRhythm, PlacementsLandAheadOnTheLanesButNeverTheLastOne) {
  begin();
  // No frame runs between the calls and the checks, so nothing has moved and positions can be
  // compared exactly. A call may place nothing, hence the demand for more than 100 out of 200.
  for (int i = 0; i < 200; ++i) ride->generateTrafficBIKEs();
  int placed = 0;  // counted before they meet each other and go
  for (engine::Object* o : e.world().roots()) {
    if (o->name().find("(Clone)") == std::string::npos || o->tag() != "trafficCar") continue;
    ++placed;
    const engine::Vec3 p = o->transform().position();
    EXPECT_NE(p.x, 8.0f) << "the last lane is never drawn";
    EXPECT_TRUE(p.z == 380.0f || p.z == 390.0f) << p.z;
  }
  EXPECT_GT(placed, 100);
}

TEST_F(RideRhythm, SoundSwitchSetsEverySourceAtStart) {
  for (int stored : {0, 1}) {
    SCOPED_TRACE(stored);
    store.setInt(core::StoreKeys::SoundOn, stored);
    auto& speaker = e.world().createObject("speaker");
    auto* source = speaker.addComponent<engine::AudioSource>();
    // A volume of 0.5 shows that the switch sets the value outright: stored 0 means sound on and
    // gives 1, stored 1 means muted and gives 0. The source has to exist before begin() for the
    // start to reach it.
    source->volume = 0.5f;
    begin();
    EXPECT_FLOAT_EQ(source->volume, stored == 0 ? 1.0f : 0.0f);
    for (engine::Object* o : e.world().roots())
      if (o->name() != "Templates") e.world().destroy(*o);
    frames(1);
  }
}

TEST_F(RideRhythm, TheSoundSwitchAlsoSilencesSourcesMadeAfterTheStart) {
  auto& audio = engine::AudioSystem::install(e, {.output = engine::AudioOutput::Silent});
  // Muted first: the audio system is kept through both rides, so the second one also shows that
  // the gain comes back to 1.
  for (int stored : {1, 0}) {
    SCOPED_TRACE(stored);
    store.setInt(core::StoreKeys::SoundOn, stored);
    begin();
    auto* sounds = e.world().find("Canvas")->getComponent<sound::GamePlaySoundController>();
    ASSERT_TRUE(sounds->TrafficSource && sounds->BgSource);
    auto& later = e.world().createObject("later");
    auto* horn = later.addComponent<engine::AudioSource>();
    // This source was made after the volumes were set at the start, so it is silenced through its
    // mixer group. The check therefore reads the gain of the group and not the volume of the
    // source.
    horn->mixerGroup = sound::kEffectsGroup;
    frames(1);
    const float heard = stored == 0 ? 1.0f : 0.0f;
    for (const engine::AudioSource* s : {sounds->TrafficSource.get(), sounds->BgSource.get(), horn})
      EXPECT_FLOAT_EQ(audio.mixer().gainOf(s->mixerGroup), heard) << s->mixerGroup;
    for (engine::Object* o : e.world().roots())
      if (o->name() != "Templates") e.world().destroy(*o);
    frames(1);
  }
}

TEST_F(RideRhythm, LowerQualityLevelsPlaceFewerRoadsideTrees) {
  auto& render = e.addSystem(std::make_unique<engine::RenderSystem>(e, nullptr));
  const struct {
    int level;
    int trees;  // of the four spots
  } cases[] = {{5, 4}, {2, 3}, {0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    render.setQualityLevel(c.level);
    begin();
    // The list is set after begin() and used by one direct call, so the count is that of a single
    // batch.
    ride->sideTres = {addTemplate("tree", "Untagged").ref()};
    ride->generateSideTress();
    EXPECT_EQ(countNamed("tree(Clone)"), c.trees);
    for (engine::Object* o : e.world().roots())
      if (o->name() != "Templates") e.world().destroy(*o);
    frames(1);
  }
}

TEST_F(RideRhythm, TheDistanceStandsStillWhileTheRideIsPaused) {
  begin();
  bike().accelerationSpeed = 10.0f;
  bike().RaceController(true);
  seconds(2.0f);
  ASSERT_GT(bike().currentSpeed, 5.0f);
  // A running frame adds currentSpeed to the counter as it is, not scaled by the frame time. A
  // stopped clock alone would therefore not hold the counter while the bicycle keeps its speed.
  const float before = ride->distanceCounter;
  e.time().timeScale = 0.0f;
  seconds(3.0f);
  EXPECT_GT(bike().currentSpeed, 5.0f) << "the bicycle still holds its speed";
  EXPECT_FLOAT_EQ(ride->distanceCounter, before);
  e.time().timeScale = 1.0f;
  frames(1);
  EXPECT_NEAR(ride->distanceCounter - before, bike().currentSpeed, 0.5f) << "a running frame adds its speed";
}

TEST_F(RideRhythm, AnUnknownEnvironmentNumberRidesTheFirstWithAnError) {
  struct Case {
    int stored;
    int shown;
    bool error;
  };
  // The list has two entries, so 1 is the last valid number, 2 is just past the end and -1 lies
  // before the start; both of these fall back to entry 0.
  for (const Case c : {Case{1, 1, false}, Case{2, 0, true}, Case{-1, 0, true}}) {
    SCOPED_TRACE(c.stored);
    engine::LogCapture log;
    // The error is expected here, so it is kept off the console; the capture still receives it.
    engine::Log::setEchoToStderr(false);
    store.setInt(core::StoreKeys::SelectedEnvNum, c.stored);
    auto& a = e.world().createObject("EnvA");
    auto& b = e.world().createObject("EnvB");
    ride = nullptr;
    auto& scenario = e.world().createObject("gameScenario");
    // Built by hand and not through begin(), so that the environments are in the list before the
    // first frame chooses one.
    ride = scenario.addComponent<ride::GamePlayController>();
    ride->playerBIKEs = {bicycleTemplate().ref()};
    ride->ENVIORMENT = {a.ref(), b.ref()};
    frames(1);
    engine::Log::setEchoToStderr(true);
    EXPECT_EQ(a.activeSelf(), c.shown == 0);
    EXPECT_EQ(b.activeSelf(), c.shown == 1);
    EXPECT_EQ(log.contains(engine::LogLevel::Error, "There is no environment number"), c.error);
    EXPECT_TRUE(log.contains(c.shown == 0 ? "ENV ON EnvA" : "ENV ON EnvB"));
    for (engine::Object* o : e.world().roots())
      if (o->name() != "Templates") e.world().destroy(*o);
    frames(1);
  }
}

class RideEnd : public RideRhythm {};

TEST_F(RideEnd, CrashFreezesTheReadOutsAndOpensTheEndScreenTwoSecondsLaterButNotWhilePaused) {
  engine::LogCapture log;
  auto& endScreen = e.world().createObject("GameOver");
  begin();
  ride->GameOverController = endScreen;
  endScreen.setActive(false);
  // A parked car straight ahead.
  auto& parked = e.world().createObject("parked");
  parked.setTag("trafficCar");
  parked.addComponent<engine::BoxCollider>()->setSize({3.0f, 2.0f, 3.0f});
  parked.addComponent<ride::trafficCar>();
  // The car is 3 m deep, so its near side is at 10.5 m.
  parked.transform().setPosition({0.0f, 0.0f, 12.0f});
  bike().accelerationSpeed = 10.0f;
  bike().RaceController(true);
  // The loop ends in the frame of the crash, so the distance and counter taken below are the
  // values of that moment. After 400 frames without a crash the test fails.
  for (int i = 0; i < 400 && !ride::GamePlayController::isGameEnded; ++i) frames(1);
  ASSERT_TRUE(ride::GamePlayController::isGameEnded) << "the bicycle rode into the car";
  EXPECT_EQ(bike().currentState, ride::playerstates::Playerdead);
  const int distance = ride::GamePlayController::distanceTravelled;
  const float counter = ride->distanceCounter;

  e.time().timeScale = 0.0f;  // paused: the end screen waits
  seconds(5.0f);
  EXPECT_FALSE(endScreen.activeSelf());
  e.time().timeScale = 1.0f;
  // The delay runs on scaled time: the five paused seconds count for nothing, so the screen is
  // still closed after 1.9 s and open after 2.1 s.
  seconds(1.9f);
  EXPECT_FALSE(endScreen.activeSelf());
  seconds(0.2f);
  EXPECT_TRUE(endScreen.activeSelf());
  EXPECT_FLOAT_EQ(ride->distanceCounter, counter) << "the read-outs froze at the crash";
  EXPECT_EQ(ride::GamePlayController::distanceTravelled, distance);
  EXPECT_EQ(store.getInt(core::StoreKeys::AdCounter), 1);
  EXPECT_FALSE(log.contains("Show ShowGameFaillScreenAdd"));
}

TEST_F(RideRhythm, AdCounterCountsRidesAndMarksEverySecondOne) {
  engine::LogCapture log;
  begin();
  for (int ride_n = 1; ride_n <= 3; ++ride_n) {
    // Called directly, three ends of ride take the counter through 1, 2 and 3, and just the even
    // value writes the ad line.
    ride->gameEndMenuActive();
    EXPECT_EQ(store.getInt(core::StoreKeys::AdCounter), ride_n);
  }
  EXPECT_TRUE(log.contains("Show ShowGameFaillScreenAdd 2"));
  EXPECT_FALSE(log.contains("Show ShowGameFaillScreenAdd 1"));
  EXPECT_FALSE(log.contains("Show ShowGameFaillScreenAdd 3"));
  // The fail moment is asked for at every end of ride, and counts towards the rating request.
  int asked = 0, rated = 0;
  for (const auto& line : log.lines()) {
    // A comparison adds 1 when true, so each sum is the number of lines with exactly this text.
    asked += line.text == "Ad moment GameFail";
    rated += line.text == "Rating event GameFail";
  }
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(rated, 3);
}

}  // namespace

// The factor is 3.6: 24.75 gives 89.10 and 44.55 gives 160.38. A speed of 0.001 gives 0.0036 and
// shows as 0.00, and a negative speed keeps its sign.
TEST(SpeedReadOut, ShowsKilometresAnHourWithTwoDecimals) {
  struct Case {
    float metresPerSecond;
    const char* shown;
  } cases[] = {{0.0f, "0.00"}, {24.75f, "89.10"}, {44.55f, "160.38"}, {0.001f, "0.00"}, {-2.5f, "-9.00"}};
  for (const Case& c : cases) EXPECT_EQ(ride::speedReadOut(c.metresPerSecond), c.shown) << c.metresPerSecond;
}
