// Path walks over a read sheet: what each operation returns, what it logs, when it throws.
#include "data/XMLError.h"
#include "data/XMLParser.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace data {
namespace {

// Each test gets a freshly parsed copy of the same small sheet and its own log capture, so it can
// check both what a walk returns and what it writes.
class XMLPathTest : public ::testing::Test {
 protected:
  // The parsed root sits above the outer tag, so paths start with entries>0. A name part gives the
  // list of children with that name, and the number after it picks one, counted from 0.
  XMLNode root =
      XMLParser().Parse(R"(<entries><entry name="A">Hello</entry><entry name="B"> x </entry></entries>)");
  engine::LogCapture log;
};

TEST_F(XMLPathTest, WalksToAValue) {
  const std::optional<std::string_view> name = root.GetValue("entries>0>entry>1>@name");
  ASSERT_TRUE(name.has_value());
  EXPECT_EQ(*name, "B");
  EXPECT_EQ(*root.GetValue("entries>0>entry>0>_text"), "Hello");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(XMLPathTest, EndsOnAListANodeOrNothing) {
  const XMLNodeList* entries = root.GetNodeList("entries>0>entry");
  ASSERT_NE(entries, nullptr);
  EXPECT_EQ(entries->size(), 2u);
  const XMLObject list = root.GetObject("entries>0>entry");
  ASSERT_TRUE(std::holds_alternative<const XMLNodeList*>(list));
  EXPECT_EQ(std::get<const XMLNodeList*>(list), entries);

  const XMLNode* second = root.GetNode("entries>0>entry>1");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(*second->Name(), "entry");
  EXPECT_EQ(root.GetNode("entries>0>nothing"), nullptr);
  EXPECT_EQ(root.GetValue("entries>0"), std::nullopt) << "a node is not a value";
  EXPECT_TRUE(log.lines().empty()) << "an early end at the last part writes nothing";
}

TEST_F(XMLPathTest, TruncatedWalkLogsWhatItGot) {
  const XMLObject found = root.GetObject("entries>0>missing>0");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(found));
  ASSERT_EQ(log.lines().size(), 1u);
  // The walk ends at missing while the part 0 is still unread, so it is logged. Walked parts are
  // written with a > in front, which is why the got side starts with one and the wanted side does
  // not.
  EXPECT_EQ(log.lines()[0].text,
            "xml path search truncated. Wanted: entries>0>missing>0 got: >entries>0>missing");

  log.clear();
  // Nothing can follow an attribute, so the part more stays unread. That is logged like the walk
  // above, although a value comes back.
  const std::optional<std::string_view> early = root.GetValue("entries>0>entry>0>@name>more");
  ASSERT_TRUE(early.has_value()) << "a string met early is returned";
  EXPECT_EQ(*early, "A");
  EXPECT_TRUE(log.contains(" got: >entries>0>entry>0>@name"));
}

TEST_F(XMLPathTest, BadIndexOrWrongKindThrows) {
  // The sheet has a single entries tag, so 0 is the one good index here.
  for (const char* path : {"entries>x", "entries>5", "entries>-1", "entries>", "entries>1 "}) {
    EXPECT_THROW(root.GetObject(path), XMLError) << path;
  }
  EXPECT_THROW(root.GetNode("entries>0>entry"), XMLError) << "a list is not a node";
  EXPECT_THROW(root.GetNode("entries>0>entry>0>@name"), XMLError) << "a string is not a node";
  EXPECT_THROW(root.GetNodeList("entries>0"), XMLError) << "a node is not a list";
}

}  // namespace
}  // namespace data
