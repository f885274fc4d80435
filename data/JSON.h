#pragma once
// The game's small JSON reader: one pass over a JSON object text into JSONObject tables and
// JSONArray lists whose leaves are raw strings. It validates nothing: numbers and the words
// true, false and null keep the text between their delimiters (blanks included), escapes stay
// as written, and the first and last characters are taken to be the object's braces unread.
// A closing bracket with no container open throws JSONError; a container left open makes the
// innermost table current at the end, and that table is what is returned.
// Iterative throughout: nesting depth costs heap, never stack.

#include "data/JSONValue.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace data {

class JSONError : public std::runtime_error {
 public:
  explicit JSONError(const std::string& what) : std::runtime_error(what) {}
};

class JSON {
 public:
  static JSONObject ParseJSON(std::string_view json);
};

}  // namespace data
