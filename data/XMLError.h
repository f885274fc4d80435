#pragma once
// The one error the XML reader and its tree raise: the two inputs the reader refuses, and path
// walks that ask for what is not there in the way they asked.

#include <stdexcept>
#include <string>

namespace data {

class XMLError : public std::runtime_error {
 public:
  explicit XMLError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace data
