// The developer menu: every scene of the game by name, the developer settings and the aquarium.

#include "content/scenes/DeveloperScenes.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tools/DeveloperMenu.h"

namespace content {
namespace {

constexpr engine::Color kPanel = engine::Color::bytes(26, 34, 56, 235);

// The developer keys switch: on, each scene opened from here gets the capture camera.
void devKeysSwitch(engine::World& world, engine::Transform& parent, engine::Object& menuObject) {
  engine::Object& row = ui::element(world, "DevKeys", parent, {0.5f, 1.0f}, {0, -90}, {400, 70});
  ui::panel(row, menu::kCard);
  ui::label(ui::element(world, "Caption", row.transform(), {0.0f, 0.5f}, {20, 0}, {300, 60}),
            "Developer keys (capture camera: F, I, O, P, G)", 20, menu::kInk, engine::TextAnchor::MiddleLeft);
  engine::Object& box = ui::element(world, "Box", row.transform(), {1.0f, 0.5f}, {-20, 0}, {50, 50});
  ui::panel(box, engine::Color::bytes(12, 16, 28));
  engine::Object& mark = ui::element(world, "Check", box.transform(), {0.5f, 0.5f}, {0, 0}, {34, 34});
  auto* toggle = box.addComponent<engine::Toggle>();
  toggle->graphic = &ui::panel(mark, menu::kGo);
  toggle->setIsOn(true, false);
  toggle->onValueChanged.bind(menuObject.ref(), "SetDevKeys");
}

}  // namespace

void buildDeveloperMenuScene(engine::World& world) {
  engine::Object& canvas = menu::menuCanvas(world, engine::Color::bytes(14, 18, 30));
  engine::Object& screen = ui::fullScreen(world, "Screen", canvas.transform());
  menu::title(world, screen.transform(), "DEVELOPER MENU", -50.0f);

  engine::Object& menuObject = world.createObject("DeveloperMenu");
  menuObject.addComponent<tools::DeveloperMenu>()->captureCamera = [](engine::World& w) {
    buildCaptureCamera(w);
  };

  // Scenes, two columns on the left.
  engine::Object& scenes =
      ui::element(world, "Scenes", screen.transform(), {0.0f, 0.5f}, {24, -50}, {590, 480});
  ui::card(scenes, kPanel);  // below the title also on a tall phone's shorter canvas
  ui::label(ui::element(world, "Heading", scenes.transform(), {0.5f, 1.0f}, {0, -30}, {560, 40}), "SCENES",
            28, menu::kGold);
  int i = 0;
  for (const engine::SceneEntry& entry : world.engine().scenes().entries()) {
    if (entry.name == tools::DeveloperMenu::kSceneName || entry.name == kAquariumSceneName) continue;
    const float x = i % 2 == 0 ? -142.0f : 142.0f;
    const float y = 130.0f - 70.0f * static_cast<float>(i / 2);
    engine::Object& b = menu::button(world, scenes.transform(), entry.name, {0.5f, 0.5f}, {x, y}, {270, 58},
                                     menu::kCardOpaque, entry.name, &menuObject, "OpenScene");
    b.getComponent<engine::Button>()->onClick.bindings().back().argument = engine::Value(entry.name);
    // Long scene names in a smaller type, on one line.
    if (entry.name.size() > 16)
      if (auto* caption = b.getComponentInChildren<engine::Text>()) caption->fontSize = 17;
    ++i;
  }

  // Settings and the aquarium on the right; the two panels fit side by side on a tablet too.
  engine::Object& side =
      ui::element(world, "Settings", screen.transform(), {1.0f, 0.5f}, {-24, -50}, {440, 480});
  ui::card(side, kPanel);
  ui::label(ui::element(world, "Heading", side.transform(), {0.5f, 1.0f}, {0, -30}, {400, 40}), "SETTINGS",
            28, menu::kGold);
  devKeysSwitch(world, side.transform(), menuObject);

  // Kept apart for the ad layer's network fill rates and the wall clock, which come with them.
  engine::Object& later =
      ui::element(world, "AdFillRates", side.transform(), {0.5f, 1.0f}, {0, -205}, {400, 150});
  ui::panel(later, menu::kCard);
  ui::label(ui::element(world, "Note", later.transform(), {0.5f, 0.5f}, {0, 0}, {380, 140}),
            "Ad network fill rates and the wall clock are set here once the game has them.", 20,
            engine::Color::bytes(170, 180, 200));

  engine::Object& fish =
      menu::button(world, side.transform(), "AquariumButton", {0.5f, 0.0f}, {0, 30}, {400, 90},
                   engine::Color::bytes(30, 120, 170), "AQUARIUM", &menuObject, "OpenScene");
  fish.getComponent<engine::Button>()->onClick.bindings().back().argument =
      engine::Value(std::string(kAquariumSceneName));
}

}  // namespace content
