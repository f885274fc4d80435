/*
 * Builds the pieces that menu screens are put together from. menuCanvas comes first, because the
 * visible pieces need a parent transform under its canvas; titledScreen, for example, then adds
 * the backdrop, a full-screen object and the title in that order. logo, title and button return
 * what they made, so a caller can go on changing it or hand it to translate. translate attaches a
 * component that knows the key, while textOf only hands back a string.
 */
#include "content/models/ArtKit.h"
#include "content/scenes/MenuBackdrop.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiKit.h"
#include "data/LanguageService.h"
#include "data/TextTranslator.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace content::menu {

// The camera's name matters as well as its tag: buildStoreScene finds it again with
// world.find("MainCamera").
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
  ArtKit kit;  // the street's models keep their meshes after the kit is gone
  buildMenuBackdrop(world, kit);
  // Dimmed, so the screen's own panels read first.
  ui::panel(ui::fullScreen(world, "Backdrop", canvas), ui::style::kDim).raycastTarget = false;
}

engine::Image& logo(engine::World& world, engine::Transform& parent, engine::Vec2 anchor,
                    engine::Vec2 position, float width) {
  // The height keeps the picture's proportions: a picture twice as wide as it is high, asked for
  // at 400 units, becomes 400 × 200.
  const engine::Vec2 size{width, width * ui::kLogoPixels.y / ui::kLogoPixels.x};
  engine::Image& image =
      ui::panel(ui::element(world, "Logo", parent, anchor, position, size), engine::Color::white());
  image.sprite = ui::logoPicture();
  image.raycastTarget = false;
  return image;
}

engine::Text& title(engine::World& world, engine::Transform& parent, const std::string& text, float y) {
  // A plate behind the words keeps them readable over a live backdrop.
  ui::card(ui::element(world, "TitlePlate", parent, {0.5f, 1.0f}, {0, y - 9}, {800, 72}), kCard)
      .raycastTarget = false;
  // The plate is a sibling made before the words, not their parent, so moving or hiding the
  // returned text leaves the plate where it is. Its extra offset of 9 is half the difference in
  // height, (90 - 72) / 2.
  engine::Object& o = ui::element(world, "Title", parent, {0.5f, 1.0f}, {0, y}, {1100, 90});
  return ui::label(o, text, ui::style::kTitleSize, kGold);
}

engine::Text& translate(engine::Text& text, const std::string& key) {
  auto* translator = text.object().addComponent<data::TextTranslator>();
  translator->KEY = key;
  // Added to a live object, the translator was enabled before it knew its key.
  if (translator->isActiveAndEnabled()) translator->UpdateText();
  return text;
}

// Uses the first text found in the object, which for a button made here is its "Label" child.
// Without one it logs an error and still returns the object, so a chained call goes on.
engine::Object& translate(engine::Object& labelled, const std::string& key) {
  if (auto* text = labelled.getComponentInChildren<engine::Text>(true)) {
    translate(*text, key);
  } else {
    engine::Log::error("\"{}\" has no text to translate to {}", labelled.name(), key);
  }
  return labelled;
}

// The result is a copy taken now: a later change of language does not reach it.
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
  // The caption sits a little high, on the raised face above the button's lip.
  ui::label(ui::element(world, "Label", b.transform(), {0.5f, 0.5f}, {0, size.y * 0.03f}, size), caption,
            static_cast<int>(size.y * ui::style::kCaptionShare), kInk);
  auto* clicked = b.addComponent<engine::Button>();
  // The operation is bound by name, so the compiler cannot catch a misspelt one. With no target
  // nothing is bound, and the caller has to wire the click.
  if (target) clicked->onClick.bind(target->ref(), operation);
  ui::styleButton(world, b, color);
  return b;
}

}  // namespace content::menu
