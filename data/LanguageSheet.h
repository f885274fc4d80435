#pragma once
// Reading one language file (a "sheet"): a top element `entries` holding `entry` elements,
// each with a `name` attribute (the key) and its text as character data:
//
//   <entries>
//     <entry name="MAIN_WELCOME">Welcome!</entry>
//   </entries>
//
// A text is stored with the white space at both ends removed and the five standard entities
// replaced (StringExtensions::UnescapeXML). A later entry with the same key replaces an earlier
// one. Only the first `entries` element is read; other top-level elements are ignored.

#include "data/XMLParser.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace data {

class LanguageError : public std::runtime_error {
 public:
  explicit LanguageError(const std::string& what) : std::runtime_error(what) {}
};

// Key to text of one sheet of one language.
using LanguageTable = std::unordered_map<std::string, std::string>;

// Reads a sheet's text. Throws LanguageError when there is no `entries` element, no `entry`
// in it, or an entry without a `name`; XMLError when the reader refuses the text.
// source names the file in the error.
LanguageTable ReadLanguageSheet(const XMLParser& parser, std::string_view text, std::string_view source);

}  // namespace data
