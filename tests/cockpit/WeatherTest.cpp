// The ride's weather on a running headless ride: the stored choice, lightning's rhythm, tunnels,
// the turning sky and the black-out blink.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cockpit/BlackOutFade.h"
#include "cockpit/BlackOutHandler.h"
#include "cockpit/EffectController.h"
#include "cockpit/EffectStopStart.h"
#include "cockpit/SkyboxRotation.h"
#include "core/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "ride/BIKECamera.h"
#include "tests/ride/RideFixture.h"

namespace {

using cockpit::EffectController;
using engine::Material;
using engine::Object;

// Runs rides with no window and checks what the weather does to the sky, the haze, the effect
// objects and the sun. startRide stores the choice, begins the ride, which builds the scene
// through configure, and notes the start time; tests then step by frames or seconds and inspect
// the objects the fixture points to. Skies are compared by pointer, so a material with the right
// name from another fixture would not match. Table tests construct a new fixture per case, which
// keeps one ride's state out of the next.
std::shared_ptr<Material> sky(const char* name) {
  auto m = std::make_shared<Material>(engine::Color::white(), engine::Shading::Sky);
  m->name = name;
  return m;
}

// Records when each lightning flash is called, whichever cycle it belongs to.
class CountedEffects : public EffectController {
 public:
  std::vector<float> flashes;  // game seconds
  // Notes the time and then forwards, so the sun still flashes as usual. The time is the game
  // clock's, so tests subtract startedAt to get seconds into the ride.
  void countedThunder() {
    flashes.push_back(time().time);
    thunder();
  }
  // The counting method takes the name "thunder", so calls made by that name reach it. A direct
  // call to thunder() would flash without being recorded.
  static void reflect(engine::Reflector<CountedEffects>& r) {
    r.operation("Lightning", &EffectController::Lightning)
        .operation("thunder", &CountedEffects::countedThunder)
        .operation("thunderEnd", &EffectController::thunderEnd);
  }
};

// A ride in an environment with its own haze and sky, a sun, the follow camera with rain and
// snow, and a bicycle whose first child holds the inner rain and snow.
class Weather : public ride::test::RideFixture {
 public:
  // Table cases run each on a fresh ride of their own.
  using ride::test::RideFixture::frames;
  using ride::test::RideFixture::seconds;
  engine::RenderSettings* look = nullptr;
  engine::Light* sun = nullptr;
  std::shared_ptr<Material> ownSky = sky("Own"), sunny = sky("Sunny"), fog = sky("Fog"), rain = sky("Rain"),
                            snow = sky("Snow");
  EffectController* effects = nullptr;
  Object* cameraRain = nullptr;
  Object* cameraSnow = nullptr;
  float startedAt = 0.0f;
  // Must be set before startRide, because configure reads it when it picks the component type.
  bool counted = false;

  Weather() { e.addSystem(std::make_unique<engine::RenderSystem>(e, nullptr)); }

  // Without an option nothing is written, which lets a test see the default for an absent key. The
  // value must be stored before begin, since the weather acts on it as the ride starts.
  void startRide(std::optional<int> option) {
    if (option) store.setInt(core::StoreKeys::SelectedOptionNum, *option);
    begin();
    startedAt = e.time().time;
  }

  void configure(ride::GamePlayController& controller) override {
    Object& env = e.world().createObject("City");
    look = env.addComponent<engine::RenderSettings>();
    look->fog = true;
    // A density the weather does not use itself: fog replaces it with 0.015 and rain with 0.005,
    // so finding 0.003 afterwards shows that it was left alone.
    look->fogDensity = 0.003f;
    look->skybox = ownSky;
    sun = e.world().createObject("Sun", &env.transform()).addComponent<engine::Light>();

    Object& bike = bicycleTemplate();
    Object& view = e.world().createObject("HandlebarView", &bike.transform());
    // The order of these children matters: innerEffect reaches rain as child 0 and snow as child
    // 1.
    e.world().createObject("InnerRain", &view.transform());
    e.world().createObject("InnerSnow", &view.transform());
    e.world().createObject("HandlebarCamera", &view.transform());
    // The view is hidden, so the inner effects are not really showing. Tests therefore read
    // activeSelf, which is each object's own switch whatever its parent does.
    view.setActive(false);
    controller.playerBIKEs = {bike.ref()};

    Object& camera = e.world().createObject("MainCamera");
    camera.addComponent<engine::Camera>();
    auto* follow = camera.addComponent<ride::BIKECamera>();
    follow->OffectTypes = {{0, 3, -7}};
    follow->camRotations = {{10, 0, 0}};
    controller.bikeCameraScript = follow;
    cameraRain = &e.world().createObject("MainCameraRain", &camera.transform());
    cameraSnow = &e.world().createObject("MainCameraSnow", &camera.transform());

    // After the ride, as in the scene: the bicycle exists when the weather starts.
    Object& weather = e.world().createObject("Weather", &env.transform());
    effects = counted ? weather.addComponent<CountedEffects>() : weather.addComponent<EffectController>();
    effects->gamePlayControll = &controller;
    effects->MainCameraRain = *cameraRain;
    effects->MainCameraSnow = *cameraSnow;
    effects->sunnyMat = sunny;
    effects->fogyMat = fog;
    effects->rainyMat = rain;
    effects->snowyMat = snow;
    effects->light = sun->object();
  }

  // Goes through the ride's playerObj and not the template made in configure, so it sees the
  // bicycle that is actually ridden. It needs a started ride and a view that still has its
  // children.
  Object& innerEffect(std::size_t i) { return ride->playerObj->transform().firstChild()->child(i)->object(); }
  struct Shown {
    bool cameraRain, cameraSnow, innerRain, innerSnow;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  Shown shown() {
    return {cameraRain->activeSelf(), cameraSnow->activeSelf(), innerEffect(0).activeSelf(),
            innerEffect(1).activeSelf()};
  }

  // A volume across a side lane at `z`, and a body tagged `tag` that rides through it at 10 m/s.
  void volume(float z, bool isEffectStop) {
    // The box is 1 m deep and so is the rider's. With z at 5 they touch when the rider's centre is
    // at 4, after 0.4 s, and part at 6, after 0.6 s.
    Object& gate = e.world().createObject("Gate");
    gate.transform().setPosition({50, 0, z});
    auto* box = gate.addComponent<engine::BoxCollider>();
    box->setIsTrigger(true);
    box->setSize({4, 4, 1});
    auto* s = gate.addComponent<cockpit::EffectStopStart>();
    s->effectControll = effects;
    // Mind the direction: a volume with false switches the effects off and one with true brings
    // them back. The tests put false at the tunnel's mouth and true at its far end.
    s->isEffectStop = isEffectStop;
  }
  void rider(const std::string& tag) {
    Object& r = e.world().createObject("Rider");
    r.setTag(tag);
    r.transform().setPosition({50, 0, 0});
    auto* body = r.addComponent<engine::RigidBody>();
    // Without gravity the body keeps its height, so after t seconds it is simply at z = 10 t.
    body->setUseGravity(false);
    r.addComponent<engine::BoxCollider>()->setSize({1, 1, 1});
    body->setVelocity({0, 0, 10});
  }
};

TEST_F(Weather, TheStoredChoiceSetsSkyFogAndEffects) {
  const struct {
    const char* name;
    std::optional<int> option;
    // A pointer to member, because every case has its own fixture with its own materials. It is
    // applied to that fixture, as w.*c.sky.
    std::shared_ptr<Material> Weather::*sky;
    // The environment starts with fog on, so false means the weather turned it off. That happens
    // for an unknown option too, which otherwise keeps the environment's own sky.
    bool fogOn;
    float density;
    Shown effects;
    const char* logged;
  } cases[] = {
      {"absent", std::nullopt, &Weather::sunny, false, 0.003f, {false, false, false, false}, "son0"},
      {"sunny", 0, &Weather::sunny, false, 0.003f, {false, false, false, false}, "son0"},
      {"fog", 1, &Weather::fog, true, 0.015f, {false, false, false, false}, "son1"},
      {"rain", 2, &Weather::rain, true, 0.005f, {true, false, true, false}, "son2"},
      {"snow", 3, &Weather::snow, false, 0.003f, {false, true, false, true}, "son3"},
      {"unknown", 7, &Weather::ownSky, false, 0.003f, {false, false, false, false}, "son7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is abstract until TestBody exists, so an empty one allows it to be a local
    // variable. Its constructor and destructor bracket the case; googletest does not call SetUp or
    // TearDown on it.
    struct One : Weather {
      void TestBody() override {}
    } w;
    // Opened before the ride starts, because the line with the chosen number is logged during the
    // start.
    engine::LogCapture log;
    w.startRide(c.option);
    EXPECT_TRUE(log.contains(c.logged));
    EXPECT_EQ(w.look->skybox, w.*c.sky);
    EXPECT_EQ(w.look->fog, c.fogOn);
    EXPECT_FLOAT_EQ(w.look->fogDensity, c.density);
    EXPECT_EQ(w.shown(), c.effects);
    EXPECT_EQ(w.effects->isInvoking("Lightning"), c.option == 2) << "lightning comes with rain only";
  }
}

TEST_F(Weather, RainFlashesFirstAfterFiveSecondsThenEverySeven) {
  startRide(2);
  std::vector<float> rises;
  std::vector<float> falls;
  float last = sun->intensity;
  // Long enough for the cycles at 5, 12, 19 and 26 s, and it stops before the next one at 33 s, so
  // the sun is back at rest for the last check.
  while (e.time().time - startedAt < 31.0f) {
    frames(1);
    // A flash is seen as a change of intensity between two frames: up goes to rises, down to
    // falls, so the same index in both lists belongs to one flash.
    if (sun->intensity != last) (sun->intensity > last ? rises : falls).push_back(e.time().time - startedAt);
    last = sun->intensity;
  }
  ASSERT_FALSE(rises.empty());
  EXPECT_NEAR(rises.front(), 5.0f, 0.03f);
  for (float cycle : {5.0f, 12.0f, 19.0f, 26.0f}) {
    int at = 0;
    for (float t : rises) at += std::fabs(t - cycle) < 0.03f;
    EXPECT_EQ(at, 1) << "a flash at " << cycle << " s";
  }
  // Every other flash follows one 0.45 s earlier, and each lasts 0.15 s at intensity 2.
  for (std::size_t i = 0; i < rises.size(); ++i) {
    const float t = rises[i];
    // remainder measures to the nearest multiple, so slightly early counts as well as slightly
    // late: 11.99 s gives -0.01, where fmod would give 6.99.
    const bool onCycle = std::fabs(std::remainder(t - 5.0f, 7.0f)) < 0.03f;
    const bool repeat = i > 0 && std::fabs(t - rises[i - 1] - 0.45f) < 0.03f;
    EXPECT_TRUE(onCycle || repeat) << t;
    // A last flash without an end would leave falls one short, so this stops the test before the
    // index runs past it.
    ASSERT_LT(i, falls.size());
    EXPECT_NEAR(falls[i] - t, 0.15f, 0.03f);
  }
  EXPECT_FLOAT_EQ(sun->intensity, 1.0f);
}

TEST_F(Weather, EachTunnelLeftInRainAddsALightningCycle) {
  counted = true;
  startRide(2);
  // Valid only because counted was set before the ride began.
  auto* spy = static_cast<CountedEffects*>(effects);
  // Two tunnels, left 1.0 s and 2.2 s into the ride: three cycles with their own beat.
  const float exits[] = {1.0f, 2.2f};
  for (float exit : exits) {
    // Advances by what is left until the exit time, so frame rounding from earlier steps does not
    // add up.
    seconds(exit - (e.time().time - startedAt));
    effects->TunnelEffectStop();
    EXPECT_EQ(shown(), (Shown{false, false, false, false}));
    effects->TunnelEffectStart();
    EXPECT_EQ(shown(), (Shown{true, false, true, false}));
  }
  seconds(40.0f - (e.time().time - startedAt));
  // Flashes that do not follow another by 0.45 s begin a beat: three per 7 s once all run.
  std::vector<float> beats;
  // Calls are counted here instead of changes in intensity, since flashes of different cycles can
  // overlap and would merge into one. Each flash is compared with all earlier ones, because
  // another cycle's flash may lie between it and the one it repeats.
  for (std::size_t i = 0; i < spy->flashes.size(); ++i) {
    const float t = spy->flashes[i] - startedAt;
    bool repeat = false;
    for (std::size_t j = 0; j < i; ++j)
      repeat |= std::fabs(t - (spy->flashes[j] - startedAt) - 0.45f) < 0.03f;
    if (!repeat) beats.push_back(t);
  }
  for (float from : {8.0f, 15.0f, 22.0f, 29.0f}) {
    int inWindow = 0;
    // The window is as long as the period and open at its end, so each running cycle puts exactly
    // one beat in it and a beat on the border is not counted twice.
    for (float t : beats) inWindow += t >= from && t < from + 7.0f;
    EXPECT_EQ(inWindow, 3) << "beats from " << from << " s: " << ::testing::PrintToString(beats);
  }
}

TEST_F(Weather, TunnelsChangeNothingVisibleInFog) {
  startRide(1);
  volume(5, false);
  volume(10, true);
  const Shown before = shown();
  rider("Player");
  engine::LogCapture log;
  // At 10 m/s the rider ends at z = 15, well past the second volume.
  seconds(1.5f);
  EXPECT_TRUE(log.contains("stop....... ")) << "the rider went through both volumes";
  EXPECT_EQ(shown(), before);
  EXPECT_EQ(look->skybox, fog);
  EXPECT_TRUE(look->fog);
  EXPECT_FLOAT_EQ(look->fogDensity, 0.015f);
  // Leaving a tunnel in rain starts another lightning cycle; in fog it must not.
  EXPECT_FALSE(effects->isInvoking("Lightning"));
  EXPECT_FALSE(effects->isInvoking("thunder"));
}

TEST_F(Weather, AnyTagContainingPlayerSwitchesTheTunnelVolumes) {
  const struct {
    const char* tag;
    // The match is on part of the tag and minds upper and lower case, so "player" does not count.
    bool switches;
  } cases[] = {
      {"Player", true}, {"PlayerBike", true}, {"myPlayer2", true}, {"player", false}, {"trafficCar", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    struct One : Weather {
      void TestBody() override {}
    } w;
    w.startRide(3);
    w.volume(5, false);
    w.volume(10, true);
    engine::LogCapture log;
    w.rider(c.tag);
    // The rider is at z = 7.5: clear of the first volume since 0.6 s, and not touching the second
    // until 0.9 s.
    w.seconds(0.75f);  // between the two volumes
    EXPECT_TRUE(log.contains(std::string("tag ") + c.tag));
    EXPECT_EQ(log.contains("stop....... "), c.switches);
    EXPECT_EQ(w.cameraSnow->activeSelf(), !c.switches);
    EXPECT_EQ(w.innerEffect(1).activeSelf(), !c.switches);
    w.seconds(0.75f);  // out of the tunnel
    EXPECT_TRUE(w.cameraSnow->activeSelf());
    EXPECT_TRUE(w.innerEffect(1).activeSelf());
    // Leaving the tunnel restores the chosen effect only, so a snow ride must not gain rain.
    EXPECT_FALSE(w.cameraRain->activeSelf());
  }
}

TEST_F(Weather, MissingInnerEffectsAndLightAreSkipped) {
  startRide(2);
  // The bicycle's view with no children, then no bicycle at all, then no light.
  Object& view = ride->playerObj->transform().firstChild()->object();
  while (view.transform().childCount() > 0) view.transform().child(0)->setParent(nullptr);
  effects->TunnelEffectStop();
  effects->TunnelEffectStart();
  // The lookup found no child, so the reference stays empty and both calls had to pass over it.
  EXPECT_FALSE(effects->InnerCameraRain);
  ride->bikeCameraScript->targetTrans = nullptr;
  effects->TunnelEffectStop();
  effects->light = nullptr;
  // Runs past the first flash at 5 s, so the lightning comes due while there is no light to
  // brighten.
  seconds(6.0f);
  EXPECT_FALSE(cameraRain->activeSelf());
}

TEST_F(Weather, TheSkyTurnsFromItsOwnRotationAndFollowsANewSky) {
  startRide(0);
  // Set before the turning component is added, so that it has a rotation other than zero to start
  // from.
  sunny->setFloat(Material::kRotation, 30.0f);
  auto* turn = e.world().createObject("Sky").addComponent<cockpit::SkyboxRotation>();
  turn->RotationSpeed = 10.0f;
  frames(1);
  const float from = turn->StartingRotation;
  EXPECT_NEAR(from, 30.0f, 0.5f);
  seconds(2.0f);
  // Ten degrees a second for two seconds adds 20 to the angle read after the first frame.
  EXPECT_NEAR(sunny->getFloat(Material::kRotation), from + 20.0f, 0.5f);
  look->skybox = snow;
  frames(1);
  EXPECT_NEAR(snow->getFloat(Material::kRotation), turn->StartingRotation, 1e-4f);
  look->skybox = nullptr;
  frames(1);  // no sky: nothing to turn
}

TEST_F(Weather, TheBlackOutFadesAndHidesItselfAfterEachShow) {
  startRide(0);
  Object& cover = e.world().createObject("BlackOut");
  auto* image = cover.addComponent<engine::Image>();
  image->color = engine::Color::black();
  cover.addComponent<cockpit::BlackOutHandler>();
  cover.addComponent<cockpit::BlackOutFade>()->fadeSeconds = 0.4f;
  cover.setActive(false);

  cover.setActive(true);
  // No frame has run since the object was shown, so the full black has to be set by the activation
  // itself.
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
  seconds(0.2f);
  EXPECT_TRUE(cover.activeSelf());
  EXPECT_NEAR(image->color.a, 0.5f, 0.1f);
  // Shown again half way: it goes black and gets the whole fade again.
  cover.setActive(false);
  cover.setActive(true);
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
  // Had the fade gone on from before, 0.2 + 0.3 s would exceed the 0.4 s and the cover would be
  // gone. Still being shown proves that the time began anew.
  seconds(0.3f);
  EXPECT_TRUE(cover.activeSelf());
  seconds(0.2f);
  EXPECT_FALSE(cover.activeSelf());
  // Only alpha fades; the colour itself stays black.
  EXPECT_FLOAT_EQ(image->color.r, 0.0f);
}

}  // namespace
