/*
 * Implements the tree's accessors and its teardown without deep recursion. Destroying a table or
 * list first hands its nested containers to a work list, which empties them one at a time, so each
 * one dies holding only strings. The typed finders go through the value accessors, so a missing
 * key and a value of another kind both come back as nullptr.
 */
#include "data/JSONValue.h"

#include <utility>

namespace data {

// Frees nested containers from a work list, so that depth never reaches the stack.
class JSONTeardown {
 public:
  template <typename Items>
  static void run(Items& items) noexcept {
    std::vector<JSONValue> pending;
    take(items, pending);
    while (!pending.empty()) {
      // Moved out before the pop, since take may grow pending and would leave a reference into it
      // dangling.
      JSONValue value = std::move(pending.back());
      pending.pop_back();
      if (auto* object = std::get_if<1>(&value.v_); object && *object) {
        take((*object)->items_, pending);
      } else if (auto* array = std::get_if<2>(&value.v_); array && *array) {
        take((*array)->items_, pending);
      }
      // value dies here with no containers left inside it
    }
  }

 private:
  static void moveOut(JSONValue& value, std::vector<JSONValue>& pending) {
    // Strings stay behind and die with their owner. A moved container leaves a null pointer in its
    // slot, so the owner's own destruction has nothing to descend into.
    if (value.AsObject() || value.AsArray()) pending.push_back(std::move(value));
  }
  static void take(KeyTable<JSONValue>& items, std::vector<JSONValue>& pending) {
    for (auto& item : items) moveOut(item.second, pending);
  }
  static void take(std::vector<JSONValue>& items, std::vector<JSONValue>& pending) {
    for (JSONValue& item : items) moveOut(item, pending);
  }
};

JSONValue::JSONValue(std::unique_ptr<JSONObject> object) : v_(std::move(object)) {}
JSONValue::JSONValue(std::unique_ptr<JSONArray> array) : v_(std::move(array)) {}
JSONValue::~JSONValue() = default;
JSONValue::JSONValue(JSONValue&& other) noexcept = default;
JSONValue& JSONValue::operator=(JSONValue&& other) noexcept = default;

const JSONObject* JSONValue::AsObject() const {
  // The numbers 1 and 2 in these accessors follow the order of the variant's alternatives and must
  // change with it.
  const auto* p = std::get_if<1>(&v_);
  return p ? p->get() : nullptr;
}
const JSONArray* JSONValue::AsArray() const {
  const auto* p = std::get_if<2>(&v_);
  return p ? p->get() : nullptr;
}
JSONObject* JSONValue::AsObject() {
  auto* p = std::get_if<1>(&v_);
  return p ? p->get() : nullptr;
}
JSONArray* JSONValue::AsArray() {
  auto* p = std::get_if<2>(&v_);
  return p ? p->get() : nullptr;
}

// Runs before items_ itself is destroyed. For a container already emptied by the work list, this
// nested call finds nothing to take and returns at once.
JSONObject::~JSONObject() { JSONTeardown::run(items_); }
JSONArray::~JSONArray() { JSONTeardown::run(items_); }

const std::string* JSONObject::FindString(std::string_view key) const {
  const JSONValue* v = Find(key);
  return v ? v->AsString() : nullptr;
}
const JSONObject* JSONObject::FindObject(std::string_view key) const {
  const JSONValue* v = Find(key);
  return v ? v->AsObject() : nullptr;
}
const JSONArray* JSONObject::FindArray(std::string_view key) const {
  const JSONValue* v = Find(key);
  return v ? v->AsArray() : nullptr;
}

std::vector<std::string> JSONObject::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(items_.size());
  for (const auto& item : items_) keys.push_back(item.first);
  return keys;
}

}  // namespace data
