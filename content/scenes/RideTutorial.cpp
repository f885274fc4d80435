// The ride's step-by-step tutorial: a welcome card with GOT IT, then one small card per
// control, each beside the control it teaches with a pointer at it: drive (the GO button),
// race (the nitrous button), brake (the BRAKE button) and steer (tilt, both ways). The cards
// sit by the screen's edges so the road ahead stays in view, and take no touches: the ride and
// its controls run on beneath them.

#include <cmath>
#include <string>

#include "content/scenes/GameplayParts.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "menus/TutorialManager.h"
#include "menus/TutorialOnRide.h"
#include "ride/GamePlayController.h"
#include "ride/NitrousIndicator.h"
#include "ride/playerBIKEControl.h"

namespace content {
namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kCardColor = Color::bytes(20, 28, 48, 225);
// A lean past this much of full tilt is a steer, not a hand's tremble.
constexpr float kSteerTilt = 0.3f;
// The throttle and brake squares of the HUD (GameplayHud.cpp): a thumb's width, 24 from the
// side and 16 from the bottom.
constexpr float kThumb = 168.0f;
constexpr Vec2 kThumbInset{24.0f, 16.0f};

engine::Object& card(engine::World& world, engine::Transform& parent, const std::string& name, Vec2 anchor,
                     Vec2 position, Vec2 size, const std::string& title, const std::string& titleKey,
                     const std::string& body, const std::string& bodyKey) {
  engine::Object& c = ui::element(world, name, parent, anchor, position, size);
  ui::card(c, kCardColor).raycastTarget = false;
  auto& heading = ui::element(world, "Title", c.transform(), {0.5f, 1.0f}, {0, -10}, {size.x - 40, 46});
  menu::translate(ui::label(heading, title, 34, ui::style::kGold), titleKey).raycastTarget = false;
  auto& words = ui::element(world, "Body", c.transform(), {0.5f, 1.0f}, {0, -56}, {size.x - 40, size.y - 66});
  engine::Text& text = ui::label(words, body, 24, ui::style::kInk, engine::TextAnchor::UpperCenter);
  menu::translate(text, bodyKey).raycastTarget = false;
  c.setActive(false);
  return c;
}

// The tutorial's pointer: the style's arrow, `centre` from `anchor`, turned about its middle to
// `degrees` (0 points right, 90 up).
engine::Object& pointer(engine::World& world, engine::Transform& parent, const std::string& name, Vec2 anchor,
                        Vec2 centre, float degrees, float size = 84.0f) {
  engine::Object& p = ui::icon(world, parent, ui::Icon::Pointer, anchor, centre, size).object();
  p.setName(name);
  p.getComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
  p.transform().setLocalEulerAngles({0, 0, degrees});
  return p;
}

}  // namespace

void buildRideTutorial(engine::World& world, engine::Transform& rideUi, ride::GamePlayController& ride) {
  engine::Object& root = ui::fullScreen(world, "Tutorial", rideUi);
  auto* manager = root.addComponent<menus::TutorialManager>();
  manager->TutorialUIParent = root;
  engine::Transform& t = root.transform();

  // 0: the welcome, in the middle while the road is still empty, below the tilt hint.
  engine::Object& welcome =
      card(world, t, "TutorialWelcome", {0.5f, 0.5f}, {0, -40}, {660, 236}, "WELCOME, RIDER!",
           "TUTORIAL_WELCOME_TITLE", "Ride through the traffic, collect the coins and never touch a car.",
           "TUTORIAL_WELCOME");
  engine::Object& gotIt = menu::translate(menu::button(world, welcome.transform(), "GotIt", {0.5f, 0.0f},
                                                       {0, 20}, {240, 72}, menu::kGo, "GOT IT"),
                                          "TUTORIAL_GOT_IT");
  gotIt.getComponent<engine::Button>()->onClick.bind(root.ref(), "TutorialHelpDidCompleted",
                                                     engine::Value(0));

  // 1: drive, above the GO button in the bottom-right corner, pointing down at it.
  const float aboveThumb = kThumbInset.y + kThumb;
  engine::Object& drive =
      card(world, t, "TutorialDrive", {1.0f, 0.0f}, {-kThumbInset.x, aboveThumb + 96}, {400, 126}, "DRIVE",
           "TUTORIAL_DRIVE_TITLE", "Hold GO to pedal faster (W or Up on a keyboard)", "TUTORIAL_DRIVE");
  engine::Object& driveAt = pointer(world, t, "TutorialDrivePointer", {1.0f, 0.0f},
                                    {-kThumbInset.x - kThumb / 2, aboveThumb + 48}, -90.0f);

  // 2: race, under the nitrous button (under its tank strip at the top right), pointing up.
  // The tank strip is 246 wide, 30 from the right edge; the button's foot is 230 from the top.
  engine::Object& race =
      card(world, t, "TutorialRace", {1.0f, 1.0f}, {-30, -306}, {400, 126}, "RACE", "TUTORIAL_RACE_TITLE",
           "Hold NITRO for a burst of speed (Right Ctrl)", "TUTORIAL_RACE");
  engine::Object& raceAt = pointer(world, t, "TutorialRacePointer", {1.0f, 1.0f}, {-153, -268}, 90.0f, 64.0f);

  // 3: brake, above the BRAKE button in the bottom-left corner, pointing down at it.
  engine::Object& brake =
      card(world, t, "TutorialBrake", {0.0f, 0.0f}, {kThumbInset.x, aboveThumb + 96}, {400, 126}, "BRAKE",
           "TUTORIAL_BRAKE_TITLE", "Hold BRAKE to slow down (S or Down)", "TUTORIAL_BRAKE");
  engine::Object& brakeAt = pointer(world, t, "TutorialBrakePointer", {0.0f, 0.0f},
                                    {kThumbInset.x + kThumb / 2, aboveThumb + 48}, -90.0f);

  // 4: steer, a strip under the read-outs, with a pointer out to each side.
  engine::Object& steer =
      card(world, t, "TutorialSteer", {0.5f, 1.0f}, {0, -124}, {520, 116}, "STEER", "TUTORIAL_STEER_TITLE",
           "Tilt your phone to steer (A / D or the arrow keys)", "TUTORIAL_STEER");
  engine::Object& steerAt = ui::fullScreen(world, "TutorialSteerPointers", t);
  pointer(world, steerAt.transform(), "Left", {0.0f, 0.5f}, {70, 0}, 180.0f);
  pointer(world, steerAt.transform(), "Right", {1.0f, 0.5f}, {-70, 0}, 0.0f);

  // Delays: the welcome once the scene has settled, each next card a moment after the last
  // one is done, so the player sees one thing at a time.
  manager->Tutorial = {
      {.HelpGO = welcome, .Delay = 0.5f},
      {.HelpGO = drive, .ControlGO = driveAt, .Delay = 0.6f},
      {.HelpGO = race, .ControlGO = raceAt, .Delay = 1.5f},
      {.HelpGO = brake, .ControlGO = brakeAt, .Delay = 1.5f},
      {.HelpGO = steer, .ControlGO = steerAt, .Delay = 1.5f},
  };
  root.setActive(false);  // the ride's tutorial switches it on while the player still needs it

  // Where the ride's controls land: the bicycle's throttle and brake (buttons and keys alike),
  // the nitrous burn (its button and key), and the tilt the bicycle steers by.
  engine::Object& watch = world.createObject("TutorialControls", &rideUi);
  auto* reporter = watch.addComponent<menus::TutorialCompleteTests>();
  reporter->Manager = manager;
  auto* onRide = watch.addComponent<menus::TutorialOnRide>();
  onRide->Tutorial = root;
  onRide->Manager = manager;
  onRide->Reporter = reporter;
  const engine::Ref<ride::GamePlayController> controller = &ride;
  const auto bike = [controller]() -> const ride::playerBIKEControl* {
    return controller ? controller->playerBikeScript.get() : nullptr;
  };
  onRide->Controls = {
      .driving = [bike] { return bike() && bike()->isAccelerationApply; },
      .racing = [] { return ride::NitrousIndicator::Static && ride::NitrousIndicator::Static->isNitrousOn; },
      .braking = [bike] { return bike() && bike()->isBreakApply; },
      .steering = [input =
                       &world.engine().input()] { return std::abs(input->acceleration().x) > kSteerTilt; },
  };
}

}  // namespace content
