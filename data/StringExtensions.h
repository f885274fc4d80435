#pragma once
// Text helpers of the language sheets.

#include <string>
#include <string_view>

namespace data {

class StringExtensions {
 public:
  // Replaces the five standard entities in a fixed order: "&apos;", "&quot;", "&gt;", "&lt;",
  // then "&amp;" last, so that "&amp;lt;" becomes "&lt;" and nothing is decoded twice.
  // An empty text is returned unchanged.
  static std::string UnescapeXML(std::string_view text);
};

}  // namespace data
