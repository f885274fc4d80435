#include "engine/core/ClassWideState.h"

#include <deque>

namespace engine {

namespace {

// Filled while the program starts (each registration is a class's static member), so a
// function-local list: it exists before the first registration whatever the order.
std::deque<ClassWideState::Field>& registry() {
  static std::deque<ClassWideState::Field> fields;
  return fields;
}

}  // namespace

ClassWideState::ClassWideState(std::string_view typeName, std::initializer_list<Field> fields) {
  for (const Field& f : fields) {
    Field named = f;
    named.name = std::string(typeName) + "." + f.name;
    registry().push_back(std::move(named));
  }
}

void ClassWideState::resetAll() {
  for (const Field& f : registry()) f.reset();
}

const ClassWideState::Field* ClassWideState::find(std::string_view qualifiedName) {
  for (const Field& f : registry())
    if (f.name == qualifiedName) return &f;
  return nullptr;
}

std::vector<std::string> ClassWideState::names() {
  std::vector<std::string> out;
  for (const Field& f : registry()) out.push_back(f.name);
  return out;
}

}  // namespace engine
