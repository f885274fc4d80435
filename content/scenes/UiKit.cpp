#include "content/scenes/UiKit.h"

namespace content::ui {

engine::Object& element(engine::World& world, const std::string& name, engine::Transform& parent,
                        engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
  engine::Object& o = world.createObject(name, &parent);
  auto* r = o.addComponent<engine::RectTransform>();
  r->setAnchors(anchor, anchor);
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

engine::Text& label(engine::Object& o, const std::string& text, int fontSize, engine::Color color,
                    engine::TextAnchor alignment) {
  auto* t = o.addComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  t->raycastTarget = false;
  return *t;
}

}  // namespace content::ui
