// The dashboard of the handlebar view: a clear wind shield on the bars with its fog, two
// wipers and the air vents' flow, and below it a console with the seven switches, the two
// indicator lamps round the hazard switch and two fan-shaped speed gauges at its ends. It goes
// under the HUD's riding group, so it leaves with the rest of the ride's read-outs when the
// end-of-ride screen opens, and it is hidden until the follow camera enters the handlebar view.
//
// Placed from the screen's bottom centre, in canvas units (1280 × 720): the console lies just
// above the bicycle's own gauges and clear of the HUD's side buttons, which stand closer in on
// phones wider than 16:9 (down to 20:9).

#include <string>

#include "cockpit/DashBoardController.h"
#include "cockpit/DashBoardKeys.h"
#include "content/GameArt.h"
#include "content/scenes/DashboardArt.h"
#include "content/scenes/GameplayParts.h"
#include "content/scenes/UiKit.h"
#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "ride/BIKECamera.h"
#include "ride/GamePlayController.h"

namespace content {
namespace {

using dash::TexturePtr;
using engine::Color;
using engine::Vec2;

constexpr Vec2 kConsoleSize{810, 84};
constexpr float kConsoleY = 262;  // the console's centre above the screen's bottom
constexpr Vec2 kShieldSize{680, 250};
constexpr float kShieldY = kConsoleY + kConsoleSize.y * 0.5f + kShieldSize.y * 0.5f;
constexpr float kSwitchSize = 60;
constexpr float kSwitchStep = 70;    // between switch centres
constexpr float kGaugeX = 362;       // the gauges' centres, either side
constexpr float kGaugeHalfArc = 25;  // degrees: the needle turns one degree per speed unit, 0..50
constexpr float kWiperRest = 84;     // degrees: the blades lie along the console, pointing left
constexpr float kWiperLength = 230;

const Color kConsoleFill = Color::bytes(26, 30, 40, 238);
const Color kConsoleRim = Color::bytes(92, 104, 126);
const Color kSwitchOff = Color::bytes(52, 60, 78);
const Color kSymbolOff = Color::bytes(200, 208, 222);
const Color kSymbolOn = Color::bytes(24, 28, 36);
const Color kAmber = Color::bytes(255, 176, 40);
const Color kLampGreen = Color::bytes(90, 235, 120);

// An element centred at `centre` from its parent's anchor point.
engine::Object& at(engine::World& world, const std::string& name, engine::Transform& parent, Vec2 anchor,
                   Vec2 centre, Vec2 size) {
  engine::Object& o = ui::element(world, name, parent, anchor, centre, size);
  o.getComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
  return o;
}

engine::Image& picture(engine::Object& o, const TexturePtr& sprite, Color tint = Color::white()) {
  engine::Image& image = ui::panel(o, tint);
  image.sprite = sprite;
  image.raycastTarget = false;
  return image;
}

engine::Object& decoration(engine::World& world, const std::string& name, engine::Transform& parent,
                           Vec2 centre, Vec2 size, const TexturePtr& sprite, Color tint = Color::white()) {
  engine::Object& o = at(world, name, parent, {0.5f, 0.5f}, centre, size);
  picture(o, sprite, tint);
  return o;
}

Color lighter(Color c) { return {0.45f + c.r * 0.55f, 0.45f + c.g * 0.55f, 0.45f + c.b * 0.55f, 1.0f}; }

TexturePtr face(ArtKit& kit, Color fill) {
  return dash::roundedPanel(kit, 128, 128, 24, fill, lighter(fill), 5);
}

// A symbol: a glyph of the interface font, or a drawn picture when there is no fitting glyph.
void symbol(engine::World& world, engine::Transform& parent, const std::string& glyph,
            const TexturePtr& drawn, Color color) {
  engine::Object& o = at(world, "Symbol", parent, {0.5f, 0.5f}, {0, 0}, {kSwitchSize, kSwitchSize});
  if (drawn) {
    o.getComponent<engine::RectTransform>()->sizeDelta = {40, 40};
    picture(o, drawn, color);
  } else {
    ui::label(o, glyph, 32, color);
  }
}

// The lit and unlit faces of a two-state switch, each with its symbol.
engine::Object& switchPicture(engine::World& world, ArtKit& kit, engine::Transform& parent, const char* name,
                              Color fill, Color symbolColor, const std::string& glyph,
                              const TexturePtr& drawn) {
  engine::Object& p = at(world, name, parent, {0.5f, 0.5f}, {0, 0}, {kSwitchSize, kSwitchSize});
  picture(p, face(kit, fill));
  symbol(world, p.transform(), glyph, drawn, symbolColor);
  return p;
}

struct Switch {
  engine::Object* object = nullptr;
  engine::Button* button = nullptr;
};

// A switch on the console bound to one of the dashboard's operations. A switch without
// pictures of its own wears the unlit face.
Switch makeSwitch(engine::World& world, ArtKit& kit, engine::Transform& console, const char* name, float x,
                  engine::Object& dashboard, const char* operation, bool ownPictures) {
  engine::Object& s = at(world, name, console, {0.5f, 0.5f}, {x, 0}, {kSwitchSize, kSwitchSize});
  engine::Image& hit = ui::panel(s, ownPictures ? Color::clear() : Color::white());
  if (!ownPictures) hit.sprite = face(kit, kSwitchOff);
  auto* button = s.addComponent<engine::Button>();
  button->onClick.bind(dashboard.ref(), operation);
  return {&s, button};
}

// The key that presses a switch on a keyboard, small in its corner on a dark tab, so it reads
// on lit faces too.
void keyHint(engine::World& world, ArtKit& kit, engine::Object& s, int key) {
  engine::Object& o = ui::element(world, "Key", s.transform(), {0.0f, 1.0f}, {3, -3}, {16, 16});
  picture(
      o, dash::roundedPanel(kit, 32, 32, 8, Color::bytes(14, 16, 22, 200), Color::bytes(14, 16, 22, 200), 0));
  ui::label(ui::element(world, "Digit", o.transform(), {0.5f, 0.5f}, {0, 0}, {16, 16}), std::to_string(key),
            11, Color::bytes(176, 186, 206));
}

// On for half of each second, in time with the indicator's tick.
void blink(engine::Object& o) {
  auto* anim = o.addComponent<engine::Animation>();
  engine::AnimationClip clip{.name = "Blink", .wrapMode = engine::WrapMode::Loop, .length = 1.0f};
  clip.add("", engine::AnimatedChannel::ColorA,
           engine::AnimationCurve::linear(
               {{0.0f, 1.0f}, {0.48f, 1.0f}, {0.52f, 0.12f}, {0.96f, 0.12f}, {1.0f, 1.0f}}));
  anim->addClip(std::move(clip));
}

// A value rising from `from` to `to` over `period` seconds, `phase` (0..1) of a period ahead.
engine::AnimationCurve phasedRamp(float phase, float from, float to, float period) {
  const float jump = period * (1.0f - phase);
  const float startValue = from + (to - from) * phase;
  return engine::AnimationCurve::linear(
      {{0.0f, startValue}, {jump, to}, {jump + 0.001f, from}, {period, startValue}});
}

engine::Object& airVents(engine::World& world, ArtKit& kit, engine::Transform& root) {
  engine::Object& net = at(world, "ACNet", root, {0.5f, 0.0f}, {0, kShieldY}, kShieldSize);
  auto* anim = net.addComponent<engine::Animation>();
  engine::AnimationClip flow{.name = "ACNetFlow", .wrapMode = engine::WrapMode::Loop, .length = 1.2f};
  const TexturePtr streak =
      dash::roundedPanel(kit, 20, 92, 10, Color::bytes(180, 232, 255), Color::bytes(180, 232, 255), 0);
  for (int side = 0; side < 2; ++side) {
    const std::string vent = side == 0 ? "VentLeft" : "VentRight";
    const float x = (side == 0 ? -1.0f : 1.0f) * 270.0f;
    engine::Object& v = at(world, vent, net.transform(), {0.5f, 0.0f}, {x, 30}, {60, 60});
    for (int i = 0; i < 3; ++i) {
      const std::string name = "Streak" + std::to_string(i);
      decoration(world, name, v.transform(), {-16.0f + 16.0f * static_cast<float>(i), 0}, {8, 40}, streak);
      const float phase = static_cast<float>((i + side) % 3) / 3.0f;
      flow.add(vent + "/" + name, engine::AnimatedChannel::PositionY, phasedRamp(phase, -10.0f, 70.0f, 1.2f));
      flow.add(vent + "/" + name, engine::AnimatedChannel::ColorA, phasedRamp(phase, 0.8f, 0.0f, 1.2f));
    }
  }
  anim->addClip(std::move(flow));
  return net;
}

engine::Object& wiper(engine::World& world, ArtKit& kit, engine::Transform& root, const char* name, float x) {
  engine::Object& w =
      at(world, name, root, {0.5f, 0.0f}, {x, kConsoleY + kConsoleSize.y * 0.5f + 2}, {16, 16});
  w.transform().setLocalEulerAngles({0, 0, kWiperRest});
  engine::Object& arm = ui::element(world, "Arm", w.transform(), {0.5f, 0.5f}, {0, 0}, {7, kWiperLength});
  arm.getComponent<engine::RectTransform>()->pivot = {0.5f, 0.0f};
  picture(arm, nullptr, Color::bytes(34, 38, 46));
  engine::Object& blade =
      ui::element(world, "Blade", arm.transform(), {0.5f, 1.0f}, {-4, -4}, {6, kWiperLength * 0.72f});
  blade.getComponent<engine::RectTransform>()->pivot = {0.5f, 1.0f};
  picture(blade, nullptr, Color::bytes(14, 14, 18));
  picture(at(world, "Cap", w.transform(), {0.5f, 0.5f}, {0, 0}, {18, 18}),
          dash::roundedPanel(kit, 36, 36, 18, Color::bytes(40, 44, 52), Color::bytes(110, 118, 134), 4));

  auto* anim = w.addComponent<engine::Animation>();
  anim->playAutomatically = false;
  // Out across the shield and back in 1.6 s, as long as one pass of the wiper's sound.
  engine::AnimationClip sweep{.name = cockpit::DashBoardController::kWiperClip,
                              .wrapMode = engine::WrapMode::Once};
  sweep.add("", engine::AnimatedChannel::RotationZ,
            engine::AnimationCurve::smooth({{0.0f, kWiperRest}, {0.8f, -6.0f}, {1.6f, kWiperRest}}));
  anim->addClip(std::move(sweep));
  return w;
}

struct Gauge {
  engine::Object* body = nullptr;
  engine::Object* needle = nullptr;
};

// A fan-shaped gauge whose needle pivots at its bottom; zero lies `kGaugeHalfArc` to the left.
Gauge gauge(engine::World& world, ArtKit& kit, engine::Transform& console, const char* name,
            const char* needleName, float x, const TexturePtr& scale) {
  engine::Object& g =
      decoration(world, name, console, {x, 8}, {80, 100},
                 dash::roundedPanel(kit, 160, 200, 26, Color::bytes(12, 14, 20), kConsoleRim, 5));
  const Vec2 pivot{0, -12};
  engine::Object& fan = ui::element(world, "Scale", g.transform(), {0.5f, 0.5f}, pivot, {62, 62});
  fan.getComponent<engine::RectTransform>()->pivot = {0.5f, 0.0f};
  picture(fan, scale);
  engine::Object& zero = at(world, "Zero", g.transform(), {0.5f, 0.5f}, pivot, {4, 4});
  zero.transform().setLocalEulerAngles({0, 0, kGaugeHalfArc});
  engine::Object& needle = at(world, needleName, zero.transform(), {0.5f, 0.5f}, {0, 0}, {4, 4});
  engine::Object& blade = ui::element(world, "Blade", needle.transform(), {0.5f, 0.5f}, {0, 0}, {4, 54});
  blade.getComponent<engine::RectTransform>()->pivot = {0.5f, 0.0f};
  picture(blade, nullptr, Color::bytes(255, 96, 60));
  decoration(
      world, "Hub", g.transform(), pivot, {14, 14},
      dash::roundedPanel(kit, 28, 28, 14, Color::bytes(230, 234, 240), Color::bytes(230, 234, 240), 0));
  return {&g, &needle};
}

engine::Object& lamp(engine::World& world, ArtKit& kit, engine::Transform& console, const char* name, float x,
                     bool left) {
  engine::Object& socket =
      decoration(world, std::string(name) + "Socket", console, {x, 0}, {50, 40},
                 dash::roundedPanel(kit, 100, 80, 16, Color::bytes(12, 14, 20), kConsoleRim, 4));
  const TexturePtr arrow = dash::arrowLamp(kit, 72, 48, Color::white(), left);
  decoration(world, "Unlit", socket.transform(), {0, 0}, {36, 24}, arrow, kLampGreen.withAlpha(0.16f));
  engine::Object& lit = decoration(world, name, socket.transform(), {0, 0}, {36, 24}, arrow, kLampGreen);
  blink(lit);
  return lit;
}

void windShield(engine::World& world, ArtKit& kit, engine::Transform& root) {
  engine::Object& shield = at(world, "WindShield", root, {0.5f, 0.0f}, {0, kShieldY}, kShieldSize);
  picture(shield, dash::roundedPanel(kit, 680, 250, 40, Color::bytes(170, 210, 240, 26),
                                     Color::bytes(225, 238, 252, 170), 3));
  // Two streaks of glare tell the eye there is glass.
  for (int i = 0; i < 2; ++i) {
    engine::Object& glare = at(world, "Glare", shield.transform(), {0.5f, 0.5f},
                               {190.0f + 34.0f * static_cast<float>(i), 30}, {i == 0 ? 12.0f : 5.0f, 150});
    glare.transform().setLocalEulerAngles({0, 0, -32});
    picture(glare, dash::roundedPanel(kit, 24, 300, 12, Color::bytes(255, 255, 255, 46),
                                      Color::bytes(255, 255, 255, 46), 0));
  }
}

}  // namespace

void buildRideDashboard(engine::World& world, GameArt& art, ride::GamePlayController& ride) {
  if (!ride.gameUi) {
    engine::Log::error("Dashboard: the ride has no interface group to put it in; there is no dashboard");
    return;
  }
  engine::Object& root = ui::fullScreen(world, "DashBoard", ride.gameUi->transform());
  auto* dashboard = root.addComponent<cockpit::DashBoardController>();
  dashboard->gPHandler = &ride;
  engine::Transform& r = root.transform();
  ArtKit& kit = art.kit;

  windShield(world, kit, r);
  // The lamp's warm light on the lower part of the glass and round the console.
  engine::Object& innerLight = at(world, "InnerLight", r, {0.5f, 0.0f}, {0, kConsoleY + 40}, {1000, 300});
  picture(innerLight, dash::softGlow(kit, 500, 150, Color::bytes(255, 196, 90, 210)));
  dashboard->InnerLight = innerLight;
  engine::Object& fog = at(world, "FogWindow", r, {0.5f, 0.0f}, {0, kShieldY}, kShieldSize);
  picture(fog,
          dash::roundedPanel(kit, 680, 250, 40, Color::bytes(236, 240, 244), Color::bytes(236, 240, 244), 0),
          Color::white().withAlpha(0.0f));
  dashboard->FogWindow = fog;
  dashboard->ACNet = airVents(world, kit, r);

  for (int side = 0; side < 2; ++side) {
    const bool left = side == 0;
    const float x = (left ? -1.0f : 1.0f) * (kShieldSize.x * 0.5f - 46.0f);
    engine::Object& glow = at(world, left ? "LeftIndicatorLight" : "RightIndicatorLight", r, {0.5f, 0.0f},
                              {x, kShieldY}, {92, kShieldSize.y});
    picture(glow, dash::edgeGlow(kit, 46, 125, kAmber.withAlpha(0.75f), left));
    blink(glow);
    (left ? dashboard->LeftIndicatorLight : dashboard->RightIndicatorLight) = glow;
  }

  dashboard->Wiper1 = wiper(world, kit, r, "Wiper1", -110);
  dashboard->Wiper2 = wiper(world, kit, r, "Wiper2", 230);

  engine::Object& console = at(world, "Console", r, {0.5f, 0.0f}, {0, kConsoleY}, kConsoleSize);
  picture(console, dash::roundedPanel(kit, 1620, 168, 36, kConsoleFill, kConsoleRim, 4));
  engine::Transform& c = console.transform();

  const TexturePtr scale = dash::fanScale(kit, 124, kGaugeHalfArc, 10.0f);
  const Gauge leftGauge = gauge(world, kit, c, "SpeedGauge", "rpm", -kGaugeX, scale);
  const Gauge rightGauge = gauge(world, kit, c, "SpeedGauge2", "rpm2", kGaugeX, scale);
  dashboard->rpm = leftGauge.needle;
  dashboard->rpm2 = rightGauge.needle;
  engine::Object& digits =
      at(world, "speedText", leftGauge.body->transform(), {0.5f, 0.5f}, {0, -32}, {70, 26});
  dashboard->speedText = &ui::label(digits, "00", 22, Color::white());
  ui::label(at(world, "Caption", rightGauge.body->transform(), {0.5f, 0.5f}, {0, -32}, {70, 26}), "RPM", 14,
            Color::bytes(150, 162, 186));

  const float s = kSwitchStep;
  const Color acOn = Color::bytes(80, 200, 255), musicOn = Color::bytes(196, 120, 255);
  const Color hazardOn = Color::bytes(240, 76, 60), lightOn = Color::bytes(255, 210, 80);

  Switch ac = makeSwitch(world, kit, c, "ACSwitch", -4 * s, root, "ACBtn", true);
  dashboard->ACBtn1 =
      switchPicture(world, kit, ac.object->transform(), "ACBtn1", kSwitchOff, kSymbolOff, "❄", nullptr);
  dashboard->ACBtn2 =
      switchPicture(world, kit, ac.object->transform(), "ACBtn2", acOn, kSymbolOn, "❄", nullptr);

  Switch wipe = makeSwitch(world, kit, c, "WiperSwitch", -3 * s, root, "WiperBtn", false);
  symbol(world, wipe.object->transform(), "", dash::wiperSymbol(kit, 80, Color::white()), kSymbolOff);

  Switch left = makeSwitch(world, kit, c, "LeftIndicatorBtn", -2 * s, root, "LeftIndicatorFun", false);
  symbol(world, left.object->transform(), "◀", nullptr, kSymbolOff);
  dashboard->LeftIndicatorBtn = left.button;
  dashboard->LeftIndicator = lamp(world, kit, c, "LeftIndicator", -s, true);

  Switch hazard = makeSwitch(world, kit, c, "ParkingSwitch", 0, root, "ParkingLights", true);
  dashboard->ParkingBtnImg1 = switchPicture(world, kit, hazard.object->transform(), "ParkingBtnImg1",
                                            kSwitchOff, hazardOn, "⚠", nullptr);
  dashboard->ParkingBtnImg2 = switchPicture(world, kit, hazard.object->transform(), "ParkingBtnImg2",
                                            hazardOn, Color::white(), "⚠", nullptr);

  dashboard->RightIndicator = lamp(world, kit, c, "RightIndicator", s, false);
  Switch right = makeSwitch(world, kit, c, "RightIndicatorBtn", 2 * s, root, "RightIndicatorFun", false);
  symbol(world, right.object->transform(), "▶", nullptr, kSymbolOff);
  dashboard->RightIndicatorBtn = right.button;

  Switch music = makeSwitch(world, kit, c, "MusicSwitch", 3 * s, root, "MusicController", true);
  dashboard->MusicBtnImage1 = switchPicture(world, kit, music.object->transform(), "MusicBtnImage1",
                                            kSwitchOff, kSymbolOff, "♪", nullptr);
  dashboard->MusicBtnImage2 = switchPicture(world, kit, music.object->transform(), "MusicBtnImage2", musicOn,
                                            kSymbolOn, "♪", nullptr);

  // The head-light switch's first child is its unlit picture, the second its lit one.
  Switch lights = makeSwitch(world, kit, c, "HeadLBtn", 4 * s, root, "HeadLightsFun", true);
  switchPicture(world, kit, lights.object->transform(), "Off", kSwitchOff, kSymbolOff, "☀", nullptr);
  switchPicture(world, kit, lights.object->transform(), "On", lightOn, kSymbolOn, "☀", nullptr);
  dashboard->HeadLBtn = lights.object;

  // Keys 1 to 7 press the switches from left to right.
  auto* keys = root.addComponent<cockpit::DashBoardKeys>();
  int key = 1;
  for (const Switch& sw : {ac, wipe, left, hazard, right, music, lights}) {
    keyHint(world, kit, *sw.object, key++);
    keys->switches.push_back(sw.button);
  }

  // As the dashboard starts: everything off, the fog clear.
  for (engine::ObjectRef* hidden :
       {&dashboard->ACBtn2, &dashboard->ParkingBtnImg2, &dashboard->MusicBtnImage2, &dashboard->LeftIndicator,
        &dashboard->RightIndicator, &dashboard->LeftIndicatorLight, &dashboard->RightIndicatorLight,
        &dashboard->ACNet, &dashboard->FogWindow, &dashboard->InnerLight})
    (*hidden)->setActive(false);
  lights.object->transform().child(1)->object().setActive(false);

  ride.DashBoard = root;
  if (ride.bikeCameraScript) ride.bikeCameraScript->dashBoad = root;
  root.setActive(false);  // shown by the handlebar view
}

}  // namespace content
