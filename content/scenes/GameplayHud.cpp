// The ride's interface: read-outs, the throttle and brake buttons, the nitrous gauge, the
// cracked glass after a crash, the tilt tutorial and the end-of-ride panel; and the ride's sound
// components, which the ride finds on the object named "Canvas".

#include <cmath>
#include <iterator>

#include "content/GameArt.h"
#include "content/scenes/GameplayParts.h"
#include "content/scenes/HudButtons.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiKit.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "interface/tweens.h"
#include "menus/GuestController.h"
#include "ride/GamePlayController.h"
#include "ride/IncrementScoreHandler.h"
#include "ride/NitrousIndicator.h"
#include "ride/OuterViewOnly.h"
#include "ride/TiltTuto.h"
#include "ride/UIControl.h"
#include "sound/GamePlaySoundController.h"
#include "sound/SoundController.h"
#include "sound/SoundSwitch.h"

namespace content {
namespace {

using engine::Color;
using engine::Vec2;

const Color kInk = Color::white();
// Read-out boxes: dark enough that rain and snow behind them do not read as over them.
const Color kShadow = Color::bytes(20, 24, 32, 215);
// The throttle and brake squares, canvas units: a thumb's width and more on a phone, and low
// enough in their corners that a rider at full tilt in the chase view stays above them.
constexpr float kThumb = 168.0f;

void soundComponents(engine::World& world, GameArt& art, engine::Object& canvas) {
  auto* ride = canvas.addComponent<sound::GamePlaySoundController>();
  const RideSounds& s = art.sounds;
  ride->TrafficSourceClip = s.traffic;
  ride->BgSourceClip = s.music;
  ride->hitSourceClip = s.crash;
  ride->CrossSourceClip = s.scoreTick;
  ride->HornClip = s.horn;
  ride->acClip = s.airConditioning;
  ride->indicatorClip = s.indicator;
  ride->wiperClip = s.wiper;

  engine::Object& sounds = world.createObject("OneShotSounds");
  auto* first = sounds.addComponent<engine::AudioSource>();
  auto* second = sounds.addComponent<engine::AudioSource>();
  first->playOnAwake = second->playOnAwake = false;
  first->mixerGroup = second->mixerGroup = sound::kEffectsGroup;
  auto* player = sounds.addComponent<sound::SoundController>();
  player->audioSources = {first, second};
  player->clickSound = s.click;
  player->pickUpSound = s.pickUp;
  player->coinHitSound = s.coin;
  player->BIKECrashSound = s.crash;
  player->BrakeSound = s.brake;
  player->Slider = s.slider;
}

// A held button: pressing calls `operation`(true) on the ride, releasing calls it with false.
engine::Object& holdButton(engine::World& world, engine::Transform& parent, const std::string& name,
                           Vec2 anchor, Vec2 position, Color color, const std::string& captionKey,
                           ride::GamePlayController& ride, const std::string& operation) {
  engine::Object& b = ui::element(world, name, parent, anchor, position, {kThumb, kThumb});
  ui::card(b, color, ui::Face::Button);  // the press shows as the button shrinking under the thumb
  auto& text = ui::element(world, "Label", b.transform(), {0.5f, 0.5f}, {0, 0}, {kThumb, 60});
  menu::translate(ui::label(text, captionKey, 34, kInk), captionKey);
  auto* trigger = b.addComponent<engine::EventTrigger>();
  trigger->onPointerDownCalls.bind(ride.object().ref(), operation, true);
  trigger->onPointerUpCalls.bind(ride.object().ref(), operation, false);
  auto* anim = b.addComponent<engine::Animation>();
  anim->playAutomatically = false;
  engine::AnimationClip down{.name = "RaceBrakeAnimDown"};
  down.add("", engine::AnimatedChannel::ScaleX,
           engine::AnimationCurve::linear({{0.0f, 1.0f}, {0.08f, 0.9f}}));
  down.add("", engine::AnimatedChannel::ScaleY,
           engine::AnimationCurve::linear({{0.0f, 1.0f}, {0.08f, 0.9f}}));
  engine::AnimationClip up{.name = "RaceBrakeAnimUp"};
  up.add("", engine::AnimatedChannel::ScaleX, engine::AnimationCurve::linear({{0.0f, 0.9f}, {0.12f, 1.0f}}));
  up.add("", engine::AnimatedChannel::ScaleY, engine::AnimationCurve::linear({{0.0f, 0.9f}, {0.12f, 1.0f}}));
  anim->addClip(std::move(down));
  anim->addClip(std::move(up));
  return b;
}

engine::Text& readOut(engine::World& world, engine::Transform& parent, const std::string& name, Vec2 anchor,
                      Vec2 position, const std::string& captionKey, int size, float width = 260.0f) {
  engine::Object& box = ui::element(world, name, parent, anchor, position, {width, 90});
  ui::card(box, kShadow);
  auto& small = ui::element(world, "Caption", box.transform(), {0.5f, 1.0f}, {0, -4}, {width, 26});
  menu::translate(ui::label(small, captionKey, 18, Color::bytes(255, 214, 90)), captionKey);
  auto& value = ui::element(world, "Value", box.transform(), {0.5f, 0.0f}, {0, 6}, {width, 56});
  return ui::label(value, "0", size, kInk);
}

// The speed in km/h: the number right-aligned against its unit, so it stays put as it grows.
engine::Text& speedBox(engine::World& world, engine::Transform& parent) {
  constexpr float kWidth = 300.0f;
  engine::Object& box = ui::element(world, "Speed", parent, {0.5f, 0.5f}, {0, 0}, {kWidth, 90});
  ui::panel(box, kShadow);
  auto& caption = ui::element(world, "Caption", box.transform(), {0.5f, 1.0f}, {0, -4}, {kWidth, 26});
  menu::translate(ui::label(caption, "HUD_SPEED", 18, Color::bytes(255, 214, 90)), "HUD_SPEED");
  auto& unit = ui::element(world, "Unit", box.transform(), {1.0f, 0.0f}, {-4, 12}, {72, 40});
  ui::label(unit, "km/h", 22, Color::bytes(255, 214, 90), engine::TextAnchor::MiddleLeft);
  auto& value = ui::element(world, "Value", box.transform(), {0.0f, 0.0f}, {20, 6}, {200, 56});
  return ui::label(value, "0.00", 40, kInk, engine::TextAnchor::MiddleRight);
}

void brokenGlass(engine::World& world, engine::Transform& parent, ride::GamePlayController& ride) {
  engine::Object& glass = ui::fullScreen(world, "BrokenGlass", parent);
  // The impact: the screen flushes red and the glass shatters from the point of impact, with
  // heavy cracks, dark edges and a ring of broken glass round a bright centre.
  ui::panel(glass, Color::bytes(200, 30, 30, 70)).raycastTarget = false;
  const Vec2 impact{0.55f, 0.55f};
  auto shard = [&](const char* name, Vec2 at, float angle, Vec2 size, Vec2 pivot, Color color) {
    auto& o = ui::element(world, name, glass.transform(), impact, at, size);
    o.getComponent<engine::RectTransform>()->pivot = pivot;
    o.transform().setLocalEulerAngles({0, 0, angle});
    ui::panel(o, color).raycastTarget = false;
  };
  const Color dark = Color::bytes(20, 20, 28, 200);
  const Color white = Color::bytes(255, 255, 255, 235);
  constexpr float kAngles[] = {8, 33, 61, 95, 118, 150, 171, 199, 226, 262, 287, 305, 338};
  constexpr float kLengths[] = {620, 420, 520, 380, 460, 340, 640, 400, 480, 360, 520, 420, 380};
  for (std::size_t i = 0; i < std::size(kAngles); ++i) {
    // A dark edge under each crack so it reads on a bright sky as on a dark road.
    shard("CrackEdge", {0, 0}, kAngles[i], {kLengths[i], 14}, {0.0f, 0.5f}, dark);
    shard("Crack", {0, 0}, kAngles[i], {kLengths[i], 7}, {0.0f, 0.5f}, white);
  }
  // Short chords between the cracks: the ring of shattered glass round the impact.
  for (std::size_t i = 0; i < std::size(kAngles); ++i) {
    const float mid =
        (kAngles[i] + kAngles[(i + 1) % std::size(kAngles)] + (i + 1 == std::size(kAngles) ? 360.0f : 0.0f)) *
        0.5f;
    const float radians = mid * 3.14159265f / 180.0f;
    for (float radius : {90.0f, 210.0f}) {
      const Vec2 at{radius * std::cos(radians), radius * std::sin(radians)};
      shard("Ring", at, mid + 90.0f, {radius * 0.55f, 6}, {0.5f, 0.5f}, white);
    }
  }
  shard("Impact", {0, 0}, 45.0f, {70, 70}, {0.5f, 0.5f}, white);
  shard("ImpactCore", {0, 0}, 20.0f, {40, 40}, {0.5f, 0.5f}, Color::bytes(255, 240, 200, 255));
  ride.BrokenGlass = glass;
}

void endOfRide(engine::World& world, engine::Transform& parent, ride::GamePlayController& ride,
               ride::UIControl& hud) {
  // The screen's dimming, counters and buttons are 3D, under the interface camera (below);
  // the canvas keeps the close-call result on a card above them.
  engine::Object& screen = ui::fullScreen(world, "GameOver", parent);
  engine::Object& card = ui::element(world, "Detail", screen.transform(), {0.5f, 1.0f}, {0, -24}, {620, 220});
  // The card drops into place each time the end of the ride shows it.
  card.addComponent<interface::tweens>()->buttonTween = interface::Tweenbuttons::bringToTop;
  ui::card(card, Color::bytes(34, 44, 70, 240));
  menu::translate(ui::label(ui::element(world, "Title", card.transform(), {0.5f, 1.0f}, {0, -14}, {600, 70}),
                            "RIDE OVER", 52, Color::bytes(255, 214, 90)),
                  "HUD_RIDE_OVER");
  auto line = [&](const char* name, const char* captionKey, float y) -> engine::Text& {
    menu::translate(ui::label(ui::element(world, name, card.transform(), {0.0f, 1.0f}, {40, y}, {300, 44}),
                              captionKey, 28, kInk, engine::TextAnchor::MiddleLeft),
                    captionKey);
    return ui::label(ui::element(world, name, card.transform(), {1.0f, 1.0f}, {-40, y}, {260, 44}), "0", 32,
                     kInk, engine::TextAnchor::MiddleRight);
  };
  // The level ridden, in the card's corner; numbered from 1 like the level screen's buttons.
  engine::Object& level =
      ui::element(world, "LevelRidden", card.transform(), {1.0f, 1.0f}, {-24, -18}, {180, 36});
  auto* levelNumber = level.addComponent<menus::RefreshLevelNoOnStart>();
  levelNumber->Label = &ui::label(level, "", 24, kInk, engine::TextAnchor::MiddleRight);
  levelNumber->LevelPrefix = menu::textOf(world, "HUD_LEVEL", "Level") + " ";
  levelNumber->LevelNumberOffset = 1;
  // The best distance shows once, among the counters below.
  hud.finalScoreText = &line("Score", "HUD_SCORE", -100);
  hud.coinsAward = &line("Award", "HUD_COIN_AWARD", -150);
  buildEndScreenButtons(world, screen, hud);
  screen.setActive(false);  // the counters run, and pay, when the ride shows it

  auto* anim = card.addComponent<engine::Animation>();
  anim->playAutomatically = false;
  engine::AnimationClip pop{.name = "GameOverAnim"};
  for (auto channel : {engine::AnimatedChannel::ScaleX, engine::AnimatedChannel::ScaleY})
    pop.add("", channel, engine::AnimationCurve::smooth({{0.0f, 0.2f}, {0.25f, 1.08f}, {0.4f, 1.0f}}));
  anim->addClip(std::move(pop));

  engine::Object& loading = ui::fullScreen(world, "Loading", parent);
  ui::panel(loading, Color::black());
  menu::translate(ui::label(ui::element(world, "Label", loading.transform(), {0.5f, 0.5f}, {0, 0}, {500, 80}),
                            "Loading…", 40, kInk),
                  "HUD_LOADING");
  loading.setActive(false);

  ride.GameOverController = screen;
  ride.gODetail = card;
  hud.GameEndMenu = screen;
  hud.Loading = loading;
}

void tiltTutorial(engine::World& world, engine::Transform& parent, ride::GamePlayController& ride) {
  // Under the top read-outs, on two lines between the coins box and the nitrous button even on a
  // tablet, and above the pause card on the widest phones.
  constexpr Vec2 kSize{520, 76};
  engine::Object& tutorial = ui::element(world, "TiltTuto", parent, {0.5f, 1.0f}, {0, -140}, kSize);
  engine::Object& text = ui::element(world, "Description", tutorial.transform(), {0.5f, 0.5f}, {0, 0}, kSize);
  ui::card(text, kShadow);
  menu::translate(ui::label(ui::element(world, "Label", text.transform(), {0.5f, 0.5f}, {0, 0},
                                        {kSize.x - 24, kSize.y - 8}),
                            "Tilt to steer  ·  A / D or the arrow keys on a keyboard", 24, kInk),
                  "HUD_TILT_TUTORIAL");
  auto* tuto = tutorial.addComponent<ride::TiltTuto>();
  tuto->description = text;
  tuto->controller = &ride;
}

}  // namespace

void buildRideHud(engine::World& world, GameArt& art, ride::GamePlayController& ride) {
  engine::Object& canvasObject = world.createObject("Canvas");
  auto* canvas = canvasObject.addComponent<engine::Canvas>();
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  canvasObject.addComponent<engine::RectTransform>();
  soundComponents(world, art, canvasObject);
  auto* hud = canvasObject.addComponent<ride::UIControl>();
  auto* nitrous = canvasObject.addComponent<ride::NitrousIndicator>();
  nitrous->nitrousDecrementSpeed = 20.0f;
  engine::Transform& root = canvasObject.transform();

  engine::Object& game = ui::fullScreen(world, "gameUi", root);
  ride.gameUi = game;
  // Read-outs along the top-left edge, controls in the corners and along the right edge: the
  // middle of the screen, where the rider weaves and the road runs ahead, stays clear in every
  // camera view. Sizes suit thumbs on a phone held landscape (1280 x 720 reference).
  engine::Object& distance =
      ui::element(world, "DistanceGroup", game.transform(), {0.0f, 1.0f}, {20, -16}, {200, 90});
  ride.distanceText =
      &readOut(world, distance.transform(), "Distance", {0.5f, 0.5f}, {0, 0}, "HUD_DISTANCE", 44, 200);
  hud->distanceInGameContainer = distance;
  engine::Object& speed =
      ui::element(world, "SpeedGroup", game.transform(), {0.5f, 0.0f}, {0, 20}, {300, 90});
  ride.speedText = &speedBox(world, speed.transform());
  engine::Object& score =
      ui::element(world, "ScoreGroup", game.transform(), {0.0f, 1.0f}, {232, -16}, {200, 90});
  hud->ScoreText =
      &readOut(world, score.transform(), "Score", {0.5f, 0.5f}, {0, 0}, "HUD_CLOSE_CALLS", 40, 200);
  hud->coinIngameCointainer = score;

  // The nitrous tank: a level strip sitting on top of the nitrous button (the interface
  // camera's), so the two read as one control.
  engine::Object& gauge =
      ui::element(world, "NitrousUi", game.transform(), {1.0f, 1.0f}, {-30, -120}, {246, 22});
  ui::panel(gauge, kShadow);
  engine::Object& fill = ui::element(world, "NitroFill", gauge.transform(), {0.0f, 0.5f}, {4, 0}, {238, 14});
  engine::Image& bar = ui::panel(fill, Color::bytes(60, 170, 255));
  bar.type = engine::ImageType::Filled;
  bar.fillMethod = engine::FillMethod::Horizontal;
  nitrous->nitroBG = &bar;
  hud->NitrousUiParent = gauge;

  engine::Object& popup =
      ui::element(world, "incrementScore", game.transform(), {0.5f, 0.62f}, {0, 0}, {200, 70});
  ui::label(popup, "+10", 48, Color::bytes(255, 214, 90));
  popup.addComponent<ride::IncrementScoreHandler>()->showSeconds = 0.8f;
  hud->incrementScore = popup;
  hud->socialPageAddress = "https://www.facebook.com/";

  ride.Race = holdButton(world, game.transform(), "Race", {1.0f, 0.0f}, {-24, 16}, Color::bytes(46, 170, 90),
                         "HUD_GO", ride, "RaceClick");
  ride.Brake = holdButton(world, game.transform(), "Brake", {0.0f, 0.0f}, {24, 16}, Color::bytes(210, 60, 60),
                          "HUD_BRAKE", ride, "BreakClick");

  brokenGlass(world, root, ride);
  tiltTutorial(world, game.transform(), ride);
  endOfRide(world, root, ride, *hud);
  engine::Object& dial = buildHudButtons(world, *hud, game, ride, *nitrous);
  buildRideTutorial(world, game.transform(), ride);
  // In the handlebar view the bicycle's own dials show the speed.
  canvasObject.addComponent<ride::OuterViewOnly>()->objects = {speed.ref(), dial.ref()};
  buildExitDialogue(world, canvasObject);
}

}  // namespace content
