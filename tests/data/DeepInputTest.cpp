// Hostile shapes of input: nesting a million deep must cost heap only, in reading, refusing and
// freeing; many distinct keys must stay linear.
#include "data/JSON.h"
#include "data/XMLError.h"
#include "data/XMLParser.h"

#include <gtest/gtest.h>

#include <string>

namespace data {
namespace {

constexpr int kDepth = 1'000'000;

std::string repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(DeepInput, XmlNestingIsReadAndFreedWithoutRecursion) {
  const XMLParser parser;
  {
    const XMLNode open = parser.Parse(repeat("<a>", kDepth));  // left open: stays in the tree
    const XMLNode* node = &open;
    int depth = 0;
    while (const XMLNodeList* list = node->FindList("a")) {
      node = &(*list)[0];
      ++depth;
    }
    EXPECT_EQ(depth, kDepth);
  }
  // Refused after building a deep tree: the partial tree is freed, nothing handed out.
  EXPECT_THROW(parser.Parse(repeat("<a>", kDepth) + repeat("</a>", kDepth + 1)), XMLError);
  // A deep subtree replaced by an attribute of the same key is freed where it hangs.
  const XMLNode replaced =
      parser.Parse("<r><@c>" + repeat("<d>", kDepth) + repeat("</d>", kDepth) + "</z c=\"1\"></r>");
  EXPECT_EQ(*replaced.GetValue("r>0>@c"), "1");
}

TEST(DeepInput, JsonNestingIsReadAndFreedWithoutRecursion) {
  const JSONObject lists = JSON::ParseJSON("{\"a\":" + repeat("[", kDepth) + repeat("]", kDepth) + "}");
  ASSERT_NE(lists.FindArray("a"), nullptr);
  const JSONObject tables = JSON::ParseJSON("{" + repeat("\"a\":{", kDepth) + repeat("}", kDepth) + "}");
  ASSERT_NE(tables.FindObject("a"), nullptr);
  // Unclosed: the innermost table is lifted out, the rest freed.
  const JSONObject inner = JSON::ParseJSON("{" + repeat("\"a\":{", kDepth) + "\"k\":\"v\"}");
  EXPECT_EQ(*inner.FindString("k"), "v");
  EXPECT_THROW(JSON::ParseJSON("{" + repeat("[", kDepth) + repeat("]", kDepth + 1) + "}"), JSONError);
  // A deep value replaced under the same key.
  const JSONObject again =
      JSON::ParseJSON("{\"a\":" + repeat("[", kDepth) + repeat("]", kDepth) + ",\"a\":\"x\"}");
  EXPECT_EQ(*again.FindString("a"), "x");
}

TEST(DeepInput, ManyDistinctKeysStayLinear) {
  std::string xml = "<a";
  std::string json = "{";
  for (int i = 0; i < 200'000; ++i) {
    xml += " k" + std::to_string(i) + "=\"v\"";
    json += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":\"v\"";
  }
  xml += "></a>";
  json += "}";
  const XMLNode root = XMLParser().Parse(xml);
  EXPECT_EQ(*root.GetValue("a>0>@k199999"), "v");
  EXPECT_EQ(JSON::ParseJSON(json).Count(), 200'000u);
}

}  // namespace
}  // namespace data
