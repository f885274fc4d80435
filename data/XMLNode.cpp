#include "data/XMLNode.h"

#include "data/XMLError.h"
#include "engine/core/Log.h"

#include <charconv>
#include <utility>

namespace game {
namespace {

constexpr std::string_view kTextKey = "_text";
constexpr std::string_view kNameKey = "_name";

// Reads a list index part: decimal digits only, nothing else.
std::size_t readIndex(std::string_view part, std::size_t listSize, std::string_view path) {
  std::size_t index = 0;
  const char* end = part.data() + part.size();
  const auto [ptr, ec] = std::from_chars(part.data(), end, index);
  if (part.empty() || ec != std::errc() || ptr != end) {
    throw XMLError("xml path \"" + std::string(path) + "\": \"" + std::string(part) +
                   "\" is not a list index");
  }
  if (index >= listSize) {
    throw XMLError("xml path \"" + std::string(path) + "\": index " + std::string(part) +
                   " is outside a list of " + std::to_string(listSize));
  }
  return index;
}

}  // namespace

XMLNode::XMLNode(std::string&& name) : name_(std::move(name)), hasName_(true) {}

XMLNode::~XMLNode() {
  // Tear the subtree down breadth-first from a work list: a document nested a million deep
  // must not need a million stack frames to be freed.
  std::vector<XMLNodeList> pending;
  takeLists(pending);
  while (!pending.empty()) {
    XMLNodeList list = std::move(pending.back());
    pending.pop_back();
    for (XMLNode& child : list) child.takeLists(pending);
  }
}

void XMLNode::takeLists(std::vector<XMLNodeList>& into) noexcept {
  for (auto& [key, value] : entries_) {
    if (auto* list = std::get_if<XMLNodeList>(&value); list && !list->empty()) {
      into.push_back(std::move(*list));
      list->clear();
    }
  }
}

XMLObject XMLNode::Find(std::string_view key) const {
  if (key == kTextKey) return &text_;
  if (key == kNameKey && hasName_) return &name_;
  const Value* value = entries_.find(key);
  if (!value) return std::monostate{};
  if (const auto* s = std::get_if<std::string>(value)) return s;
  return &std::get<XMLNodeList>(*value);
}

const std::string* XMLNode::FindString(std::string_view key) const {
  const XMLObject found = Find(key);
  const auto* s = std::get_if<const std::string*>(&found);
  return s ? *s : nullptr;
}

const XMLNodeList* XMLNode::FindList(std::string_view key) const {
  const XMLObject found = Find(key);
  const auto* l = std::get_if<const XMLNodeList*>(&found);
  return l ? *l : nullptr;
}

std::vector<std::string> XMLNode::Keys() const {
  std::vector<std::string> keys{std::string(kTextKey)};
  if (hasName_) keys.emplace_back(kNameKey);
  for (const auto& [key, value] : entries_) keys.push_back(key);
  return keys;
}

void XMLNode::TakeText(std::string& text) {
  if (text_.empty()) {
    text_.swap(text);
  } else {
    text_.append(text);
  }
  text.clear();
}

void XMLNode::SetValue(std::string&& key, std::string&& value) {
  if (key == kTextKey) {
    text_ = std::move(value);
  } else if (key == kNameKey && hasName_) {
    name_ = std::move(value);
  } else if (Value* old = entries_.find(key)) {
    // A child list of the same key may hang here: it dies once the slot holds the string.
    Value replaced = std::exchange(*old, Value(std::move(value)));
  } else {
    entries_.append(std::move(key), std::move(value));
  }
}

XMLNode& XMLNode::AppendChild(std::string&& name) {
  if (name == kTextKey || (name == kNameKey && hasName_)) {
    throw XMLError("xml element <" + name + "> clashes with its parent's \"" + name + "\"");
  }
  Value* value = entries_.find(name);
  if (!value) value = &entries_.append(std::string(name), XMLNodeList());
  auto* list = std::get_if<XMLNodeList>(value);
  if (!list) {
    throw XMLError("xml element <" + name + "> clashes with its parent's attribute \"" + name + "\"");
  }
  return list->emplace_back(std::move(name));
}

XMLObject XMLNode::GetObject(std::string_view path) const {
  const XMLNode* node = this;
  const XMLNodeList* list = nullptr;
  bool expectIndex = false;
  std::string got;  // the parts read so far, each after a ">", for the truncation line

  std::size_t start = 0;
  while (true) {
    const std::size_t cut = path.find('>', start);
    const bool last = cut == std::string_view::npos;
    const std::string_view part = path.substr(start, last ? std::string_view::npos : cut - start);
    got += '>';
    got += part;
    if (!expectIndex) {
      const XMLObject found = node->Find(part);
      if (const auto* l = std::get_if<const XMLNodeList*>(&found)) {
        list = *l;
        expectIndex = true;
      } else {
        // Nothing, or a string: the walk stops here.
        if (!last) {
          engine::Log::info("xml path search truncated. Wanted: {} got: {}", path, got);
        }
        return found;
      }
    } else {
      node = &(*list)[readIndex(part, list->size(), path)];
      expectIndex = false;
    }
    if (last) break;
    start = cut + 1;
  }
  if (expectIndex) return list;
  return node;
}

const XMLNode* XMLNode::GetNode(std::string_view path) const {
  const XMLObject found = GetObject(path);
  if (std::holds_alternative<std::monostate>(found)) return nullptr;
  if (const auto* n = std::get_if<const XMLNode*>(&found)) return *n;
  throw XMLError("xml path \"" + std::string(path) + "\" does not end on a node");
}

const XMLNodeList* XMLNode::GetNodeList(std::string_view path) const {
  const XMLObject found = GetObject(path);
  if (std::holds_alternative<std::monostate>(found)) return nullptr;
  if (const auto* l = std::get_if<const XMLNodeList*>(&found)) return *l;
  throw XMLError("xml path \"" + std::string(path) + "\" does not end on a list");
}

const std::string* XMLNode::GetValue(std::string_view path) const {
  const XMLObject found = GetObject(path);
  const auto* s = std::get_if<const std::string*>(&found);
  return s ? *s : nullptr;
}

}  // namespace game
