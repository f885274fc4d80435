#pragma once
// A watched field of the headless runner: "OBJECT/Component.field", where OBJECT is an object
// name or a path such as "gameScenario/Player". The value is read through the component's
// declared fields, or, when it has none of that name, its type's class-wide field.

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace app {

struct Watch {
  std::string text;       // as given
  std::string object;     // name or path
  std::string component;  // type name
  std::string field;

  static std::optional<Watch> parse(std::string_view text);
  // The current value, or a short reason why there is none ("no object", "no field", ...).
  std::string read(const engine::World& world) const;
};

}  // namespace app
