#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiKit.h"
#include "data/LanguageService.h"
#include "data/TextTranslator.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace content::menu {

engine::Object& menuCanvas(engine::World& world, engine::Color background) {
  engine::Object& cameraObject = world.createObject("MainCamera");
  cameraObject.setTag("MainCamera");
  auto* camera = cameraObject.addComponent<engine::Camera>();
  camera->clearFlags = engine::ClearMode::SolidColor;
  camera->backgroundColor = background;

  engine::Object& canvasObject = world.createObject("Canvas");
  auto* canvas = canvasObject.addComponent<engine::Canvas>();
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  canvasObject.addComponent<engine::RectTransform>();
  return canvasObject;
}

void backdrop(engine::World& world, engine::Transform& canvas) {
  engine::Object& sky = ui::fullScreen(world, "Backdrop", canvas);
  ui::panel(sky, engine::Color::bytes(60, 120, 190)).raycastTarget = false;
  engine::Object& glow = ui::element(world, "Horizon", sky.transform(), {0.5f, 0.0f}, {0, 0}, {4000, 330});
  ui::panel(glow, engine::Color::bytes(250, 170, 90)).raycastTarget = false;
  engine::Object& road = ui::element(world, "Road", sky.transform(), {0.5f, 0.0f}, {0, 0}, {4000, 200});
  ui::panel(road, engine::Color::bytes(52, 56, 64)).raycastTarget = false;
  for (int i = -6; i <= 6; ++i) {
    auto& dash = ui::element(world, "Lane", road.transform(), {0.5f, 0.5f}, {i * 220.0f, 0}, {110, 12});
    ui::panel(dash, engine::Color::bytes(240, 240, 230)).raycastTarget = false;
  }
}

engine::Text& title(engine::World& world, engine::Transform& parent, const std::string& text, float y) {
  engine::Object& o = ui::element(world, "Title", parent, {0.5f, 1.0f}, {0, y}, {1100, 90});
  return ui::label(o, text, 60, kGold);
}

engine::Text& translate(engine::Text& text, const std::string& key) {
  auto* translator = text.object().addComponent<data::TextTranslator>();
  translator->KEY = key;
  // Added to a live object, the translator was enabled before it knew its key.
  if (translator->isActiveAndEnabled()) translator->UpdateText();
  return text;
}

engine::Object& translate(engine::Object& labelled, const std::string& key) {
  if (auto* text = labelled.getComponentInChildren<engine::Text>(true)) {
    translate(*text, key);
  } else {
    engine::Log::error("\"{}\" has no text to translate to {}", labelled.name(), key);
  }
  return labelled;
}

std::string textOf(engine::World& world, const std::string& key, const std::string& fallback) {
  try {
    return data::LanguageService::of(world.engine()).language().Get(key);
  } catch (const std::exception&) {
    return fallback;  // broken language data, already logged
  }
}

engine::Object& button(engine::World& world, engine::Transform& parent, const std::string& name,
                       engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Color color,
                       const std::string& caption, engine::Object* target, const std::string& operation) {
  engine::Object& b = ui::element(world, name, parent, anchor, position, size);
  ui::panel(b, color);
  ui::label(ui::element(world, "Label", b.transform(), {0.5f, 0.5f}, {0, 0}, size), caption,
            static_cast<int>(size.y * 0.42f), kInk);
  auto* clicked = b.addComponent<engine::Button>();
  if (target) clicked->onClick.bind(target->ref(), operation);
  return b;
}

}  // namespace content::menu
