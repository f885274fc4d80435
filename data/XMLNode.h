#pragma once
// One element of a document read by XMLParser, as a table of keys:
//   "_name"   the element name as written in its start tag (the document root has none);
//   "_text"   all character data directly inside the element, in document order, untouched;
//   "@attr"   an attribute's value;
//   a name    an XMLNodeList of the child elements of that name, in document order.
// The table is unordered; only the order among children of one name is kept.
//
// The document root owns the whole tree: every node, list and string lives in its storage, and
// strings read from the text are views into the root's own copy of that text. So a node's
// strings live as long as its root, a tree read from a sheet costs a few large allocations
// rather than several per element, and freeing it needs no recursion however deep it is.

#include "data/XMLNodeList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace data {

struct XMLEntry;
struct XMLEntryIndex;

// What a key or a path leads to: nothing, a node, a child list or a string.
using XMLObject = std::variant<std::monostate, const XMLNode*, const XMLNodeList*, std::string_view>;

class XMLNode {
 public:
  // An empty document root: "_text" only.
  XMLNode();
  ~XMLNode();
  XMLNode(XMLNode&& other) noexcept;
  XMLNode& operator=(XMLNode&& other) noexcept;
  XMLNode(const XMLNode&) = delete;
  XMLNode& operator=(const XMLNode&) = delete;

  // Direct key lookups, as the language sheets are read.
  XMLObject Find(std::string_view key) const;
  std::optional<std::string_view> FindString(std::string_view key) const;
  const XMLNodeList* FindList(std::string_view key) const;
  // "_name", or nothing on the root.
  std::optional<std::string_view> Name() const;
  std::string_view Text() const { return text_; }
  // Every key the node holds ("_text" always, "_name" unless root), in no particular order.
  std::vector<std::string> Keys() const;

  // Path walks such as "entries>0>entry>3>@name": names and list indices alternate.
  // An index that is no decimal integer or lies outside its list throws XMLError.
  XMLObject GetObject(std::string_view path) const;
  // The walk must end on a node or nothing; a list or a string throws XMLError.
  const XMLNode* GetNode(std::string_view path) const;
  // The walk must end on a list or nothing; a node or a string throws XMLError.
  const XMLNodeList* GetNodeList(std::string_view path) const;
  // The string the walk ends on, or nothing when it ends on anything else.
  std::optional<std::string_view> GetValue(std::string_view path) const;

  // Building by hand; the strings are copied into the tree.
  void AppendText(std::string_view text);
  // Stores a string under key, replacing whatever the key held ("_text" and "_name" included).
  void SetValue(std::string_view key, std::string_view value);
  // Appends a new child element to the list under its name, making the list when absent.
  // Throws XMLError when the name is held by a string ("_text", "_name", an attribute key).
  XMLNode& AppendChild(std::string_view name);

 private:
  friend class XMLStore;

  // The storage of the tree this node belongs to; a root made empty gets its own on first need.
  XMLStore& store();

  std::string_view text_;
  std::string_view name_;
  std::string* joinedText_ = nullptr;  // where text_ lives once pieces had to be joined
  XMLStore* store_ = nullptr;
  XMLEntry* entries_ = nullptr;  // attributes and child lists, newest first
  std::uint32_t entryCount_ = 0;
  bool hasName_ = false;
  std::unique_ptr<XMLEntryIndex> index_;  // made once the node holds many keys
  std::unique_ptr<XMLStore> ownStore_;    // the root's
};

}  // namespace data
