/*
 * Decodes entities by running one full replacement pass per entity over a copy of the text, so
 * what one pass produces is input to the next.
 */
#include "data/StringExtensions.h"

#include <utility>

namespace data {
namespace {

// Replaces every occurrence of from with to, left to right, in one pass.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  std::size_t at = text.find(from);
  if (at == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  // The search resumes behind each match in the source, so inserted text is not searched again:
  // "&amp;amp;" gives "&amp;", not "&". An empty from would never advance start.
  while (at != std::string::npos) {
    out.append(text, start, at - start);
    out.append(to);
    start = at + from.size();
    at = text.find(from, start);
  }
  out.append(text, start, std::string::npos);
  return out;
}

}  // namespace

std::string StringExtensions::UnescapeXML(std::string_view text) {
  std::string out(text);
  if (out.empty()) return out;
  out = replaceAll(std::move(out), "&apos;", "'");
  out = replaceAll(std::move(out), "&quot;", "\"");
  out = replaceAll(std::move(out), "&gt;", ">");
  out = replaceAll(std::move(out), "&lt;", "<");
  out = replaceAll(std::move(out), "&amp;", "&");
  return out;
}

}  // namespace data
