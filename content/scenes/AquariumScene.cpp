// The "Aquarium": a lit fish tank seen through its front glass, with sand, rocks and plants, a
// body of water whose upper layer and surface are trigger volumes, the hunting fish driven by
// the keys, its prey swimming in circles, and the on-screen attack button.

#include "content/models/AquariumArt.h"
#include "content/scenes/DeveloperScenes.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "menus/BackHandler.h"
#include "tools/DeveloperMenu.h"
#include "tools/FishSimulator.h"
#include "tools/PreyFish.h"
#include "tools/WaterVolume.h"

namespace content {
namespace {

using engine::Color;
using engine::Vec3;

// Makes a new material on each call. The colour's alpha sets how much shows through: 70 of 255 is
// about 27% cover for the water, 120 about 47% for the surface. Two-sided, so a flat sheet is seen
// from above and below alike.
std::shared_ptr<engine::Material> seeThrough(const std::string& name, Color color) {
  auto m = std::make_shared<engine::Material>();
  m->name = name;
  m->blend = engine::BlendMode::Transparent;
  m->color = color;
  m->twoSided = true;
  return m;
}

// Places a model at an offset in the parent's space. The name matters beyond display: the mouth is
// later found by a path that includes the jaw's name.
engine::Object& part(engine::World& world, const std::string& name, engine::Transform& parent, Vec3 at,
                     const Model& model) {
  engine::Object& o = world.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  attachModel(o, model);
  return o;
}

// An invisible solid box; what the viewer sees of the tank comes from the models. The centre is in
// the tank's space.
void wall(engine::World& world, const std::string& name, engine::Transform& tank, Vec3 centre, Vec3 size) {
  engine::Object& o = world.createObject(name, &tank);
  o.transform().setLocalPosition(centre);
  o.addComponent<engine::BoxCollider>()->setSize(size);
}

// Fills the tank's whole width and depth between two heights given in the tank's space. For the
// upper layer, from 1.2 to 0.4 below the water level, that gives a box 0.8 high centred 0.8 below
// the level.
void waterVolume(engine::World& world, const std::string& name, engine::Transform& tank, float bottom,
                 float top, const std::string& enter, const std::string& exit) {
  engine::Object& o = world.createObject(name, &tank);
  o.transform().setLocalPosition({0, (bottom + top) / 2.0f, 0});
  auto* box = o.addComponent<engine::BoxCollider>();
  box->setSize({2 * kTankHalfWidth, top - bottom, 2 * kTankHalfDepth});
  // A trigger reports the fish without stopping it; a solid box here would act as a ceiling in the
  // water.
  box->setIsTrigger(true);
  auto* report = o.addComponent<tools::WaterVolume>();
  report->enterMessage = enter;
  report->exitMessage = exit;
}

// Sets up the camera and ambient colour as well as the lamps. The camera stands in front of the
// front glass and looks along +z, dropping 0.4 over 12.5, a tilt of not quite 2 degrees.
void lights(engine::World& world) {
  engine::Object& cameraObject = world.createObject("MainCamera");
  cameraObject.setTag("MainCamera");
  cameraObject.transform().setPosition({0, 2.6f, -12.5f});
  cameraObject.transform().lookAt({0, 2.2f, 0});
  auto* camera = cameraObject.addComponent<engine::Camera>();
  camera->fieldOfView = 42.0f;
  camera->clearFlags = engine::ClearMode::SolidColor;
  camera->backgroundColor = Color::bytes(16, 20, 28);  // a dim room around the tank

  engine::Object& sun = world.createObject("TankLamp");
  sun.transform().setEulerAngles({65, 20, 0});
  auto* lamp = sun.addComponent<engine::Light>(engine::LightType::Directional);
  lamp->color = Color::bytes(230, 245, 255);
  lamp->intensity = 1.1f;
  // A bluish light half a unit under the surface and a little towards the viewer, so the side of
  // the fish that the camera sees is lit.
  engine::Object& glow = world.createObject("WaterGlow");
  glow.transform().setPosition({0, kWaterLevel - 0.5f, -1.0f});
  auto* point = glow.addComponent<engine::Light>(engine::LightType::Point);
  point->color = Color::bytes(120, 200, 255);
  point->intensity = 1.2f;
  point->range = 9.0f;

  auto* settings = world.createObject("RenderSettings").addComponent<engine::RenderSettings>();
  settings->ambientLight = Color::bytes(60, 90, 120);
}

// Needs the attack button to exist already, and must run before prey, which takes this fish and
// looks up its mouth.
engine::Object& hunter(engine::World& world, ArtKit& kit, engine::Object& attackButton) {
  engine::Object& fish = world.createObject("Fish");
  fish.setTag("Player");
  fish.transform().setPosition({-2.5f, 2.4f, -0.3f});
  fish.transform().setEulerAngles({0, -15, 0});
  attachModel(fish, hunterFishBody(kit));
  // The fish points along its own +x: the tail joint is 0.75 behind the middle and the jaw 0.45
  // ahead of it.
  engine::Object& tail = part(world, "Tail", fish.transform(), {-0.75f, 0, 0}, hunterFishTail(kit));
  (void)tail;
  engine::Object& jaw = part(world, "Jaw", fish.transform(), {0.45f, -0.12f, 0}, hunterFishJaw(kit));
  // A child of the jaw, so it follows when the jaw moves. At rest it lies at x 0.45 + 0.3 = 0.75
  // and y -0.12 + 0.05 = -0.07 in the fish's space, just inside the collider's front face at 0.8.
  engine::Object& mouth = world.createObject("Mouth", &jaw.transform());
  mouth.transform().setLocalPosition({0.3f, 0.05f, 0});

  auto* body = fish.addComponent<engine::RigidBody>();
  body->setMass(2000.0f);         // heavy enough that the swimming force nudges rather than flings it
  body->setFreezeRotation(true);  // the controller turns it, contacts do not
  body->setUseGravity(false);     // it starts under water
  fish.addComponent<engine::BoxCollider>()->setSize({1.6f, 0.7f, 0.6f});
  auto* animator = fish.addComponent<engine::Animator>();
  animator->setController(hunterFishAnimations());

  auto* sim = fish.addComponent<tools::FishSimulator>();
  // Must agree with the start position and with gravity being off above; a fish starting out of
  // the water would need all three changed.
  sim->CurrentState = tools::FishState::UnderWater;
  sim->MouthJoint = mouth;
  sim->ManualAttackButton = attackButton;
  return fish;
}

// The prey get no body or collider here, so the glass does not hold them: each centre and radius
// must keep the whole circle inside the tank. The first, for one, strays up to 1.8 from its
// centre. Their start is not set here either, as PreyFish moves them.
void prey(engine::World& world, ArtKit& kit, engine::Object& fish) {
  const struct {
    Vec3 centre;
    float radius, speed, phase;
  } schools[] = {{{1.0f, 1.6f, 0.2f}, 1.8f, 1.2f, 0.0f},
                 {{1.2f, 2.7f, -0.2f}, 1.4f, -1.0f, 120.0f},
                 {{-1.5f, 3.4f, 0.4f}, 2.2f, 0.9f, 250.0f},
                 {{3.2f, 1.1f, 0.0f}, 1.0f, 1.4f, 60.0f},
                 {{-3.8f, 1.4f, 0.5f}, 1.2f, -1.1f, 300.0f}};
  int i = 0;
  // The path follows the object names given in hunter, so renaming the fish, jaw or mouth there
  // breaks this lookup. Found once and shared by every prey.
  engine::Object* mouth = world.find("Fish/Jaw/Mouth");
  for (const auto& s : schools) {
    engine::Object& p = world.createObject("Prey " + std::to_string(++i));
    attachModel(p, preyFish(kit));
    auto* swim = p.addComponent<tools::PreyFish>();
    swim->hunter = fish;
    swim->hunterMouth = mouth;
    swim->centre = s.centre;
    swim->radius = s.radius;
    swim->speed = s.speed;
    swim->phase = s.phase;
  }
}

}  // namespace

// The order matters in the second half: the button comes first because the fish keeps it, then the
// fish, then the button's click is bound to the fish, and last the prey that the fish hunts.
void buildAquariumScene(engine::World& world, ArtKit& kit) {
  lights(world);

  // The tank stays at the origin, so its space and the world's agree. The glow, the fish and the
  // prey use world positions and would be left behind if it were moved.
  engine::Object& tank = world.createObject("Tank");
  attachModel(tank, tankFrame(kit));
  part(world, "Floor", tank.transform(), {0, 0, 0}, tankFloor(kit));
  // Water, drawn after the solid parts, and its bright surface.
  engine::Object& water = world.createObject("Water", &tank.transform());
  // With a height of the water level less 0.3, this centre puts the bottom at 0.3, the top of the
  // sand, and the top exactly at the water level. The box is 0.05 narrower than the tank, 0.025 a
  // side, so its faces do not share a plane with the glass.
  water.transform().setLocalPosition({0, kWaterLevel / 2.0f + 0.15f, 0});
  water.addComponent<engine::MeshRenderer>(
      engine::meshes::shared(
          engine::meshes::box({2 * kTankHalfWidth - 0.05f, kWaterLevel - 0.3f, 2 * kTankHalfDepth - 0.05f})),
      seeThrough("AquariumWater", Color::bytes(60, 150, 200, 70)));
  engine::Object& surface = world.createObject("Surface", &tank.transform());
  surface.transform().setLocalPosition({0, kWaterLevel, 0});
  surface.addComponent<engine::MeshRenderer>(
      engine::meshes::shared(engine::meshes::plane(2 * kTankHalfWidth - 0.05f, 2 * kTankHalfDepth - 0.05f)),
      seeThrough("AquariumSurface", Color::bytes(170, 225, 250, 120)));

  // Glass and floor hold the fish in; the water's upper layer and its surface report it.
  wall(world, "GlassFront", tank.transform(), {0, kTankHeight / 2.0f, -kTankHalfDepth - 0.1f},
       {2 * kTankHalfWidth, kTankHeight, 0.2f});
  // Each pane is 0.2 thick and centred 0.1 beyond the inside of the tank, so its inner face lies
  // exactly on the half depth or half width and takes no room from the water.
  wall(world, "GlassBack", tank.transform(), {0, kTankHeight / 2.0f, kTankHalfDepth + 0.1f},
       {2 * kTankHalfWidth, kTankHeight, 0.2f});
  wall(world, "GlassLeft", tank.transform(), {-kTankHalfWidth - 0.1f, kTankHeight / 2.0f, 0},
       {0.2f, kTankHeight, 2 * kTankHalfDepth});
  wall(world, "GlassRight", tank.transform(), {kTankHalfWidth + 0.1f, kTankHeight / 2.0f, 0},
       {0.2f, kTankHeight, 2 * kTankHalfDepth});
  // Solid from 0 to 0.3, which is where the visible water begins.
  wall(world, "Sand", tank.transform(), {0, 0.15f, 0}, {2 * kTankHalfWidth, 0.3f, 2 * kTankHalfDepth});
  // Its underside is at the tank's full height, so a fish that leaves the water still cannot leave
  // the tank.
  wall(world, "Lid", tank.transform(), {0, kTankHeight + 0.1f, 0},
       {2 * kTankHalfWidth, 0.2f, 2 * kTankHalfDepth});
  waterVolume(world, "WaterUp", tank.transform(), kWaterLevel - 1.2f, kWaterLevel - 0.4f,
              "TestPlayerStateOnWaterUpCollission", "TestPlayerStateOnWaterUpNotColliding");
  // Starts where the upper layer ends and reaches 0.3 above the water level. The fish's collider
  // is 0.7 high, so while crossing the shared edge it can be in both volumes at once: entering one
  // may be reported before leaving the other.
  waterVolume(world, "WaterTop", tank.transform(), kWaterLevel - 0.4f, kWaterLevel + 0.3f,
              "TestPlayerStateOnWaterTopCollission", "TestPlayerStateOnWaterTopNotColliding");

  // The interface: the attack button and the keys.
  engine::Object& canvasObject = world.createObject("Canvas");
  auto* canvas = canvasObject.addComponent<engine::Canvas>();
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  canvasObject.addComponent<engine::RectTransform>();
  // No click target is given yet, because the fish that answers it is built further down.
  engine::Object& attack = menu::button(world, canvasObject.transform(), "AttackButton", {1.0f, 0.0f},
                                        {-40, 40}, {220, 90}, menu::kStop, "ATTACK", nullptr, "");
  ui::label(ui::element(world, "Keys", canvasObject.transform(), {0.5f, 1.0f}, {0, -24}, {1240, 36}),
            "Up: swim   W/S: rise and dive   A/D: turn   Space: boost   Esc: developer menu", 22, menu::kInk);

  engine::Object& fish = hunter(world, kit, attack);
  // Bound by name, so renaming the method in the simulator means changing this text too.
  attack.getComponent<engine::Button>()->onClick.bind(fish.ref(), "ManualAttackButtonPressed");
  prey(world, kit, fish);

  world.createObject("BackHandler").addComponent<menus::BackHandler>()->BackSceneName =
      tools::DeveloperMenu::kSceneName;
}

}  // namespace content
