// Feeds arbitrary text to the JSON reader and walks the tree it returns.

#include "data/JSON.h"
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// Adds up the lengths of keys and strings, so every one of them is looked at: an object with key a
// holding the list of bc and 1 gives 1 + 2 = 3. The stack of pointers replaces recursion, so deep
// nesting does not use up the call stack.
std::size_t walk(const data::JSONObject& root) {
  std::size_t bytes = 0;
  std::vector<const data::JSONValue*> pending;
  const auto addObject = [&](const data::JSONObject& object) {
    for (const auto& [key, value] : object) {
      bytes += key.size();
      pending.push_back(&value);
    }
  };
  addObject(root);
  while (!pending.empty()) {
    const data::JSONValue* value = pending.back();
    pending.pop_back();
    if (const std::string* s = value->AsString()) bytes += s->size();
    if (const data::JSONObject* o = value->AsObject()) addObject(*o);
    if (const data::JSONArray* a = value->AsArray()) {
      for (const data::JSONValue& item : *a) pending.push_back(&item);
    }
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::setEchoToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  try {
    const data::JSONObject root = data::JSON::ParseJSON(input);
    // Volatile, so the compiler has to keep the store and with it the walk's result.
    volatile std::size_t sink = walk(root);
    (void)sink;
  } catch (const data::JSONError&) {
    // A closing bracket with nothing open: no tree, nothing leaked.
  }
  return 0;
}
