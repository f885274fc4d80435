#pragma once
// The storage behind one XML document tree, owned by its root node: the copy of the text that was
// read (the tree's strings are views into it), the few strings that had to be pieced together,
// and pools of nodes and of their keys. Everything a node holds is made here, so the whole tree
// dies at once with its root, without recursion.

#include "data/ChunkPool.h"
#include "data/XMLError.h"
#include "data/XMLNode.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace data {

// One key of a node: an attribute's value, another string, or a child list.
struct XMLEntry {
  std::string_view key;         // an attribute's name without its "@"
  bool attribute = false;       // the key reads "@" + key
  std::string_view value;       // the string, when not a list
  XMLNodeList* list = nullptr;  // the children, when a list
  XMLEntry* next = nullptr;     // the node's next key

  // Whether this entry is the one under the key written as given ("@" + key when attribute).
  bool holds(bool asAttribute, std::string_view name) const;
  std::string fullKey() const;
};

// A hash index over a node's keys, made once the node holds more than a few, so that documents
// with thousands of distinct attributes stay linear to read.
struct XMLEntryIndex {
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, XMLEntry*, Hash, std::equal_to<>> byKey;
};

class XMLStore {
 public:
  // A tree built by hand, with nothing read.
  XMLStore() = default;
  // A tree read from text: the text is copied once and read from the copy.
  explicit XMLStore(std::string_view text) : source_(text) {}
  XMLStore(const XMLStore&) = delete;
  XMLStore& operator=(const XMLStore&) = delete;

  // A document root owning a store that holds a copy of text, for the reader to read from.
  static XMLNode makeRoot(std::string_view text);
  // The store a node builds in (a root made empty gets its own).
  static XMLStore& of(XMLNode& node) { return node.store(); }

  std::string_view source() const { return source_; }

  // "Kept" views below already live in this store (in the source copy or a kept string); any
  // other view is copied in first.
  std::string_view keep(std::string_view text);

  // A new element under parent, in the list of its name. Throws XMLError when the name is held
  // by a string ("_text", "_name", an attribute key).
  XMLNode& appendChild(XMLNode& parent, std::string_view name, bool nameKept);
  // Adds character data to the node's "_text".
  void appendText(XMLNode& node, std::string_view piece, bool pieceKept);
  // Stores "@" + name = value, replacing whatever the key held.
  void setAttribute(XMLNode& node, std::string_view name, bool nameKept, std::string_view value,
                    bool valueKept);
  // Stores a string under any key, replacing whatever it held ("_text" and "_name" included).
  void setValue(XMLNode& node, std::string_view key, std::string_view value);

  // The entry under the key, or nullptr.
  static const XMLEntry* find(const XMLNode& node, bool asAttribute, std::string_view name);

 private:
  static XMLEntry* findEntry(const XMLNode& node, bool asAttribute, std::string_view name);
  XMLEntry& addEntry(XMLNode& node, std::string_view key, bool attribute);

  std::string source_;
  ChunkPool<std::string> kept_;
  ChunkPool<XMLNode> nodes_;
  ChunkPool<XMLEntry> entries_;
  ChunkPool<XMLNodeList> lists_;
};

// The store's whole implementation is here, for the node and the reader to inline.

namespace xml_store_detail {

inline constexpr std::string_view kTextKey = "_text";
inline constexpr std::string_view kNameKey = "_name";

// Beyond this many keys a node gets a hash index; below it a walk over its keys is faster.
inline constexpr std::uint32_t kLinearLimit = 8;

// Room for a few children at once: most lists hold more than one.
inline constexpr std::size_t kFirstListRoom = 4;

inline bool isAttributeKey(std::string_view written, std::string_view name) {
  return written.size() == name.size() + 1 && written[0] == '@' && written.substr(1) == name;
}

}  // namespace xml_store_detail

inline bool XMLEntry::holds(bool asAttribute, std::string_view name) const {
  if (attribute == asAttribute) return key == name;
  return attribute ? xml_store_detail::isAttributeKey(name, key)
                   : xml_store_detail::isAttributeKey(key, name);
}

inline std::string XMLEntry::fullKey() const { return attribute ? "@" + std::string(key) : std::string(key); }

inline XMLNode XMLStore::makeRoot(std::string_view text) {
  XMLNode root;
  root.ownStore_ = std::make_unique<XMLStore>(text);
  root.store_ = root.ownStore_.get();
  return root;
}

inline std::string_view XMLStore::keep(std::string_view text) {
  if (text.empty()) return {};
  return kept_.make(text);
}

inline XMLEntry* XMLStore::findEntry(const XMLNode& node, bool asAttribute, std::string_view name) {
  if (node.index_) {
    const auto& byKey = node.index_->byKey;
    const auto it = asAttribute ? byKey.find("@" + std::string(name)) : byKey.find(name);
    return it == byKey.end() ? nullptr : it->second;
  }
  for (XMLEntry* e = node.entries_; e; e = e->next) {
    if (e->holds(asAttribute, name)) return e;
  }
  return nullptr;
}

inline const XMLEntry* XMLStore::find(const XMLNode& node, bool asAttribute, std::string_view name) {
  return findEntry(node, asAttribute, name);
}

inline XMLEntry& XMLStore::addEntry(XMLNode& node, std::string_view key, bool attribute) {
  XMLEntry& entry = entries_.make();
  entry.key = key;
  entry.attribute = attribute;
  entry.next = node.entries_;
  node.entries_ = &entry;
  ++node.entryCount_;
  if (node.index_) {
    node.index_->byKey.emplace(entry.fullKey(), &entry);
  } else if (node.entryCount_ > xml_store_detail::kLinearLimit) {
    node.index_ = std::make_unique<XMLEntryIndex>();
    node.index_->byKey.reserve(node.entryCount_ * 2);
    for (XMLEntry* e = node.entries_; e; e = e->next) node.index_->byKey.emplace(e->fullKey(), e);
  }
  return entry;
}

inline XMLNode& XMLStore::appendChild(XMLNode& parent, std::string_view name, bool nameKept) {
  if (name == xml_store_detail::kTextKey || (name == xml_store_detail::kNameKey && parent.hasName_)) {
    throw XMLError("xml element <" + std::string(name) + "> clashes with its parent's \"" +
                   std::string(name) + "\"");
  }
  XMLEntry* entry = findEntry(parent, false, name);
  if (entry && !entry->list) {
    throw XMLError("xml element <" + std::string(name) + "> clashes with its parent's attribute \"" +
                   std::string(name) + "\"");
  }
  const std::string_view kept = entry ? entry->key : nameKept ? name : keep(name);
  if (!entry) {
    entry = &addEntry(parent, kept, false);
    entry->list = &lists_.make();
    entry->list->nodes_.reserve(xml_store_detail::kFirstListRoom);
  }
  XMLNode& child = nodes_.make();
  child.store_ = this;
  child.name_ = kept;
  child.hasName_ = true;
  entry->list->nodes_.push_back(&child);
  return child;
}

inline void XMLStore::appendText(XMLNode& node, std::string_view piece, bool pieceKept) {
  if (piece.empty()) return;
  if (node.text_.empty()) {
    node.text_ = pieceKept ? piece : keep(piece);
    node.joinedText_ = nullptr;
    return;
  }
  // Text on both sides of a child element: the pieces are joined into a string of the node's.
  if (!node.joinedText_) node.joinedText_ = &kept_.make(node.text_);
  node.joinedText_->append(piece);
  node.text_ = *node.joinedText_;
}

inline void XMLStore::setAttribute(XMLNode& node, std::string_view name, bool nameKept,
                                   std::string_view value, bool valueKept) {
  const std::string_view keptValue = valueKept ? value : keep(value);
  XMLEntry* entry = findEntry(node, true, name);
  if (!entry) {
    entry = &addEntry(node, nameKept ? name : keep(name), true);
  } else {
    // Children that hung here are dropped from the tree; their storage goes with the root.
    entry->list = nullptr;
  }
  entry->value = keptValue;
}

inline void XMLStore::setValue(XMLNode& node, std::string_view key, std::string_view value) {
  if (key == xml_store_detail::kTextKey) {
    node.text_ = keep(value);
    node.joinedText_ = nullptr;
  } else if (key == xml_store_detail::kNameKey && node.hasName_) {
    node.name_ = keep(value);
  } else if (key.starts_with('@')) {
    setAttribute(node, key.substr(1), false, value, false);
  } else {
    XMLEntry* entry = findEntry(node, false, key);
    if (!entry) entry = &addEntry(node, keep(key), false);
    entry->list = nullptr;
    entry->value = keep(value);
  }
}

}  // namespace data
