#pragma once
// The game's small XML reader for its language sheets: one forgiving pass over the text that
// builds an XMLNode tree. It validates nothing, decodes no entities, knows no namespaces and
// does not match closing tags to opening ones; markup it cannot make sense of becomes whatever
// its character rules make of it. Only two inputs are refused, with XMLError and no tree:
//   - a closing tag (or "/>") when no element is open;
//   - a child element whose name its parent already holds as a string ("_text", "_name",
//     or an attribute key).
// Text after the last tag is dropped; elements left open stay in the tree.
//
// The reader keeps no state between calls, so one instance may read many sheets in turn.
// It is iterative throughout: nesting depth costs heap, never stack.

#include "data/XMLNode.h"

#include <string_view>

namespace data {

class XMLParser {
 public:
  // The markup characters the reader reacts to. Tabs and line breaks are ordinary characters,
  // and so is the single quote.
  static constexpr char LT = '<';
  static constexpr char GT = '>';
  static constexpr char SPACE = ' ';
  static constexpr char QUOTE = '"';
  static constexpr char SLASH = '/';
  static constexpr char QMARK = '?';
  static constexpr char EQUALS = '=';
  static constexpr char EXCLAMATION = '!';
  static constexpr char DASH = '-';
  static constexpr char SQR = ']';

  // Reads the whole text and returns the document root. Throws XMLError on the two refusals.
  XMLNode Parse(std::string_view content) const;
};

}  // namespace data
