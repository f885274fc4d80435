#pragma once
// Trees as short canonical text, so test tables can state the expected tree in one line:
//   XML:  {_name="a" _text="x" @b="1" c=[{...},{...}]}   keys sorted, strings in double quotes
//   JSON: {a="b" d=["x","y"] t={}}                        keys sorted
// Recursive: for the small trees of the tables only.

#include "data/JSONValue.h"
#include "data/XMLNode.h"

#include <string>

namespace data::test {

std::string treeText(const XMLNode& node);
std::string treeText(const JSONObject& object);

}  // namespace data::test
