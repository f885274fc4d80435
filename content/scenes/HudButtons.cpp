#include "content/scenes/HudButtons.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiKit.h"
#include "data/TextTranslator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldText.h"
#include "ride/EndScoreDisplayer.h"
#include "ride/ExitButtonGameplayHandler.h"
#include "ride/GamePlayController.h"
#include "ride/GamePlaySceneBackHandler.h"
#include "ride/HudViewFit.h"
#include "ride/IncrementScoreHandler.h"
#include "ride/NitrousIndicator.h"
#include "ride/UIControl.h"

namespace content {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Far below the road, so nothing of the ride is within the touch ray's 500 m.
const Vec3 kRigPlace{0.0f, -2000.0f, 0.0f};
constexpr float kButtonDistance = 10.0f;  // metres in front of the interface camera
// Button sizes, metres (the interface camera sees 10 m from bottom to top).
constexpr engine::Vec2 kSmall{1.1f, 1.1f};
constexpr engine::Vec2 kWide{1.6f, 1.1f};
constexpr engine::Vec2 kMenu{4.2f, 1.1f};

// A rounded button face with a light rim, drawn at the button's own proportions so the corners
// stay round; the pressed picture is darker with a darker rim.
std::shared_ptr<engine::Texture> buttonFace(Color fill, engine::Vec2 size, bool pressed) {
  constexpr float kPixelsPerMetre = 48.0f;
  const int w = std::max(8, static_cast<int>(size.x * kPixelsPerMetre));
  const int h = std::max(8, static_cast<int>(size.y * kPixelsPerMetre));
  const float corner = std::min(w, h) * 0.28f;
  const float rimWidth = std::max(2.0f, std::min(w, h) * 0.07f);
  auto t = std::make_shared<engine::Texture>(w, h, Color::clear());
  t->wrap = engine::TextureWrap::Clamp;
  const float shade = pressed ? 0.6f : 1.0f;
  const Color body{fill.r * shade, fill.g * shade, fill.b * shade, 1.0f};
  const Color rim = pressed ? Color{fill.r * 0.35f, fill.g * 0.35f, fill.b * 0.35f, 1.0f}
                            : Color{0.5f + fill.r * 0.5f, 0.5f + fill.g * 0.5f, 0.5f + fill.b * 0.5f, 1.0f};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Distance inside the rounded rectangle's edge, in pixels.
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      const float dx = std::max({corner - px, px - (static_cast<float>(w) - corner), 0.0f});
      const float dy = std::max({corner - py, py - (static_cast<float>(h) - corner), 0.0f});
      const float inside = dx > 0.0f && dy > 0.0f
                               ? corner - std::sqrt(dx * dx + dy * dy)
                               : std::min({px, py, static_cast<float>(w) - px, static_cast<float>(h) - py});
      if (inside <= 0.0f) continue;
      Color c = inside < rimWidth ? rim : body;
      c.a = std::min(1.0f, inside);  // a soft outer edge
      t->setPixel(x, y, c);
    }
  t->name = pressed ? "ButtonPressed" : "Button";
  return t;
}

ride::UIControl::Pictures pictures(Color fill, engine::Vec2 size) {
  return {buttonFace(fill, size, false), buttonFace(fill, size, true)};
}

engine::Object& node(engine::World& world, const std::string& name, engine::Transform& parent, Vec3 at) {
  engine::Object& o = world.createObject(name, &parent);
  o.setLayer(kHudButtonLayer);
  o.transform().setLocalPosition(at);
  return o;
}

engine::WorldText& text3d(engine::World& world, engine::Transform& parent, const std::string& name, Vec3 at,
                          const std::string& text, float size, Color color) {
  engine::Object& o = node(world, name, parent, at);
  auto* t = o.addComponent<engine::WorldText>();
  t->text = text;
  t->color = color;
  t->fontSize = 10;
  t->characterSize = size;
  t->anchor = engine::TextAnchor::MiddleCenter;
  t->alignment = engine::TextAlignment::Center;
  return *t;
}

// The caption follows the language: the text of `key`, with `text3d`'s text until it is known.
engine::WorldText& translated(engine::WorldText& text, const std::string& key) {
  auto* translator = text.object().addComponent<data::TextTranslator>();
  translator->KEY = key;
  // Added to a live object, the translator was enabled before it knew its key.
  if (translator->isActiveAndEnabled()) translator->UpdateText();
  return text;
}

engine::MeshRenderer& quad(engine::Object& o, engine::Vec2 size, Color color,
                           const std::shared_ptr<engine::Texture>& tex) {
  auto* r = o.addComponent<engine::MeshRenderer>();
  r->mesh = engine::meshes::shared(engine::meshes::box({size.x, size.y, 0.02f}));
  auto material =
      std::make_shared<engine::Material>(color, engine::Shading::Unlit, engine::BlendMode::Transparent);
  if (tex) material->setMainTexture(tex);
  r->materials = {material};
  return *r;
}

// A button's caption: the interface key it shows, and its English text until the language is known.
struct Caption {
  const char* key;
  const char* text;
};

// The menu buttons' faces are light grey and each button tints its own: the ride swaps every
// menu button to the same pressed and normal pictures, and the colour must survive the swap.
constexpr Color kMenuFace = Color::bytes(235, 235, 235);
constexpr Color kNeutralTint = Color::bytes(70, 110, 180);  // neither confirming nor leaving

// A touchable button: a named face with a box collider the interface camera's ray finds, and
// a caption in front of it in the player's language.
engine::MeshRenderer& button(engine::World& world, engine::Transform& parent, const std::string& name,
                             Vec3 at, engine::Vec2 size, const ride::UIControl::Pictures& faces,
                             Caption caption, float captionSize = 0.32f, Color tint = Color::white()) {
  engine::Object& b = node(world, name, parent, at);
  engine::MeshRenderer& face = quad(b, size, tint, faces[0]);
  b.addComponent<engine::BoxCollider>()->setSize({size.x, size.y, 0.2f});
  translated(text3d(world, b.transform(), "Caption", {0.0f, 0.0f, -0.05f}, caption.text, captionSize,
                    Color::white()),
             caption.key);
  return face;
}

// An end-of-ride button that is on show as soon as the screen is: the screen slides each button
// 40 m along its own x axis and back, so its x axis is turned to point along the interface
// camera's view, away from it for a slide of `slideSign` +1 and toward it for -1. Seen through
// the orthographic camera the button stands still, dimmed behind the screen's dimming until it
// is back in front, where it takes taps. The face is turned back to the camera.
engine::MeshRenderer& endButton(engine::World& world, engine::Transform& parent, const std::string& name,
                                Vec3 at, const ride::UIControl::Pictures& faces, Caption caption,
                                float slideSign, Color tint) {
  engine::Object& root = node(world, name, parent, at);
  const float yaw = slideSign > 0.0f ? -90.0f : 90.0f;
  root.transform().setLocalEulerAngles({0.0f, yaw, 0.0f});
  root.addComponent<engine::BoxCollider>()->setSize({0.2f, kMenu.y, kMenu.x});
  engine::Object& face = node(world, "Face", root.transform(), Vec3(0.0f));
  face.transform().setLocalEulerAngles({0.0f, -yaw, 0.0f});
  engine::MeshRenderer& picture = quad(face, kMenu, tint, faces[0]);
  translated(
      text3d(world, face.transform(), "Caption", {0.0f, 0.0f, -0.05f}, caption.text, 0.4f, Color::white()),
      caption.key);
  return picture;
}

// The dial with its ticks and needle, under one object so the handlebar view can hide it.
engine::Object& speedometer(engine::World& world, engine::Transform& parent, ride::UIControl& hud) {
  engine::Object& group = node(world, "SpeedometerGroup", parent, {0.0f, 0.0f, 0.0f});
  engine::Transform& rig = group.transform();
  engine::Object& dial = node(world, "Speedometer", rig, {-2.9f, -3.95f, kButtonDistance});
  auto* face = dial.addComponent<engine::MeshRenderer>();
  face->mesh = engine::meshes::shared(engine::meshes::cylinder(0.75f, 0.02f, 32));
  face->materials = {std::make_shared<engine::Material>(Color::bytes(20, 24, 32, 210), engine::Shading::Unlit,
                                                        engine::BlendMode::Transparent)};
  dial.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // the disc's flat side to the camera
  // Marks over the upper half of the dial, where the needle swings.
  constexpr float kPi = 3.14159265f;
  for (int i = 0; i <= 6; ++i) {
    const float degrees = -90.0f + 30.0f * static_cast<float>(i);
    const float a = degrees * kPi / 180.0f;
    engine::Object& tick =
        node(world, "Tick", rig,
             {-2.9f - 0.6f * std::sin(a), -3.95f + 0.6f * std::cos(a), kButtonDistance - 0.03f});
    tick.transform().setLocalEulerAngles({0.0f, 0.0f, degrees});
    quad(tick, {0.05f, 0.16f}, Color::bytes(230, 235, 245), nullptr);
  }
  engine::Object& needle = node(world, "speedoMeterNeedle", rig, {-2.9f, -3.95f, kButtonDistance - 0.05f});
  engine::Object& blade = node(world, "Blade", needle.transform(), {0.0f, 0.3f, 0.0f});
  quad(blade, {0.08f, 0.6f}, Color::bytes(255, 90, 60), nullptr);
  hud.speedoMeterNeedle = needle;
  hud.needleRotations = {-50.0f, 40.0f};  // riding leans right (fast), braking swings left
  return group;
}

// The pause panel's dimming, on a canvas over the ride's: it dims the ride's canvas controls
// (throttle, brake, tilt hint) with the road and takes their touches, leaving a window over the
// 3D card. The interface camera sees as many metres as the canvas has units / 72, so the window
// fits the card on every shape.
void pauseShade(engine::World& world, engine::Object& panel, engine::Vec2 cardSize, float cardDrop) {
  engine::Object& shade = world.createObject("PauseShade", &panel.transform());
  auto* canvas = shade.addComponent<engine::Canvas>();
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  canvas->sortingOrder = 10;  // over the ride's canvas, under the exit dialogue
  shade.addComponent<engine::RectTransform>();
  engine::Object& layer = ui::fullScreen(world, "Layer", shade.transform());
  ui::panel(layer, Color::clear());  // takes every touch on the ride's canvas controls
  constexpr float kUnits = 72.0f;    // canvas units to the interface camera's metre
  constexpr float kFar = 4000.0f;    // past any window's edge
  const float w = cardSize.x * kUnits, h = cardSize.y * kUnits, y = -cardDrop * kUnits;
  const Color dim = Color::bytes(8, 10, 18, 170);
  const struct {
    const char* name;
    Vec2 at, size;
  } pieces[] = {{"Above", {0.0f, y + h * 0.5f + kFar * 0.5f}, {2.0f * kFar, kFar}},
                {"Below", {0.0f, y - h * 0.5f - kFar * 0.5f}, {2.0f * kFar, kFar}},
                {"Left", {-w * 0.5f - kFar * 0.5f, y}, {kFar, h}},
                {"Right", {w * 0.5f + kFar * 0.5f, y}, {kFar, h}}};
  for (const auto& p : pieces)
    ui::panel(ui::element(world, p.name, layer.transform(), {0.5f, 0.5f}, p.at, p.size), dim).raycastTarget =
        false;
}

}  // namespace

engine::Object& buildHudButtons(engine::World& world, ride::UIControl& hud, engine::Object& rideUi,
                                ride::GamePlayController& ride, ride::NitrousIndicator& nitrous) {
  engine::Object& rig = world.createObject("HudCamera");
  rig.setLayer(kHudButtonLayer);
  rig.transform().setPosition(kRigPlace);
  auto* cam = rig.addComponent<engine::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 5.0f;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 60.0f;  // the end-of-ride buttons wait 40 m further off
  cam->depth = 5.0f;          // over the follow and map cameras
  cam->clearFlags = engine::ClearMode::DepthOnly;
  cam->cullingMask = 1u << kHudButtonLayer;
  hud.UICamera = cam;
  engine::Transform& r = rig.transform();
  // The buttons are laid out on a 16:9 view (half 8.89 m wide, 5 m high) and keep their corners
  // on every other shape, sized with the canvas so each stays beside its canvas read-out.
  auto* fit = rig.addComponent<ride::HudViewFit>();
  for (const engine::Transform* t = &rideUi.transform(); t && !fit->canvas; t = t->parent())
    fit->canvas = t->object().getComponent<engine::Canvas>();
  const auto anchor = [fit](engine::Object& o, engine::Vec2 corner) {
    const Vec3 at = o.transform().localPosition();
    constexpr Vec2 kLaidOutHalfView{5.0f * 16.0f / 9.0f, 5.0f};
    fit->anchors.push_back(
        {o, corner, {at.x - corner.x * kLaidOutHalfView.x, at.y - corner.y * kLaidOutHalfView.y, at.z}});
  };

  // Pause and camera angle in the top-right corner.
  engine::Object& inRide = node(world, "InRideButtons", r, {0, 0, 0});
  hud.pauseMenu = inRide;
  hud.pauseButtonTex = pictures(Color::bytes(60, 90, 150), kSmall);
  hud.pauseButtonRenderer = &button(world, inRide.transform(), "pauseIngame", {7.92f, 4.17f, kButtonDistance},
                                    kSmall, hud.pauseButtonTex, {"HUD_PAUSE", "II"}, 0.5f);
  hud.pauseButton = hud.pauseButtonRenderer->object();
  hud.CameraChangeAngleText = pictures(Color::bytes(60, 90, 150), kSmall);
  hud.CameraChangeAngleRenderer =
      &button(world, inRide.transform(), "CameraChangeAngleBtn", {6.67f, 4.17f, kButtonDistance}, kSmall,
              hud.CameraChangeAngleText, {"HUD_CAMERA", "CAM"}, 0.3f);
  anchor(*hud.pauseButton, {1.0f, 1.0f});
  anchor(hud.CameraChangeAngleRenderer->object(), {1.0f, 1.0f});

  // Under the canvas's riding group, so they go with it when the end-of-ride screen opens.
  engine::Object& nitrousGroup = world.createObject("RideButtons", &rideUi.transform());
  nitrousGroup.setLayer(kHudButtonLayer);
  nitrousGroup.transform().setPosition(kRigPlace);
  // The nitrous button under its tank strip (the canvas's), its level in numbers on its face.
  constexpr engine::Vec2 kNitrous{3.42f, 1.1f};
  hud.nitrousButton = pictures(Color::bytes(40, 140, 230), kNitrous);
  hud.nitrousButtonRenderer =
      &button(world, nitrousGroup.transform(), "NitrousButton", {6.76f, 2.36f, kButtonDistance}, kNitrous,
              hud.nitrousButton, {"HUD_NITRO", "NITRO"}, 0.34f);
  engine::Transform& nitrousFace = hud.nitrousButtonRenderer->object().transform();
  if (engine::Transform* caption = nitrousFace.find("Caption"))
    caption->setLocalPosition({-0.55f, 0.0f, -0.05f});
  nitrous.countDown =
      &text3d(world, nitrousFace, "NitrousCount", {0.95f, 0.0f, -0.05f}, "100", 0.34f, Color::white());
  anchor(hud.nitrousButtonRenderer->object(), {1.0f, 1.0f});

  // The coins collected, in a labelled box under the distance read-out of the canvas.
  engine::Object& coins = node(world, "CoinsBox", nitrousGroup.transform(), {-7.22f, 2.97f, kButtonDistance});
  quad(coins, {2.78f, 1.11f}, Color::bytes(20, 24, 32, 170), nullptr);
  translated(text3d(world, coins.transform(), "Caption", {0.0f, 0.32f, -0.05f}, "COINS", 0.18f,
                    Color::bytes(255, 214, 90)),
             "HUD_COINS");
  ride.coinsText =
      &text3d(world, coins.transform(), "CoinsText", {0.0f, -0.12f, -0.05f}, "000", 0.42f, Color::white());
  anchor(coins, {-1.0f, 1.0f});

  engine::Object& dial = speedometer(world, nitrousGroup.transform(), hud);
  anchor(dial, {0.0f, -1.0f});  // beside the canvas's speed box, at the bottom's middle

  // The coin award message, shown by a control when the player earns it.
  engine::Object& message = node(world, "CoinAwardMessage", r, {0.0f, 2.2f, kButtonDistance});
  quad(message, {3.2f, 0.8f}, Color::bytes(20, 24, 32, 200), nullptr);
  hud.coinMessageText =
      &text3d(world, message.transform(), "Text", {0, 0, -0.05f}, "+ 10", 0.45f, Color::bytes(255, 214, 90));
  hud.messageParent = message;
  message.setActive(false);

  // The pause panel: resume (green, the confirming action), or leave for the main menu (red, as
  // every leaving button of the game).
  // In front of the ride's buttons; its collider takes the touches meant for them.
  engine::Object& panel = node(world, "PausePanel", r, {0.0f, 0.0f, kButtonDistance - 1.0f});
  panel.addComponent<engine::BoxCollider>()->setSize({40.0f, 20.0f, 0.02f});
  // Between the tilt hint above and the speed read-out below, on the widest phones too.
  constexpr engine::Vec2 kCardSize{7.0f, 4.2f};
  constexpr float kCardDrop = 0.8f;
  engine::Object& card = node(world, "Card", panel.transform(), {0.0f, -kCardDrop, -0.5f});
  quad(card, kCardSize, Color::bytes(34, 44, 70, 240), nullptr);
  pauseShade(world, panel, kCardSize, kCardDrop);
  translated(text3d(world, card.transform(), "Title", {0.0f, 1.35f, -0.05f}, "PAUSED", 0.7f,
                    Color::bytes(255, 214, 90)),
             "HUD_PAUSED");
  hud.buttonTex = pictures(kMenuFace, kMenu);
  hud.buttonRenders.resize(5);
  hud.buttonRenders[3] = &button(world, card.transform(), "resume", {0.0f, 0.15f, -0.1f}, kMenu,
                                 hud.buttonTex, {"HUD_RESUME", "RESUME"}, 0.42f, menu::kGo);
  hud.buttonRenders[4] = &button(world, card.transform(), "mainmenu", {0.0f, -1.2f, -0.1f}, kMenu,
                                 hud.buttonTex, {"HUD_MAIN_MENU", "MAIN MENU"}, 0.42f, menu::kStop);
  hud.pauseController = panel;
  panel.setActive(false);
  return dial;
}

void buildEndScreenButtons(engine::World& world, engine::Object& screen, ride::UIControl& hud) {
  engine::Object& end = world.createObject("EndScore", &screen.transform());
  end.setLayer(kHudButtonLayer);
  end.transform().setPosition(kRigPlace + Vec3(0.0f, 0.0f, kButtonDistance));
  auto* display = end.addComponent<ride::EndScoreDisplayer>();
  engine::Transform& e = end.transform();

  engine::Object& dim = node(world, "Dim", e, {0.0f, 0.0f, 2.0f});
  quad(dim, {40.0f, 20.0f}, Color::bytes(8, 10, 18, 190), nullptr);
  // One figure each: what was collected, how far, the best, and the wallet after the ride paid
  // in (the award is on the canvas card above).
  // Low enough to clear the canvas's result card above on the widest phones.
  engine::Object& row = node(world, "Counters", e, {0.0f, 0.15f, 0.0f});
  quad(row, {14.0f, 1.9f}, Color::bytes(34, 44, 70, 235), nullptr);
  const Color caption = Color::bytes(255, 214, 90);
  constexpr float kColumn[] = {-5.1f, -1.7f, 1.7f, 5.1f};
  translated(
      text3d(world, row.transform(), "CoinsCaption", {kColumn[0], 0.45f, -0.05f}, "COLLECTED", 0.3f, caption),
      "HUD_COLLECTED");
  translated(text3d(world, row.transform(), "DistanceCaption", {kColumn[1], 0.45f, -0.05f}, "DISTANCE", 0.3f,
                    caption),
             "HUD_DISTANCE");
  translated(
      text3d(world, row.transform(), "BestCaption", {kColumn[2], 0.45f, -0.05f}, "BEST", 0.3f, caption),
      "HUD_BEST");
  translated(
      text3d(world, row.transform(), "WalletCaption", {kColumn[3], 0.45f, -0.05f}, "WALLET", 0.3f, caption),
      "HUD_WALLET");
  display->coinsText =
      &text3d(world, row.transform(), "Coins", {kColumn[0], -0.3f, -0.05f}, "0", 0.6f, Color::white());
  display->distancetext =
      &text3d(world, row.transform(), "Distance", {kColumn[1], -0.3f, -0.05f}, "0", 0.6f, Color::white());
  display->bestDistanceText =
      &text3d(world, row.transform(), "Best", {kColumn[2], -0.3f, -0.05f}, "0m", 0.6f, Color::white());
  display->walletText =
      &text3d(world, row.transform(), "Wallet", {kColumn[3], -0.3f, -0.05f}, "", 0.6f, Color::white());
  engine::Object& sticker = node(world, "NewSticker", row.transform(), {kColumn[2] + 1.35f, 0.62f, -0.1f});
  quad(sticker, {0.5f, 0.22f}, Color::bytes(230, 60, 60), nullptr);
  translated(text3d(world, sticker.transform(), "Text", {0, 0, -0.02f}, "NEW", 0.09f, Color::white()),
             "HUD_NEW");
  sticker.transform().setLocalScale(Vec3(1.0f));
  sticker.setActive(false);
  display->NewSticker = sticker;

  // Play again on a row of its own, main menu and share below it: the screen slides play again
  // and share in from the right and main menu from the left, so no two cross on the way.
  const auto faces = hud.buttonTex.empty() ? pictures(kMenuFace, kMenu) : hud.buttonTex;
  hud.buttonRenders.resize(5);
  hud.buttonRenders[0] = &endButton(world, e, "PlayAgain", {0.0f, -1.75f, 0.0f}, faces,
                                    {"HUD_PLAY_AGAIN", "PLAY AGAIN"}, 1.0f, menu::kGo);
  hud.buttonRenders[1] = &endButton(world, e, "mainmenu", {-2.4f, -3.2f, 0.0f}, faces,
                                    {"HUD_MAIN_MENU", "MAIN MENU"}, -1.0f, menu::kStop);
  hud.buttonRenders[2] =
      &endButton(world, e, "fShare", {2.4f, -3.2f, 0.0f}, faces, {"HUD_SHARE", "SHARE"}, 1.0f, kNeutralTint);
  display->playAgainButton = e.find("PlayAgain")->object();
  display->mainMenuButton = e.find("mainmenu")->object();
  display->FbButton = e.find("fShare")->object();
}

void buildExitDialogue(engine::World& world, engine::Object& owner) {
  engine::Object& dialogue = world.createObject("ExitDialogue");
  auto* canvas = dialogue.addComponent<engine::Canvas>();
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  canvas->sortingOrder = 20;  // over the ride's own canvas
  dialogue.addComponent<engine::RectTransform>();
  auto* handler = dialogue.addComponent<ride::ExitButtonGameplayHandler>();
  engine::Object& dim = ui::fullScreen(world, "Dim", dialogue.transform());
  ui::panel(dim, Color::bytes(8, 10, 18, 200));
  engine::Object& card = ui::element(world, "Card", dim.transform(), {0.5f, 0.5f}, {0, 0}, {620, 300});
  ui::panel(card, Color::bytes(34, 44, 70, 255));
  menu::translate(ui::label(ui::element(world, "Title", card.transform(), {0.5f, 1.0f}, {0, -30}, {600, 70}),
                            "Leave the ride?", 44, Color::bytes(255, 214, 90)),
                  "HUD_LEAVE_RIDE");
  auto choice = [&](const char* name, Caption caption, float x, Color color, const char* operation) {
    engine::Object& b = ui::element(world, name, card.transform(), {0.5f, 0.0f}, {x, 40}, {240, 90});
    ui::panel(b, color);
    menu::translate(ui::label(ui::element(world, "Label", b.transform(), {0.5f, 0.5f}, {0, 0}, {240, 60}),
                              caption.text, 34, Color::white()),
                    caption.key);
    b.addComponent<engine::Button>()->onClick.bind(dialogue.ref(), operation);
  };
  // As in every dialogue of the game: the confirming button green on the right, the other red
  // on the left.
  choice("No", {"EXIT_NO", "NO"}, -150, Color::bytes(210, 60, 60), "ExitGameplayNoPressed");
  choice("Yes", {"EXIT_YES", "YES"}, 150, Color::bytes(46, 170, 90), "ExitGameplayYesPressed");
  (void)handler;
  dialogue.setActive(false);  // a template: the back key shows copies of it

  owner.addComponent<ride::GamePlaySceneBackHandler>()->ExitDialogue = dialogue;
}

}  // namespace content
