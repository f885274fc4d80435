/*
 * Turns XML nodes and JSON objects into one-line text by walking them depth first. Keys are copied
 * and sorted at each object, so the result does not depend on storage order, while list and array
 * items keep theirs. For JSON, objects and values call each other until strings or empty
 * containers end the descent.
 */
#include "tests/data/TreeText.h"

#include <algorithm>

namespace data::test {
namespace {

// Quotes inside the string are not escaped, so expected texts contain them bare.
std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string valueText(const JSONValue& value);

}  // namespace

std::string treeText(const XMLNode& node) {
  std::vector<std::string> keys = node.Keys();
  std::sort(keys.begin(), keys.end());
  std::string out = "{";
  for (const std::string& key : keys) {
    // The text starts as "{", so a size above 1 means an entry precedes.
    if (out.size() > 1) out += ' ';
    out += key + "=";
    const XMLObject found = node.Find(key);
    if (const auto* s = std::get_if<std::string_view>(&found)) {
      out += quoted(*s);
    } else if (const auto* l = std::get_if<const XMLNodeList*>(&found)) {
      out += '[';
      for (std::size_t i = 0; i < (*l)->size(); ++i) {
        if (i) out += ',';
        out += treeText((**l)[i]);
      }
      out += ']';
    }
  }
  return out + "}";
}

std::string treeText(const JSONObject& object) {
  std::vector<std::string> keys = object.Keys();
  std::sort(keys.begin(), keys.end());
  std::string out = "{";
  for (const std::string& key : keys) {
    if (out.size() > 1) out += ' ';
    out += key + "=" + valueText(*object.Find(key));
  }
  return out + "}";
}

namespace {

std::string valueText(const JSONValue& value) {
  if (const std::string* s = value.AsString()) return quoted(*s);
  if (const JSONObject* o = value.AsObject()) return treeText(*o);
  std::string out = "[";
  // Neither string nor object, so the value is taken as an array.
  const JSONArray& a = *value.AsArray();
  for (std::size_t i = 0; i < a.Count(); ++i) {
    if (i) out += ',';
    out += valueText(a[i]);
  }
  return out + "]";
}

}  // namespace
}  // namespace data::test
