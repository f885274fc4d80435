#pragma once
// One element of a document read by XMLParser, as a table of keys:
//   "_name"   the element name as written in its start tag (the document root has none);
//   "_text"   all character data directly inside the element, in document order, untouched;
//   "@attr"   an attribute's value;
//   a name    an XMLNodeList of the child elements of that name, in document order.
// The table is unordered; only the order among children of one name is kept.
//
// A node owns its strings and child lists. Trees read from untrusted text can be arbitrarily
// deep, so nodes cannot be copied (a copy would recurse) and are torn down without recursion.

#include "data/KeyTable.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

class XMLNode;

// The children of one name, in document order. A plain array list.
using XMLNodeList = std::vector<XMLNode>;

// What a key or a path leads to: nothing, a node, a child list or a string.
using XMLObject = std::variant<std::monostate, const XMLNode*, const XMLNodeList*, const std::string*>;

class XMLNode {
 public:
  // The document root: "_text" only.
  XMLNode() = default;
  // An element as its start tag names it.
  explicit XMLNode(std::string&& name);
  ~XMLNode();
  XMLNode(XMLNode&& other) noexcept = default;
  XMLNode& operator=(XMLNode&& other) noexcept = default;
  XMLNode(const XMLNode&) = delete;
  XMLNode& operator=(const XMLNode&) = delete;

  // Direct key lookups, as the language sheets are read.
  XMLObject Find(std::string_view key) const;
  const std::string* FindString(std::string_view key) const;
  const XMLNodeList* FindList(std::string_view key) const;
  // "_name", or nullptr on the root.
  const std::string* Name() const { return hasName_ ? &name_ : nullptr; }
  const std::string& Text() const { return text_; }
  // Every key the node holds ("_text" always, "_name" unless root), in no particular order.
  std::vector<std::string> Keys() const;

  // Path walks such as "entries>0>entry>3>@name": names and list indices alternate.
  // An index that is no decimal integer or lies outside its list throws XMLError.
  XMLObject GetObject(std::string_view path) const;
  // The walk must end on a node or nothing; a list or a string throws XMLError.
  const XMLNode* GetNode(std::string_view path) const;
  // The walk must end on a list or nothing; a node or a string throws XMLError.
  const XMLNodeList* GetNodeList(std::string_view path) const;
  // The string the walk ends on, or nullptr when it ends on anything else.
  const std::string* GetValue(std::string_view path) const;

  // Building, as the reader does it.
  void AppendText(std::string_view text) { text_.append(text); }
  // Appends text and leaves it empty; the first piece is taken over rather than copied.
  void TakeText(std::string& text);
  // Stores a string under key, replacing whatever the key held ("_text" and "_name" included).
  void SetValue(std::string&& key, std::string&& value);
  // Appends a new child element to the list under its name, making the list when absent.
  // Throws XMLError when the name is held by a string ("_text", "_name", an attribute key).
  XMLNode& AppendChild(std::string&& name);

 private:
  using Value = std::variant<std::string, XMLNodeList>;

  // Moves every child list out of this node, so that the node itself dies shallow.
  void takeLists(std::vector<XMLNodeList>& into) noexcept;

  std::string text_;
  std::string name_;
  bool hasName_ = false;
  KeyTable<Value, 4> entries_;  // attributes and child lists; several once there are two
};

}  // namespace game
