/*
 * Splits a watch text into object, component and field once, then looks those names up afresh in
 * the world at each read, so nothing is held between reads.
 */
#include "app/runner/Watch.h"

#include "engine/core/ClassWideState.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace app {

std::optional<Watch> Watch::parse(std::string_view text) {
  const auto slash = text.rfind('/');
  // Searching from the last slash lets the object path hold dots: "a.b/Car.speed" gives "a.b",
  // "Car" and "speed".
  const auto dot = text.find('.', slash == std::string_view::npos ? 0 : slash);
  if (slash == std::string_view::npos || slash == 0 || dot == std::string_view::npos || dot == slash + 1 ||
      dot + 1 >= text.size()) {
    engine::Log::error("--watch \"{}\": expected OBJECT/Component.field", text);
    return std::nullopt;
  }
  Watch w;
  w.text = std::string(text);
  w.object = std::string(text.substr(0, slash));
  w.component = std::string(text.substr(slash + 1, dot - slash - 1));
  w.field = std::string(text.substr(dot + 1));
  return w;
}

std::string Watch::read(const engine::World& world) const {
  const engine::Object* o = world.findIncludingInactive(object);
  if (!o) return "<no object>";
  const engine::Component* c = o->componentOfType(component);
  if (!c) return "<no component>";
  if (const engine::FieldInfo* f = c->type().findField(field)) return f->read(*c);
  // A field the component type keeps once for all its instances.
  if (const auto* shared = engine::ClassWideState::find(component + "." + field)) return shared->read();
  return "<no field>";
}

}  // namespace app
