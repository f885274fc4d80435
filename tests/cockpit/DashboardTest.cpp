// The dashboard on a small real ride: the ride controller with its bicycle (with lamps), the
// ride's sound handler on "Canvas" with real clips on a loopback audio device, and a dashboard
// whose pictures, lamps, wipers and switches are plain objects.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "cockpit/DashBoardController.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/ClassWideState.h"
#include "engine/core/Log.h"
#include "engine/math/Euler.h"
#include "engine/ui/Image.h"
#include "tests/ride/RideFixture.h"

namespace {

using cockpit::DashBoardController;
using engine::AudioSource;
using engine::Object;

// Builds a small dashboard beside a real ride and checks its switches through flags, visible
// objects, sound sources and the log. The fixture first gives the bicycle lamps and the sound
// handler clips, begins the ride, then wires the dashboard and runs one frame so that it starts.
// Tests call the switch operations directly or press the bound buttons, and use run to move game
// time and rendered sound forward together. The fog tests depend on exact step counts, so their
// run lengths stop between steps. A last test leaves the fixture out and drives a dashboard with
// nothing wired.
engine::ClipHandle beep(float seconds) {
  return std::make_shared<const engine::AudioClip>(
      engine::ClipSynth::tone({.seconds = seconds, .sampleRate = 48000}));
}

// An unset reference counts as not shown, so a false result alone does not prove that the object
// exists. Only the object's own flag is read, not its parents'.
bool shown(const engine::ObjectRef& o) { return o && o->activeSelf(); }

// Fixture for the tests that need a ride. The order in SetUp matters: buildDashboard takes the
// ride pointer and the lamps from configure, so it has to come after begin, and the closing frame
// must come after all the wiring.
class Dashboard : public ride::test::RideFixture {
 protected:
  // The sample rate has to match the 48000 used in run and in beep, or rendered sound would drift
  // from game time.
  engine::AudioSystem& audio = e.addSystem(std::make_unique<engine::AudioSystem>(
      e, engine::AudioSettings{.output = engine::AudioOutput::Loopback, .sampleRate = 48000}));
  sound::GamePlaySoundController* sounds = nullptr;
  DashBoardController* dash = nullptr;
  Object* bikeLeft = nullptr;
  Object* bikeRight = nullptr;
  Object* bikeHead = nullptr;
  // Captures from before SetUp, so lines logged while the ride and the dashboard start are
  // included too.
  engine::LogCapture log;

  void SetUp() override {
    engine::AnimationSystem::install(e);
    begin();
    ASSERT_TRUE(ride->playerBikeScript);
    buildDashboard();
    run(kFrame);  // the dashboard's start
  }

  // The bicycle gets lamps; the sound handler gets clips before it starts.
  void configure(ride::GamePlayController& r) override {
    Object& bike = *r.playerBIKEs.front();
    auto* control = bike.getComponent<ride::playerBIKEControl>();
    control->leftIndicator = &e.world().createObject("LeftLamp", &bike.transform());
    control->rightIndicator = &e.world().createObject("RightLamp", &bike.transform());
    control->headLights = &e.world().createObject("HeadLamp", &bike.transform());
    sounds = e.world().findObjectOfType<sound::GamePlaySoundController>(true);
    sounds->TrafficSourceClip = beep(0.5f);
    sounds->BgSourceClip = beep(0.5f);
    sounds->HornClip = beep(0.5f);
    sounds->acClip = beep(0.5f);
    sounds->indicatorClip = beep(0.5f);
    sounds->wiperClip = beep(0.5f);
  }

  // Makes a named child of the given parent. Children keep the order of creation, which the head
  // light switch relies on.
  Object& part(const std::string& name, Object& parent) {
    return e.world().createObject(name, &parent.transform());
  }

  // Adds a clip that holds the value 80 from 0 to 1.6 s. The wiper tests use only its length and
  // its name, which must stay "WiperAnimation" because they look it up by that string. Automatic
  // play is off, so a playing wiper can only come from the switch.
  engine::Animation& wiper(Object& o) {
    auto* anim = o.addComponent<engine::Animation>();
    anim->playAutomatically = false;
    engine::AnimationClip sweep{.name = "WiperAnimation"};
    sweep.add("", engine::AnimatedChannel::RotationZ,
              engine::AnimationCurve::linear({{0.0f, 80.0f}, {1.6f, 80.0f}}));
    anim->addClip(std::move(sweep));
    return *anim;
  }

  void buildDashboard() {
    Object& board = e.world().createObject("DashBoard");
    dash = board.addComponent<DashBoardController>();
    dash->gPHandler = ride;
    using Picture = std::pair<engine::ObjectRef DashBoardController::*, const char*>;
    // A table of member pointers pairs each picture field with its object name; the loop below
    // creates the object and assigns it through the pointer. A new plain picture needs only a row
    // here.
    const Picture pictures[] = {{&DashBoardController::ACBtn1, "ACBtn1"},
                                {&DashBoardController::ACBtn2, "ACBtn2"},
                                {&DashBoardController::ParkingBtnImg1, "ParkingBtnImg1"},
                                {&DashBoardController::ParkingBtnImg2, "ParkingBtnImg2"},
                                {&DashBoardController::MusicBtnImage1, "MusicBtnImage1"},
                                {&DashBoardController::MusicBtnImage2, "MusicBtnImage2"},
                                {&DashBoardController::ACNet, "ACNet"},
                                {&DashBoardController::LeftIndicator, "LeftIndicator"},
                                {&DashBoardController::RightIndicator, "RightIndicator"},
                                {&DashBoardController::LeftIndicatorLight, "LeftIndicatorLight"},
                                {&DashBoardController::RightIndicatorLight, "RightIndicatorLight"},
                                {&DashBoardController::InnerLight, "InnerLight"},
                                {&DashBoardController::rpm, "rpm"},
                                {&DashBoardController::rpm2, "rpm2"}};
    for (const auto& [field, name] : pictures) dash->*field = &part(name, board);
    Object& fog = part("FogWindow", board);
    // The fog begins fully opaque, so the zero alpha seen after the start must have been set by
    // the dashboard.
    fog.addComponent<engine::Image>()->color = engine::Color::bytes(230, 235, 240, 255);
    dash->FogWindow = fog;
    dash->Wiper1 = &part("Wiper1", board);
    dash->Wiper2 = &part("Wiper2", board);
    wiper(*dash->Wiper1);
    wiper(*dash->Wiper2);
    using Switch = std::tuple<engine::Ref<engine::Button> DashBoardController::*, const char*, const char*>;
    const Switch switches[] = {{&DashBoardController::LeftIndicatorBtn, "LeftBtn", "LeftIndicatorFun"},
                               {&DashBoardController::RightIndicatorBtn, "RightBtn", "RightIndicatorFun"}};
    for (const auto& [button, name, op] : switches) {
      auto* b = part(name, board).addComponent<engine::Button>();
      // Bound by operation name on the board object, so a press reaches the dashboard by the name
      // string; renaming the operation means changing the table above.
      b->onClick.bind(board.ref(), op);
      dash->*button = b;
    }
    // "Off" must be created before "On": the tests read them as child 0 and child 1.
    Object& head = part("HeadLBtn", board);
    part("Off", head);
    part("On", head);
    dash->HeadLBtn = head;
    dash->speedText = part("speedText", board).addComponent<engine::Text>();

    // Plain pointers to the lamps made in configure, kept so that tests can check the bicycle's
    // side apart from the dashboard's own pictures.
    bikeLeft = bike().leftIndicator.get();
    bikeRight = bike().rightIndicator.get();
    bikeHead = bike().headLights.get();
  }

  // Game seconds of frames, the sound rendered as it goes.
  void run(float s) {
    // Rounds to the nearest whole number of frames and runs at least one, so a very short time
    // still moves the game on.
    const int n = std::max(1, static_cast<int>(std::lround(s / kFrame)));
    for (int i = 0; i < n; ++i) {
      e.frame(kFrame);
      // Rendering one frame's worth of samples after each frame lets a clip reach its end in step
      // with game time; the looping siren test needs this.
      audio.renderSamples(static_cast<int>(48000 * kFrame));
    }
  }

  float fogAlpha() const { return dash->FogWindow->getComponent<engine::Image>()->color.a; }
  // Counts the captured lines that begin with "opacityCount ". Searching backwards from position 0
  // can match only at the start of a line, so the words further along are not counted.
  int fogLines() const {
    int n = 0;
    for (const auto& line : log.lines()) n += line.text.rfind("opacityCount ", 0) == 0 ? 1 : 0;
    return n;
  }
};

// The start must set the pictures to the off state and clear only the fog's alpha; the red channel
// is checked to show that the authored colour survives.
TEST_F(Dashboard, StartsWithEverySwitchOffAndTheFogClear) {
  EXPECT_TRUE(shown(dash->ACBtn1) && shown(dash->ParkingBtnImg1) && shown(dash->MusicBtnImage1));
  EXPECT_FALSE(shown(dash->ACBtn2) || shown(dash->ParkingBtnImg2) || shown(dash->MusicBtnImage2));
  EXPECT_TRUE(dash->HeadLBtn->transform().child(0)->object().activeSelf());
  EXPECT_FALSE(dash->HeadLBtn->transform().child(1)->object().activeSelf());
  EXPECT_FALSE(shown(dash->LeftIndicator) || shown(dash->RightIndicatorLight) || shown(dash->ACNet));
  EXPECT_FALSE(shown(dash->FogWindow));
  EXPECT_EQ(fogAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(dash->FogWindow->getComponent<engine::Image>()->color.r, 230.0f / 255.0f)
      << "the colour is kept";
}

// One speed and the exact text expected for it.
struct SpeedCase {
  float speed;
  const char* text;
};

class DashboardSpeed : public Dashboard, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(DashboardSpeed, NeedlesTurnOneDegreePerUnitAndTheTextHasTwoDigits) {
  const SpeedCase c = GetParam();
  bike().currentSpeed = c.speed;
  dash->update();
  EXPECT_EQ(dash->speedText->text, c.text);
  const engine::Quat expected = engine::quatFromEuler(0.0f, 0.0f, -c.speed);
  EXPECT_NEAR(std::abs(glm::dot(dash->rpm->transform().localRotation(), expected)), 1.0f, 1e-6f);
  EXPECT_NEAR(
      std::abs(glm::dot(dash->rpm2->transform().localRotation(), dash->rpm->transform().localRotation())),
      1.0f, 1e-6f);
}

// The cases cover rounding to the nearest whole number (7.6 gives "08", 23.1 gives "23"), padding
// with a zero, and three digits that must not be cut.
INSTANTIATE_TEST_SUITE_P(Cases, DashboardSpeed,
                         ::testing::Values(SpeedCase{7.6f, "08"}, SpeedCase{0.0f, "00"},
                                           SpeedCase{9.5f, "10"}, SpeedCase{23.1f, "23"},
                                           SpeedCase{123.4f, "123"}),
                         [](const ::testing::TestParamInfo<SpeedCase>& c) {
                           // The text becomes part of the test name, as in Shows08, so two cases
                           // with the same text would clash.
                           return "Shows" + std::string(c.param.text);
                         });

TEST_F(Dashboard, AcOnAndOffQuicklyClearsTheFogFromWhereItHadGot) {
  dash->ACBtn();
  EXPECT_TRUE(log.contains("AC"));
  EXPECT_TRUE(shown(dash->ACBtn2) && shown(dash->ACNet) && shown(dash->FogWindow));
  EXPECT_TRUE(sounds->acSource->isPlaying());
  // Steps fall at 0.3, 0.6, 0.9, 1.2 and 1.5 s, and the spare 0.05 s keeps frame rounding from
  // losing the fifth. The counter grows by 0.1 a step, and each step adds the counter over 255 to
  // the alpha.
  run(1.55f);  // five steps of 0.3 s
  EXPECT_EQ(fogLines(), 5);
  EXPECT_NEAR(dash->opacityCount, 0.5f, 1e-5f);
  const float grown = fogAlpha();
  EXPECT_NEAR(grown, 1.5f / 255.0f, 1e-6f);  // 0.1 + 0.2 + ... + 0.5

  dash->ACBtn();
  EXPECT_FALSE(dash->isAcOn);
  EXPECT_FALSE(sounds->acSource->isPlaying());
  EXPECT_TRUE(shown(dash->ACBtn1) && !shown(dash->ACBtn2) && !shown(dash->ACNet));
  EXPECT_FALSE(dash->isInvoking("AppearingWindow"));
  EXPECT_TRUE(dash->isInvoking("DisappearingWindow"));
  // Clearing steps come every 0.2 s, so exactly one has run: the counter drops from 0.5 to 0.4 and
  // the alpha loses 0.4 / 255.
  run(0.2f);
  EXPECT_NEAR(dash->opacityCount, 0.4f, 1e-5f) << "the clearing goes on from the fog's own step";
  EXPECT_NEAR(fogAlpha(), grown - 0.4f / 255.0f, 1e-6f);
  EXPECT_TRUE(shown(dash->FogWindow));
  run(1.2f);
  EXPECT_FALSE(shown(dash->FogWindow));
  EXPECT_FALSE(dash->isInvoking("DisappearingWindow"));
  EXPECT_LE(dash->opacityCount, 0.0f);
  // Each clearing step takes away the counter as it is after the step, so the top step's
  // share (0.5 / 255) stays on the hidden fog.
  EXPECT_NEAR(fogAlpha(), 0.5f / 255.0f, 1e-6f);
}

// Follows the counter through a whole cycle. Fifty steps add 0.1 + 0.2 + ... + 5.0 = 127.5, which
// over 255 is an alpha of 0.5. The next step takes the counter to 5.1 and ends the fog without
// adding to the alpha. Clearing then subtracts 5.0 down to 0.1, the same sum, so the alpha returns
// to zero.
TEST_F(Dashboard, AFullFogCycleEndsATenthBelowZeroAndTheNextStartsThere) {
  dash->ACBtn();
  run(15.2f);
  EXPECT_EQ(fogLines(), 50) << "fifty steps of 0.3 s";
  EXPECT_NEAR(fogAlpha(), 0.5f, 1e-4f);
  EXPECT_TRUE(dash->isInvoking("AppearingWindow"));
  run(0.3f);
  EXPECT_NEAR(dash->opacityCount, 5.1f, 1e-4f);
  EXPECT_FALSE(dash->isInvoking("AppearingWindow")) << "the step past 5 stops the fog";
  EXPECT_NEAR(fogAlpha(), 0.5f, 1e-4f);

  dash->ACBtn();
  // Going from 5.1 to -0.1 takes 52 steps, or 10.4 s, so 10.6 s is enough for the fog to be
  // hidden.
  run(10.6f);  // the clearing steps of 0.2 s, down past zero
  EXPECT_FALSE(shown(dash->FogWindow));
  EXPECT_NEAR(dash->opacityCount, -0.1f, 1e-4f);
  EXPECT_NEAR(fogAlpha(), 0.0f, 1e-5f);

  dash->ACBtn();
  run(0.3f);
  EXPECT_NEAR(dash->opacityCount, 0.0f, 1e-5f) << "the next fog starts from the remainder";
  EXPECT_TRUE(shown(dash->FogWindow));
}

// Both sources are checked on each press: the music starts while the traffic keeps playing at
// volume 0.3, and the second press stops the music and puts the traffic back to 1.0.
TEST_F(Dashboard, MusicDucksTheTrafficAndSwitchingItOffRestoresIt) {
  ASSERT_TRUE(sounds->TrafficSource->isPlaying());
  dash->MusicController();
  EXPECT_TRUE(sounds->BgSource->isPlaying());
  EXPECT_FLOAT_EQ(sounds->TrafficSource->volume, 0.3f);
  EXPECT_TRUE(log.contains("nationalsoundOn"));
  EXPECT_TRUE(shown(dash->MusicBtnImage2) && !shown(dash->MusicBtnImage1));
  dash->MusicController();
  EXPECT_FALSE(sounds->BgSource->isPlaying());
  EXPECT_FLOAT_EQ(sounds->TrafficSource->volume, 1.0f);
  EXPECT_TRUE(log.contains("nationalsoundOff"));
  EXPECT_TRUE(shown(dash->MusicBtnImage1) && !shown(dash->MusicBtnImage2));
}

// Both sides use the one indicatorSource. Changing from left to right must clear the left flag,
// pictures and lamp while the tick goes on; only switching off the last side silences it.
TEST_F(Dashboard, IndicatorsAreExclusiveAndShareOneTick) {
  dash->LeftIndicatorFun();
  EXPECT_TRUE(dash->isLInd);
  EXPECT_TRUE(shown(dash->LeftIndicator) && shown(dash->LeftIndicatorLight) && bikeLeft->activeSelf());
  EXPECT_TRUE(sounds->indicatorSource->isPlaying());

  dash->RightIndicatorFun();
  EXPECT_TRUE(dash->isRInd);
  EXPECT_FALSE(dash->isLInd);
  EXPECT_FALSE(shown(dash->LeftIndicator) || shown(dash->LeftIndicatorLight) || bikeLeft->activeSelf());
  EXPECT_TRUE(shown(dash->RightIndicator) && shown(dash->RightIndicatorLight) && bikeRight->activeSelf());
  EXPECT_TRUE(sounds->indicatorSource->isPlaying());

  dash->RightIndicatorFun();
  EXPECT_FALSE(dash->isRInd || bikeRight->activeSelf() || shown(dash->RightIndicator));
  EXPECT_FALSE(sounds->indicatorSource->isPlaying());

  // Not reachable through the switches: turning one side off while the other is on keeps the tick.
  dash->LeftIndicatorFun();
  // Sets the flag by hand to get both sides on at once, since RightIndicatorFun would have cleared
  // the left one.
  dash->isRInd = true;
  dash->LeftIndicatorFun();
  EXPECT_TRUE(sounds->indicatorSource->isPlaying());
}

// The left indicator is on first, to show that the hazards take over from it. The flags isLInd and
// isRInd stand for the single switches, so they are false here even though both sides are lit.
TEST_F(Dashboard, HazardLightsBlinkBothSidesAndLockTheIndicatorSwitches) {
  dash->LeftIndicatorFun();
  dash->ParkingLights();
  EXPECT_TRUE(dash->isParkingLightsOn);
  EXPECT_FALSE(dash->isLInd || dash->isRInd);
  EXPECT_TRUE(shown(dash->ParkingBtnImg2) && !shown(dash->ParkingBtnImg1));
  EXPECT_TRUE(bikeLeft->activeSelf() && bikeRight->activeSelf());
  EXPECT_TRUE(shown(dash->LeftIndicator) && shown(dash->RightIndicator) && shown(dash->LeftIndicatorLight) &&
              shown(dash->RightIndicatorLight));
  EXPECT_TRUE(sounds->indicatorSource->isPlaying());

  // Goes through the buttons and not the operations, because the lock is checked on the switches
  // as the rider presses them.
  dash->LeftIndicatorBtn->press();
  dash->RightIndicatorBtn->press();
  EXPECT_FALSE(dash->isLInd || dash->isRInd) << "locked while the hazards run";

  dash->ParkingLights();
  EXPECT_FALSE(dash->isParkingLightsOn);
  EXPECT_TRUE(shown(dash->ParkingBtnImg1) && !shown(dash->ParkingBtnImg2));
  EXPECT_FALSE(bikeLeft->activeSelf() || bikeRight->activeSelf() || shown(dash->LeftIndicator));
  EXPECT_FALSE(sounds->indicatorSource->isPlaying());
  dash->LeftIndicatorBtn->press();
  EXPECT_TRUE(dash->isLInd) << "free again";
}

// One switch drives the inner light, the bicycle's lamp, the Off and On pictures and the siren.
// The clip lasts 0.5 s, so without looping it would have ended long before the check after 2 s.
TEST_F(Dashboard, HeadLightsRunTheSirenInALoopUntilSwitchedOff) {
  dash->HeadLightsFun();
  EXPECT_TRUE(dash->isHeadLight);
  EXPECT_TRUE(shown(dash->InnerLight) && bikeHead->activeSelf());
  EXPECT_FALSE(dash->HeadLBtn->transform().child(0)->object().activeSelf());
  EXPECT_TRUE(dash->HeadLBtn->transform().child(1)->object().activeSelf());
  EXPECT_TRUE(sounds->HornSource->loop);
  run(2.0f);  // four times the clip
  EXPECT_TRUE(sounds->HornSource->isPlaying());

  dash->HeadLightsFun();
  EXPECT_FALSE(dash->isHeadLight || shown(dash->InnerLight) || bikeHead->activeSelf());
  EXPECT_TRUE(dash->HeadLBtn->transform().child(0)->object().activeSelf());
  EXPECT_FALSE(sounds->HornSource->isPlaying());
}

// Switching off stops the wiper sound at once but lets the animation run out, so sound and
// movement end at different times.
TEST_F(Dashboard, WipersLoopWhileOnAndFinishTheirSweepWhenOff) {
  auto& w1 = *dash->Wiper1->getComponent<engine::Animation>();
  auto& w2 = *dash->Wiper2->getComponent<engine::Animation>();
  dash->WiperBtn();
  EXPECT_TRUE(w1.isPlaying("WiperAnimation") && w2.isPlaying("WiperAnimation"));
  EXPECT_EQ(w1.state("WiperAnimation")->effectiveWrap(), engine::WrapMode::Loop);
  EXPECT_TRUE(sounds->wiperSource->isPlaying());
  run(2.0f);  // past the end of one sweep: still going
  EXPECT_TRUE(w1.isPlaying("WiperAnimation"));

  dash->WiperBtn();
  EXPECT_FALSE(dash->isWiperEnable);
  EXPECT_FALSE(sounds->wiperSource->isPlaying());
  EXPECT_TRUE(w2.isPlaying("WiperAnimation")) << "the sweep under way goes on";
  // After 2.0 s of looping a 1.6 s clip, the second sweep is 0.4 s in and has 1.2 s left, so 1.6 s
  // is enough for it to finish.
  run(1.6f);
  EXPECT_FALSE(w1.isPlaying("WiperAnimation") || w2.isPlaying("WiperAnimation"));
}

// A dashboard with nothing set up (no ride, no sound handler, no pictures) still takes every
// switch and runs its fog steps.
TEST(DashboardAlone, EverySwitchWorksWithNothingConfigured) {
  engine::Engine e;
  engine::LogCapture log;
  // Class-wide state outlives a single engine, so without this reset the result could depend on
  // which tests ran earlier in the same process.
  engine::ClassWideState::resetAll();  // no sound handler left from an earlier ride
  auto* dash = e.world().createObject("DashBoard").addComponent<DashBoardController>();
  e.frame(0.02f);
  // The order matters for the flags checked below: the hazards come after both indicators and stay
  // on. Each operation is called once, so the on/off switches end up on.
  for (const char* op : {"ACBtn", "WiperBtn", "MusicController", "LeftIndicatorFun", "RightIndicatorFun",
                         "ParkingLights", "HeadLightsFun"})
    EXPECT_TRUE(dash->call(op)) << op;
  // Five seconds at 0.3 s a step is about 16 fog steps, which brings the counter to around 1.6,
  // well past the 1.0 checked below.
  for (int i = 0; i < 50; ++i) e.frame(0.1f);
  EXPECT_TRUE(dash->isAcOn && dash->isWiperEnable && dash->isMusicOn && dash->isParkingLightsOn &&
              dash->isHeadLight);
  EXPECT_GT(dash->opacityCount, 1.0f);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

}  // namespace
