// The "StuntPark": the physics bicycle in a park of its own, with its chase camera, the keys,
// the on-screen buttons and joysticks (switched by two tabs), the speed and crash read-out, and
// the mouse drag tool.

#include "bicycle/ChangeController.h"
#include "bicycle/DragBody.h"
#include "bicycle/MobileControlsButtons.h"
#include "bicycle/StuntParkEntrance.h"
#include "bicycle/bicycleReadout.h"
#include "bicycle/bicycle_code.h"
#include "bicycle/camSwitcher.h"
#include "bicycle/controlHub.h"
#include "bicycle/keyboardControls.h"
#include "bicycle/mobileControls.h"
#include "content/models/Environment.h"
#include "content/models/PhysicsBicycle.h"
#include "content/models/Rider.h"
#include "content/models/StuntPark.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"

namespace content {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;

// An alpha of 170 in 255, about two thirds, lets the park show through the steering, trick and
// stick-layout keys.
constexpr Color kKey = Color::bytes(20, 24, 36, 170);

// A button that calls `down` while pressed and `up` on release, on `target`.
Object& holdButton(engine::World& world, engine::Transform& parent, const std::string& name, Vec2 anchor,
                   Vec2 at, Vec2 size, Color color, const std::string& caption, Object& target,
                   const std::string& down, const std::string& up, engine::Value argument = {}) {
  Object& o = ui::element(world, name, parent, anchor, at, size);
  ui::panel(o, color);
  ui::label(ui::element(world, "Caption", o.transform(), {0.5f, 0.5f}, {0, 0}, size), caption, 24,
            menu::kInk);
  // label() makes captions ignore touches, so a press on the words still reaches this object,
  // which carries the trigger.
  auto* trigger = o.addComponent<engine::EventTrigger>();
  // The argument goes with the press alone: Left and Right bind the same method with -1 and 1, and
  // their shared release carries no direction.
  trigger->onPointerDownCalls.bind(target.ref(), down, std::move(argument));
  // HOP, FLIP and 180 pass an empty `up`, as they act once on the press and have nothing to end.
  if (!up.empty()) trigger->onPointerUpCalls.bind(target.ref(), up);
  return o;
}

// Builds a plate with a knob at its centre, 0.4 of its size, and returns the plate. Both objects
// are named "Stick", so a search by name needs the parent to tell them apart.
Object& stick(engine::World& world, engine::Transform& parent, Vec2 anchor, Vec2 at, float size) {
  Object& bg = ui::element(world, "Stick", parent, anchor, at, {size, size});
  // This replaces the pivot that element() copied from the anchor, so `at` places the plate's
  // bottom-right corner. The left stick, at {200, 10} and 160 wide, therefore covers 40 to 200
  // from the left edge.
  bg.getComponent<engine::RectTransform>()->pivot = {1.0f, 0.0f};  // so the stick spans -1..1 both ways
  ui::panel(bg, Color::bytes(255, 255, 255, 60));
  Object& knob =
      ui::element(world, "Stick", bg.transform(), {0.5f, 0.5f}, {0, 0}, {size * 0.4f, size * 0.4f});
  ui::panel(knob, Color::bytes(255, 255, 255, 170));
  return bg;
}

// Handlers are bound by name as strings, so renaming one of these methods needs the same change
// here; the compiler won't point it out. The wheelie button is handed back through `wheeling`
// because it hangs on the canvas, not under `buttons`, and so has to be shown or hidden
// separately.
void buttonLayout(engine::World& world, engine::Transform& canvas, Object& controls, Object& buttons,
                  Object*& wheeling) {
  engine::Transform& b = buttons.transform();
  holdButton(world, b, "Race", {1, 0}, {-260, 30}, {150, 150}, menu::kGo, "PEDAL", controls,
             "RacePressedDown", "RacePressedUp");
  holdButton(world, b, "Brake", {1, 0}, {-430, 30}, {140, 110}, menu::kStop, "BRAKE", controls,
             "BrakePressedDown", "BrakePressedUp");
  holdButton(world, b, "Left", {0, 0}, {30, 30}, {140, 140}, kKey, "<", controls, "MovementPressedDown",
             "MovementPressedUp", engine::Value(-1.0f));
  holdButton(world, b, "Right", {0, 0}, {190, 30}, {140, 140}, kKey, ">", controls, "MovementPressedDown",
             "MovementPressedUp", engine::Value(1.0f));
  // The three trick keys are 64 high and step up by 80, leaving gaps of 16.
  holdButton(world, b, "Jump", {1, 0}, {-20, 130}, {130, 64}, kKey, "HOP", controls, "Jump", "");
  holdButton(world, b, "Flip", {1, 0}, {-20, 210}, {130, 64}, kKey, "FLIP", controls, "Flip360", "");
  holdButton(world, b, "Turn", {1, 0}, {-20, 290}, {130, 64}, kKey, "180", controls, "Left180", "");
  wheeling = &holdButton(world, canvas, "WheelingButton", {1, 0}, {-260, 200}, {150, 70}, menu::kGold,
                         "WHEELIE", controls, "WheelingPressedDown", "WheelingPressedUp");
}

Object& joystickLayout(engine::World& world, engine::Transform& canvas) {
  Object& joysticks = ui::fullScreen(world, "Joysticks", canvas);
  ui::panel(joysticks, Color::clear());  // the whole screen takes the sticks' drags
  auto* sticks = joysticks.addComponent<bicycle::mobileControls>();
  sticks->bgImgJoyRight = stick(world, joysticks.transform(), {1, 0}, {-170, 30}, 260).ref();
  sticks->bgImgJoyLeft = stick(world, joysticks.transform(), {0, 0}, {200, 10}, 160).ref();
  const struct {
    const char* name;
    const char* caption;
  } keys[] = {{"Button_X", "REAR"},
              {"Button_R", "UP"},
              {"Button_Rf", "START"},
              {"Button_E", "ESP"},
              {"Button_rev", "REV"}};
  // Five keys, 120 apart, run from -240 to 240 and so sit centred; adding a key means moving this
  // start. At 100 wide they leave gaps of 20.
  float x = -240.0f;
  for (const auto& k : keys) {
    Object& o = ui::element(world, k.name, joysticks.transform(), {0.5f, 0.0f}, {x, 20}, {100, 56});
    ui::panel(o, kKey);
    ui::label(ui::element(world, "Caption", o.transform(), {0.5f, 0.5f}, {0, 0}, {100, 56}), k.caption, 20,
              menu::kInk);
    x += 120.0f;
  }
  return joysticks;
}

void controlsInterface(engine::World& world, bicycle::controlHub& hub) {
  Object& canvasObject = world.createObject("Canvas");
  auto* canvas = canvasObject.addComponent<engine::Canvas>();
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  canvasObject.addComponent<engine::RectTransform>();
  engine::Transform& c = canvasObject.transform();

  // A sizeless object that holds the control components. It stands beside the two layouts rather
  // than inside one, so hiding a layout doesn't switch off the object the buttons call.
  Object& controls = ui::element(world, "Controls", c, {0, 0}, {0, 0}, {0, 0});
  auto* layout = controls.addComponent<bicycle::MobileControlsButtons>();
  layout->outsideControls = &hub;
  Object& buttons = ui::fullScreen(world, "Buttons", c);
  // buttonLayout fills this in, and it is dereferenced at the end, so that call has to come first.
  Object* wheeling = nullptr;
  buttonLayout(world, c, controls, buttons, wheeling);
  Object& joysticks = joystickLayout(world, c);

  // The two tabs choosing the layout, each with the mark of the layout shown.
  auto tab = [&](const std::string& name, float y, const std::string& caption,
                 const std::string& operation) -> Object& {
    // Pressing the tab calls `operation` on the controls object, the one that also gets the
    // ChangeController.
    Object& o =
        menu::button(world, c, name, {1, 1}, {-20, y}, {150, 44}, menu::kCard, caption, &controls, operation);
    Object& mark = ui::element(world, "Shown", o.transform(), {0, 0.5f}, {4, 0}, {10, 30});
    ui::panel(mark, menu::kGold).raycastTarget = false;
    return mark;
  };
  auto* change = controls.addComponent<bicycle::ChangeController>();
  // The tab helper returns the gold mark, so ButtonControls and JoystickControls refer to marks,
  // not to the tabs or the layouts. Hiding a mark leaves its tab in place to be pressed.
  change->ButtonControls = tab("ButtonsTab", -64, "BUTTONS", "ButtonControlsOn").ref();
  change->JoystickControls = tab("SticksTab", -114, "STICKS", "JoystickControlsOn").ref();
  // Only the BUTTONS mark is left showing at the start.
  change->JoystickControls->setActive(false);
  change->Buttons = buttons.ref();
  change->Joysticks = joysticks.ref();
  change->WheelingButton = wheeling->ref();
}

}  // namespace

// Builds in order of need: the park before the rider, who is given its kicker; the hub before the
// touch controls that drive it; the bicycle before the rider, camera and read-out that refer to
// it.
void buildStuntParkScene(engine::World& world, ArtKit& kit) {
  buildEnvironment(world, kit, countrysideLook());
  buildStuntPark(world, kit);

  Object& scenario = world.createObject("gameScenario");
  // The hub is shared: the touch controls get a pointer to it, while the keyboard controls sit on
  // the same object.
  auto* hub = scenario.addComponent<bicycle::controlHub>();
  scenario.addComponent<bicycle::keyboardControls>();

  Object& bike = buildPhysicsBicycle(world, kit, bicycle::bicycle_code::kStartPosition);
  // The ragdoll falls off the bicycle's body, which carries the rider's bulk as well.
  if (auto* physics = world.engine().system<engine::PhysicsWorld>())
    physics->ignoreLayerCollision(kPhysicsBicycleLayer, kRagdollLayer);
  Object& ragdoll = buildRiderRagdoll(world, kit);
  // The kicker is looked up by its path, so this needs buildStuntPark to have run and those object
  // names to stay as they are. The ragdoll is built beforehand because the rider takes it as an
  // argument.
  buildRider(world, kit, bike, ragdoll, world.find("StuntPark/Kicker"), 10.0f);

  Object& cameraObject = world.createObject("MainCamera");
  cameraObject.setTag("MainCamera");
  // Starts one unit above the bicycle's start position and three back along z, so the first view
  // is already near the bicycle.
  cameraObject.transform().setPosition(bicycle::bicycle_code::kStartPosition + engine::Vec3(0, 1, -3));
  auto* camera = cameraObject.addComponent<engine::Camera>();
  camera->nearClipPlane = 0.1f;
  Object& around = world.createObject("AroundCamera");
  around.addComponent<engine::Camera>();
  // Leaves the main camera as the one switched on at the start; camSwitcher holds references to
  // both.
  around.setActive(false);
  auto* chase = cameraObject.addComponent<bicycle::camSwitcher>();
  chase->backCamera = cameraObject.ref();
  chase->aroundCamera = around.ref();
  chase->cameraTarget = bike.ref();
  cameraObject.addComponent<bicycle::DragBody>();  // the mouse picks up loose things, the bicycle too

  controlsInterface(world, *hub);
  // Goes on the scenario object and reads the bicycle through its bicycle_code component.
  scenario.addComponent<bicycle::bicycleReadout>()->bike = bike.getComponent<bicycle::bicycle_code>();
}

}  // namespace content
