/*
 * Builds the interface's common pieces: placed objects, panels, cards, captions, buttons and
 * icons. The builders add components to scene objects and return references, so callers can go on
 * adjusting them. Cards, buttons and icons get their pictures through picture(), which draws each
 * one on first use and then reuses it within the same world. Rects, images and texts are added
 * without looking for earlier ones, except that styleButton reuses an image already present.
 */
#include "content/scenes/UiKit.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace content::ui {
namespace {

// The style's pictures live on a hidden object of the scene, one image each, so every screen
// element of the scene shows the same picture.
constexpr const char* kStyleObject = "UiStyle";

// `draw` runs only when no slot of this name holds a picture yet. The cache belongs to the world,
// so another scene's world draws its own set.
template <typename Draw>
std::shared_ptr<engine::Texture> shared(engine::World& world, const std::string& name, Draw&& draw) {
  // The holder is kept inactive so its images don't show, which is why the search must include
  // inactive objects; otherwise each request would make a new holder.
  engine::Object* holder = world.findIncludingInactive(kStyleObject);
  if (!holder) {
    holder = &world.createObject(kStyleObject);
    holder->setActive(false);
  }
  if (engine::Transform* slot = holder->transform().find(name))
    if (auto* image = slot->object().getComponent<engine::Image>(); image && image->sprite)
      return image->sprite;
  engine::Object& slot = world.createObject(name, &holder->transform());
  auto* image = slot.addComponent<engine::Image>();
  image->sprite = draw();
  return image->sprite;
}

}  // namespace

engine::Object& element(engine::World& world, const std::string& name, engine::Transform& parent,
                        engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
  engine::Object& o = world.createObject(name, &parent);
  auto* r = o.addComponent<engine::RectTransform>();
  r->setAnchors(anchor, anchor);
  // With the pivot equal to the anchor, `position` is the gap between matching points: anchor {1,
  // 0} with {-20, 130} puts the bottom-right corner 20 in from the right and 130 up.
  r->pivot = anchor;
  r->anchoredPosition = position;
  r->sizeDelta = size;
  return o;
}

engine::Object& fullScreen(engine::World& world, const std::string& name, engine::Transform& parent) {
  engine::Object& o = world.createObject(name, &parent);
  o.addComponent<engine::RectTransform>()->stretch();
  return o;
}

engine::Image& panel(engine::Object& o, engine::Color color) {
  auto* img = o.addComponent<engine::Image>();
  img->color = color;
  return *img;
}

// Slicing keeps the corners' shape while the middle stretches, so one picture serves cards of
// different sizes.
engine::Image& card(engine::Object& o, engine::Color color, Face face) {
  engine::Image& img = panel(o, color);
  img.sprite = picture(o.world(), face);
  img.type = engine::ImageType::Sliced;
  img.border = engine::Vec4(kFaceBorder);
  img.borderScale = style::kCorner / 24.0f;  // the pictures' corners are 24 pixels round
  return img;
}

engine::Text& label(engine::Object& o, const std::string& text, int fontSize, engine::Color color,
                    engine::TextAnchor alignment) {
  auto* t = o.addComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  // Touches pass through the words to whatever lies behind, such as the button they caption.
  t->raycastTarget = false;
  return *t;
}

// The prefix keeps a face and an icon with the same enum number in separate slots.
std::shared_ptr<engine::Texture> picture(engine::World& world, Face face) {
  return shared(world, "Face" + std::to_string(static_cast<int>(face)), [face] { return facePicture(face); });
}

std::shared_ptr<engine::Texture> picture(engine::World& world, Icon which) {
  return shared(world, "Icon" + std::to_string(static_cast<int>(which)),
                [which] { return iconPicture(which); });
}

// Can restyle a button that already has an image, or give one to a bare object. Without a
// Selectable it sets just the resting look, with no pressed or disabled pictures.
void styleButton(engine::World& world, engine::Object& button, engine::Color color) {
  engine::Image* face = button.getComponent<engine::Image>();
  if (!face) face = &panel(button, color);
  face->color = color;
  face->sprite = picture(world, Face::Button);
  face->type = engine::ImageType::Sliced;
  face->border = engine::Vec4(kFaceBorder);
  face->borderScale = style::kCorner / 24.0f;
  if (auto* control = button.getComponent<engine::Selectable>()) {
    control->targetGraphic = face;
    // The pictures carry the press; the colours only lift the face a little under the pointer.
    control->colors.highlightedColor = engine::Color::white();
    control->colors.pressedColor = engine::Color::bytes(225, 225, 225);
    control->colors.disabledColor = engine::Color::bytes(200, 200, 200);
    control->spriteState.pressedSprite = picture(world, Face::ButtonPressed);
    control->spriteState.disabledSprite = picture(world, Face::ButtonDisabled);
  }
}

engine::Image& icon(engine::World& world, engine::Transform& parent, Icon which, engine::Vec2 anchor,
                    engine::Vec2 position, float size) {
  engine::Object& o = element(world, "Icon", parent, anchor, position, {size, size});
  engine::Image& img = panel(o, engine::Color::white());
  img.sprite = picture(world, which);
  img.raycastTarget = false;
  return img;
}

// Call it once per button, after its size and caption are set: a second call would add another
// icon and narrow the caption again. A button 72 high gets an icon of about 40, and its type is
// held to 24 at most.
engine::Object& withIcon(engine::World& world, engine::Object& button, Icon which) {
  auto* rect = button.getComponent<engine::RectTransform>();
  // sizeDelta.y equals the height only for a rect that isn't stretched vertically, which is how
  // element() makes them.
  const float h = rect ? rect->sizeDelta.y : 80.0f;
  const float size = h * 0.56f;
  const float inset = h * 0.16f;
  icon(world, button.transform(), which, {0.0f, 0.5f}, {inset, h * 0.03f}, size);
  // The caption moves right by the icon's room, staying centred in what is left.
  if (engine::Transform* caption = button.transform().find("Label"))
    if (auto* r = caption->object().getComponent<engine::RectTransform>()) {
      // Moving by half the room and narrowing by all of it keeps the right edge still when the
      // caption's pivot is centred. For a height of 72, the room is about 46 and the move 23.
      const float room = size + inset * 0.5f;
      r->anchoredPosition.x += room * 0.5f;
      r->sizeDelta.x = std::max(0.0f, r->sizeDelta.x - room);
      // A little smaller type, so longer words still fit beside the icon.
      if (auto* text = caption->object().getComponent<engine::Text>())
        text->fontSize = std::min(text->fontSize, static_cast<int>(h * 0.34f));
    }
  return button;
}

// Neither the shade nor the padlock takes touches, so this changes the look without blocking the
// item. The padlock is the shade's child, so hiding the returned object removes both.
engine::Object& lockedLook(engine::World& world, engine::Transform& item) {
  engine::Object& shade = fullScreen(world, "Lock", item);
  card(shade, style::kShade).raycastTarget = false;
  icon(world, shade.transform(), Icon::Lock, {0.5f, 1.0f}, {0, -6}, 44);
  return shade;
}

}  // namespace content::ui
