#pragma once
// The class-wide state of the game's components (flags, counters, the current instance, events),
// registered once per component type beside the fields themselves:
//
//   static inline int distanceTravelled = 0;
//   static inline const engine::ClassWideState classWide{
//       "GamePlayController", {engine::ClassWideState::field("distanceTravelled", distanceTravelled)}};
//
// Each field is known by "Type.field", with the value it starts with (its value when it is
// registered, before the game runs) and a reset back to it; an event starts with no subscribers.
// Tests and the headless runner put every field back with `resetAll()` so each run starts as a
// fresh process does; the runner's watched fields read them by name. The game's own reset points
// (a component clearing its fields at ride start) are the components' business and stay there.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"

namespace engine {

class ClassWideState {
 public:
  struct Field {
    std::string name;  // the field's own name; registered as "Type.name"
    std::function<std::string()> read;
    std::function<void()> reset;
  };

  // A value field; its start value is its value now.
  template <typename M>
  static Field field(std::string name, M& value) {
    return {std::move(name), [&value] { return detail::toText(value); },
            [&value, start = value] { value = start; }};
  }
  // An event: it reads as its number of subscribers and resets to none.
  template <typename... Args>
  static Field field(std::string name, Event<Args...>& event) {
    return {std::move(name), [&event] { return std::to_string(event.size()); }, [&event] { event.clear(); }};
  }

  // Registers the class-wide fields of the component type `typeName`.
  ClassWideState(std::string_view typeName, std::initializer_list<Field> fields);
  ClassWideState(const ClassWideState&) = delete;
  ClassWideState& operator=(const ClassWideState&) = delete;

  // Every registered field back to its start value.
  static void resetAll();
  // The field registered as "Type.field", or null.
  static const Field* find(std::string_view qualifiedName);
  static std::vector<std::string> names();
};

}  // namespace engine
