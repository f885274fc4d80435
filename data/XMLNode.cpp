/*
 * Answers key and path queries on a node and hands changes to the XMLStore of its tree. Find is
 * the base of the lookups: GetObject repeats it along a path, alternating names and list indices,
 * and the typed getters narrow the result to one kind. Results are pointers and views into the
 * tree's storage, so they must not outlive the root.
 */
#include "data/XMLNode.h"

#include "data/XMLError.h"
#include "data/XMLStore.h"
#include "engine/core/Log.h"

#include <charconv>
#include <utility>

namespace data {
namespace {

// These two keys are held in members, not in the entry chain, so Find and Keys treat them
// separately.
constexpr std::string_view kTextKey = "_text";
constexpr std::string_view kNameKey = "_name";

// Reads a list index part: decimal digits only, nothing else.
std::size_t readIndex(std::string_view part, std::size_t listSize, std::string_view path) {
  std::size_t index = 0;
  const char* end = part.data() + part.size();
  const auto [ptr, ec] = std::from_chars(part.data(), end, index);
  // from_chars stops at the first character that is no digit, so "3x" fails on ptr; "-1", "+1" and
  // " 1" fail on ec, as does a number too large for size_t. "007" is accepted as 7.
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

XMLNode::XMLNode() = default;
XMLNode::~XMLNode() = default;

// The store sits on the heap and only its owner changes, so store_, the entries and views into the
// storage stay valid after the move. The source's pointers and text are cleared because they would
// lead into storage it no longer owns.
XMLNode::XMLNode(XMLNode&& other) noexcept
    : text_(other.text_),
      name_(other.name_),
      joinedText_(std::exchange(other.joinedText_, nullptr)),
      store_(std::exchange(other.store_, nullptr)),
      entries_(std::exchange(other.entries_, nullptr)),
      entryCount_(std::exchange(other.entryCount_, 0)),
      hasName_(other.hasName_),
      index_(std::move(other.index_)),
      ownStore_(std::move(other.ownStore_)) {
  other.text_ = {};
}

XMLNode& XMLNode::operator=(XMLNode&& other) noexcept {
  if (this != &other) {
    // The swaps leave this node's former content in taken, which frees it at the end of the block,
    // including the old tree if this was a root.
    XMLNode taken(std::move(other));
    std::swap(text_, taken.text_);
    std::swap(name_, taken.name_);
    std::swap(joinedText_, taken.joinedText_);
    std::swap(store_, taken.store_);
    std::swap(entries_, taken.entries_);
    std::swap(entryCount_, taken.entryCount_);
    std::swap(hasName_, taken.hasName_);
    std::swap(index_, taken.index_);
    std::swap(ownStore_, taken.ownStore_);
  }
  return *this;
}

XMLStore& XMLNode::store() {
  if (!store_) {
    ownStore_ = std::make_unique<XMLStore>();
    store_ = ownStore_.get();
  }
  return *store_;
}

XMLObject XMLNode::Find(std::string_view key) const {
  if (key == kTextKey) return text_;
  // On a node without a name the key falls through to the entries and is looked up like any other.
  if (key == kNameKey && hasName_) return name_;
  const XMLEntry* entry = XMLStore::find(*this, false, key);
  if (!entry) return std::monostate{};
  if (entry->list) return entry->list;
  return entry->value;
}

std::optional<std::string_view> XMLNode::FindString(std::string_view key) const {
  const XMLObject found = Find(key);
  if (const auto* s = std::get_if<std::string_view>(&found)) return *s;
  return std::nullopt;
}

const XMLNodeList* XMLNode::FindList(std::string_view key) const {
  const XMLObject found = Find(key);
  const auto* l = std::get_if<const XMLNodeList*>(&found);
  return l ? *l : nullptr;
}

std::optional<std::string_view> XMLNode::Name() const {
  if (!hasName_) return std::nullopt;
  return name_;
}

std::vector<std::string> XMLNode::Keys() const {
  std::vector<std::string> keys{std::string(kTextKey)};
  if (hasName_) keys.emplace_back(kNameKey);
  for (const XMLEntry* e = entries_; e; e = e->next) keys.push_back(e->fullKey());
  return keys;
}

// The false here and in AppendChild says that the string is no run of the tree's own source text,
// which XMLParser's calls usually pass.
void XMLNode::AppendText(std::string_view text) { store().appendText(*this, text, false); }

void XMLNode::SetValue(std::string_view key, std::string_view value) { store().setValue(*this, key, value); }

XMLNode& XMLNode::AppendChild(std::string_view name) { return store().appendChild(*this, name, false); }

// For "entry>3>@name", Find("entry") gives a list, "3" picks its fourth node, and Find("@name") on
// that node gives the string. A path may also stop early: "entry" returns the list and "entry>3"
// the node. A trailing ">" after a list name leaves an empty index part, which throws.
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
          // If b is missing in "a>0>b>1", the line shows got as ">a>0>b", so its last part is the
          // one that ended the walk.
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
  // The loop is left only after a last part that moved the walk on: a list name still waiting for
  // its index, or an index that chose a node.
  if (expectIndex) return list;
  return node;
}

const XMLNode* XMLNode::GetNode(std::string_view path) const {
  const XMLObject found = GetObject(path);
  if (std::holds_alternative<std::monostate>(found)) return nullptr;
  if (const auto* n = std::get_if<const XMLNode*>(&found)) return *n;
  // A walk cut short at a string also lands here: "@name>0" throws when the attribute exists and
  // gives nullptr when it does not.
  throw XMLError("xml path \"" + std::string(path) + "\" does not end on a node");
}

const XMLNodeList* XMLNode::GetNodeList(std::string_view path) const {
  const XMLObject found = GetObject(path);
  if (std::holds_alternative<std::monostate>(found)) return nullptr;
  if (const auto* l = std::get_if<const XMLNodeList*>(&found)) return *l;
  throw XMLError("xml path \"" + std::string(path) + "\" does not end on a list");
}

// The wrong kind of result gives nothing instead of an error, but a bad index inside the path
// still throws from GetObject.
std::optional<std::string_view> XMLNode::GetValue(std::string_view path) const {
  const XMLObject found = GetObject(path);
  if (const auto* s = std::get_if<std::string_view>(&found)) return *s;
  return std::nullopt;
}

}  // namespace data
