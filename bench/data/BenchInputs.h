#pragma once
// Generated texts for the reader benchmarks: a language sheet of a given size (as XML, and the
// same entries as JSON) and a nested document (a tree of elements with attributes and text).

#include <cstddef>
#include <string>

namespace bench {

std::string languageSheetXml(std::size_t bytes);
std::string languageSheetJson(std::size_t bytes);
std::string nestedXml(std::size_t bytes);
std::string nestedJson(std::size_t bytes);

}  // namespace bench
