// The XML reader's character rules, as input text and the tree it must give.
#include "data/XMLError.h"
#include "data/XMLParser.h"
#include "tests/data/TreeText.h"

#include <gtest/gtest.h>

namespace data {
namespace {

// One row is an input and the whole tree it must give, so an extra key fails as surely as a
// missing one.
struct TreeCase {
  const char* what;
  std::string input;
  // Keys are sorted by character value, which puts attributes (@) before _name and _text, and
  // those before lower-case element names. A blank sorts before them all: in "{ b=[" the blank
  // belongs to the key " b".
  std::string tree;  // test::treeText of the root
};

class XMLTreeTest : public ::testing::TestWithParam<TreeCase> {};

TEST_P(XMLTreeTest, ReadsTheTree) {
  const TreeCase& c = GetParam();
  const XMLParser parser;
  // A fresh root is returned by the call and lives until the end of this statement, long enough to
  // be turned into text.
  EXPECT_EQ(test::treeText(parser.Parse(c.input)), c.tree) << c.what << "\ninput: " << c.input;
}

// Text is kept only when more markup follows it: in "<a>x<b>y" the x is stored when <b> begins,
// while y has nothing after it and is dropped. For the same reason the line break after a
// declaration stays in the root's text. Blanks separate attributes, so b = "1" yields an empty @b
// and an empty attribute whose name is "1" with its quotes. Closing tags are not matched by name,
// and so </b> closes an open <a>.
const TreeCase kTrees[] = {
    {"empty text", "", R"({_text=""})"},
    {"language sheet", R"(<entries><entry name="A">Hello</entry><entry name="B"> x </entry></entries>)",
     R"({_text="" entries=[{_name="entries" _text="" entry=[{@name="A" _name="entry" _text="Hello"},{@name="B" _name="entry" _text=" x "}]}]})"},
    {"text around a child is joined", "<a>one<b></b>two</a>",
     R"({_text="" a=[{_name="a" _text="onetwo" b=[{_name="b" _text=""}]}]})"},
    {"declaration skipped, its line break kept", "<?xml version=\"1.0\"?>\n<a></a>",
     "{_text=\"\n\" a=[{_name=\"a\" _text=\"\"}]}"},
    {"comment skipped", "<!-- note --><a></a>", R"({_text="" a=[{_name="a" _text=""}]})"},
    {"DOCTYPE opens a comment that ends at the next -->", "<!DOCTYPE x><a></a>--><b></b>",
     R"({_text="" b=[{_name="b" _text=""}]})"},
    {"<!--> is a whole comment", "<!--><a></a>", R"({_text="" a=[{_name="a" _text=""}]})"},
    {"CDATA is text, not markup", "<a><![CDATA[<b>]]></a>", R"({_text="" a=[{_name="a" _text="<b>"}]})"},
    {"CDATA joins the text in order", "<a>1<![CDATA[2]]>3</a>", R"({_text="" a=[{_name="a" _text="123"}]})"},
    {"a comment inside CDATA is dropped", "<a><![CDATA[x<!-- y -->z]]></a>",
     R"({_text="" a=[{_name="a" _text="xz"}]})"},
    {"single quotes are no quotes", "<a b='1'>", R"({_text="" a=[{@b="" _name="a" _text=""}]})"},
    {"unquoted value dropped", "<a b=1>", R"({_text="" a=[{@b="" _name="a" _text=""}]})"},
    {"attribute without value", "<a b>", R"({_text="" a=[{@b="" _name="a" _text=""}]})"},
    {"blanks around = split the attribute", R"(<a b = "1">)",
     R"({_text="" a=[{@"1"="" @b="" _name="a" _text=""}]})"},
    {"quoted value keeps markup", R"(<a b="x/>y<!z" c="2"></a>)",
     R"({_text="" a=[{@b="x/>y<!z" @c="2" _name="a" _text=""}]})"},
    {"no blank before the slash: a name with a slash", "<a/>", R"({_text="" a/=[{_name="a/" _text=""}]})"},
    {"empty element", "<a /><b></b>", R"({_text="" a=[{_name="a" _text=""}] b=[{_name="b" _text=""}]})"},
    {"empty element with a pending attribute", "<a b/>", R"({_text="" a=[{@b="" _name="a" _text=""}]})"},
    {"closing tags close whatever is open", "<a></b>", R"({_text="" a=[{_name="a" _text=""}]})"},
    {"tail text dropped", "<a></a>tail", R"({_text="" a=[{_name="a" _text=""}]})"},
    {"open elements stay, their last text is dropped", "<a>x<b>y",
     R"({_text="" a=[{_name="a" _text="x" b=[{_name="b" _text=""}]}]})"},
    {"same-named children keep their order", "<r><i>1</i><j></j><i>2</i></r>",
     R"({_text="" r=[{_name="r" _text="" i=[{_name="i" _text="1"},{_name="i" _text="2"}] j=[{_name="j" _text=""}]}]})"},
    {"declaration inside a tag name and not inside a quoted value", R"(<a<?x?>b c="1<?x?>"></a>)",
     R"({_text="" ab=[{@c="1<?x?>" _name="ab" _text=""}]})"},
    {"comment between attributes", R"(<a <!-- x -->b="2"></a>)",
     R"({_text="" a=[{@b="2" _name="a" _text=""}]})"},
    {"declaration inside a comment hides its -->", "<!-- <? --> ?> --><a></a>",
     R"({_text="" a=[{_name="a" _text=""}]})"},
    {"tabs and line breaks are ordinary name characters", "<a\tb=\"1\"></a>",
     "{_text=\"\" a\tb=\"1\"=[{_name=\"a\tb=\"1\"\" _text=\"\"}]}"},
    {"a blank right after < starts the next name", "< a><b></b>",
     R"({ b=[{_name=" b" _text=""}] @a="" _text=""})"},
    {"attributes of a closing tag go to the element it returns to", R"(<a><b></b x="1"></a>)",
     R"({_text="" a=[{@x="1" _name="a" _text="" b=[{_name="b" _text=""}]}]})"},
    {"an attribute replaces a child list of the same key", R"(<r><a><@c></z c="1"></r>)",
     R"({_text="" r=[{_name="r" _text="" a=[{@c="1" _name="a" _text=""}]}]})"},
    {"CDATA inside a tag goes to the element open after it", "<a><b <![CDATA[t]]> /></a>",
     R"({_text="" a=[{_name="a" _text="t" b=[{_name="b" _text=""}]}]})"},
    {"an element called _name is fine at the top", "<_name></_name>",
     R"({_name=[{_name="_name" _text=""}] _text=""})"},
    {"entities stay as written", "<a>&amp;&lt;</a>", R"({_text="" a=[{_name="a" _text="&amp;&lt;"}]})"},
    {"an attribute name may start with =, / or <", R"(<a =x="1" /y="2" <b></a>)",
     R"({_text="" a=[{@/y="2" @<b="" @=x="1" _name="a" _text=""}]})"},
};

INSTANTIATE_TEST_SUITE_P(Rules, XMLTreeTest, ::testing::ValuesIn(kTrees));

// The two inputs the reader refuses; a found-by-fuzzing input joins this table when one fails.
struct RefusedCase {
  // Printed when a row fails, to tell which rule was broken.
  const char* what;
  std::string input;
};

class XMLRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(XMLRefusedTest, ThrowsWithoutATree) {
  const XMLParser parser;
  // The exception's type is what is checked; its message is not.
  EXPECT_THROW(parser.Parse(GetParam().input), XMLError) << GetParam().what;
}

// An element needs its name as a key in its parent, where a string may already hold it. Nodes have
// a _text, so that name is refused at any depth, while _name is refused only below the top because
// the root has none. The attribute x="1" is stored as "@x", which blocks a child called @x. The
// name kRefused also exists in the level tests with another type; the unnamed namespaces keep the
// two apart.
const RefusedCase kRefused[] = {
    {"closing tag with nothing open", "</a>"},
    {"more closing tags than opening ones", "<a></a></a>"},
    {"/> with nothing open", "< />"},
    {"element named _text", "<a><_text></_text></a>"},
    {"element named _name below the top", "<a><_name></_name></a>"},
    {"element named like its parent's attribute", R"(<a x="1"><@x></@x></a>)"},
    {"_text at the top as well", "<_text>"},
};

INSTANTIATE_TEST_SUITE_P(Errors, XMLRefusedTest, ::testing::ValuesIn(kRefused));

TEST(XMLParser, OneReaderReadsManyTextsAndKeepsNothingFromARefusal) {
  const XMLParser parser;
  // The refusal comes while <a> and <b> are open and an attribute has been read. The next tree
  // from the same reader must show none of that.
  EXPECT_THROW(parser.Parse("<a><b x=\"1\"><_text>"), XMLError);
  EXPECT_EQ(test::treeText(parser.Parse("<c>y</c>")), R"({_text="" c=[{_name="c" _text="y"}]})");
}

// The tree's strings are views into its own copy of the text: they outlive the text read and
// survive the root being moved.
TEST(XMLParser, TheTreeOutlivesTheTextItWasReadFrom) {
  // Declared outside the block so that it outlives both the input text and the root it is moved
  // from.
  XMLNode moved;
  {
    // The entry's text comes from three separate places, "one", "two" and "three". No single
    // stretch of the input holds the joined result, so it must be stored elsewhere.
    std::string text = R"(<entries><entry name="A">one<b></b>two<![CDATA[three]]></entry></entries>)";
    XMLNode root = XMLParser().Parse(text);
    // Overwriting with the same length means that a view still pointing into the input would show
    // x characters instead of happening to look right.
    text.assign(text.size(), 'x');
    moved = std::move(root);
  }
  EXPECT_EQ(
      test::treeText(moved),
      R"({_text="" entries=[{_name="entries" _text="" entry=[{@name="A" _name="entry" _text="onetwothree" b=[{_name="b" _text=""}]}]}]})");
}

TEST(XMLNode, BuildsByHandWithTheReadersRules) {
  XMLNode root;
  // The reference stays in use while a gains text, children and attributes, so none of these calls
  // may move the node itself.
  XMLNode& a = root.AppendChild("a");
  a.AppendText("x");
  // This text belongs to c alone. The x and y around it are joined to "xy" in a, as the reader
  // does with text around a child.
  a.AppendChild("c").AppendText("inner");
  a.AppendText("y");
  a.SetValue("@k", "v");
  // The order decides: a child cannot take a key that an attribute holds, but an attribute set
  // later replaces a child list, as @d shows below. The refused call leaves the value "v" in
  // place.
  EXPECT_THROW(a.AppendChild("@k"), XMLError) << "an attribute holds the key";
  a.SetValue("@c", "2");  // "c" holds a child list, "@c" is a key of its own
  a.AppendChild("@d");
  a.SetValue("@d", "3");  // replaces the child list of that key
  EXPECT_EQ(test::treeText(root),
            R"({_text="" a=[{@c="2" @d="3" @k="v" _name="a" _text="xy" c=[{_name="c" _text="inner"}]}]})");
}

}  // namespace
}  // namespace data
