// The JSON reader's rules, as input text and the table it must give.
#include "data/JSON.h"
#include "tests/data/TreeText.h"

#include <gtest/gtest.h>

namespace data {
namespace {

// One input and the table expected from it, written as text so that a whole tree is compared in
// one step.
struct JSONCase {
  const char* what;
  std::string input;
  std::string tree;  // test::treeText of the result
};

class JSONTreeTest : public ::testing::TestWithParam<JSONCase> {};

// The expected text has its keys in sorted order, not input order: t, f, n, x comes out as f, n,
// t, x.
TEST_P(JSONTreeTest, ReadsTheTree) {
  const JSONCase& c = GetParam();
  EXPECT_EQ(test::treeText(JSON::ParseJSON(c.input)), c.tree) << c.what << "\ninput: " << c.input;
}

// The reader passes over the first and last characters whatever they are, which explains the
// unclosed rows. For {"a":{"b":"c"} the text read is "a":{"b":"c" and the inner table is still
// open at the end, so that table is the result and not the outer one.
const JSONCase kTrees[] = {
    {"numbers keep their raw text, blank included", R"({"a":"b","n": 12})", R"({a="b" n=" 12"})"},
    {"nested table and list", R"({"a":{"b":"c"},"d":["x","y"]})", R"({a={b="c"} d=["x","y"]})"},
    {"a list of a table and a list", R"({"l":[{"k":"v"},["z"]]})", R"({l=[{k="v"},["z"]]})"},
    {"an empty quoted string is a value", R"({"e":""})", R"({e=""})"},
    {"an empty table and nothing else", R"({"a":{}})", R"({a={}})"},
    {"words stay text", R"({"t":true,"f":false,"n":null,"x":-1.5e3})",
     R"({f="false" n="null" t="true" x="-1.5e3"})"},
    {"a later key replaces an earlier one", R"({"a":"1","a":"2"})", R"({a="2"})"},
    {"a blank after a string joins it", R"({"a":"b" ,"c":"d"})", R"({a="b " c="d"})"},
    {"a backslash does not escape a quote", R"({"a":"x\"y"})", R"({a=""})"},
    {"empty text", "", "{}"},
    {"just braces", "{}", "{}"},
    {"first and last characters are not read", R"(["a":"b"])", R"({a="b"})"},
    {"an unclosed table is what is returned", R"({"a":{"b":"c"})", R"({b="c"})"},
    {"an unclosed list leaves the outer table current", R"({"a":["x","y")", R"({a=["x","y"]})"},
    {"the last table closed inside an open list is current", R"({"l":[{"k":"v"},1])", R"({k="v"})"},
};

INSTANTIATE_TEST_SUITE_P(Rules, JSONTreeTest, ::testing::ValuesIn(kTrees));

// Closing brackets with nothing open; a found-by-fuzzing input joins this table when one fails.
const std::string kRefused[] = {
    "{]}",
    R"({"a":"b"}}})",
    R"({"a":[1]]]})",
};

// With its first and last characters passed over, {]} leaves a single ] that has nothing to close.
TEST(JSONReader, UnbalancedClosingBracketThrows) {
  for (const std::string& input : kRefused) EXPECT_THROW(JSON::ParseJSON(input), JSONError) << input;
}

}  // namespace
}  // namespace data
