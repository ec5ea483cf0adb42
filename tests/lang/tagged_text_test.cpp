#include "lang/tagged_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor {
namespace {

TEST(TaggedElement, FirstOpeningFormWinsAndAttributesArePartOfTheContent) {
  auto plain = FindTaggedElement("x<a>one</a><a b>two</a>", "a");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->Content, "one");
  EXPECT_FALSE(plain->WithAttributes);

  auto with_attributes = FindTaggedElement("<a k=\"v\">one</a><a>two</a>", "a");
  ASSERT_TRUE(with_attributes);
  EXPECT_EQ(with_attributes->Content, "k=\"v\">one");
  EXPECT_TRUE(with_attributes->WithAttributes);

  // Case-sensitive, literal: <A>, <ab> and <a/> are not the element.
  EXPECT_FALSE(FindTaggedElement("<A>x</A><ab>y</ab><a/>", "a"));
  // No closing tag: no element.
  EXPECT_FALSE(FindTaggedElement("<a>open", "a"));
  // Content runs to the next closing tag, nesting is not understood.
  EXPECT_EQ(TaggedContent("<a>1<a>2</a>3</a>", "a"), "1<a>2");
}

TEST(Phrases, KeyAttributeNamesThePhraseAndTextFollowsTheTag) {
  TXPhrases phrases;
  ParsePhrases(
      "junk <phr key=\"MainTitle\">Vantor Calendar</phr>\r\n"
      "<phr>no key</phr>"
      "<phr id=\"1\" key=\"Second\" lang=\"x\">with &amp; kept</phr>"
      "<phr monkey=\"No\">x</phr>"
      "<phr key=\"Empty\"></phr>"
      "<phr key=\"MainTitle\">Replaced</phr>"
      "<phr key=\"Unclosed\">lost",
      phrases);
  EXPECT_EQ(phrases.size(), 3u);
  EXPECT_EQ(phrases["MainTitle"], "Replaced");
  EXPECT_EQ(phrases["Second"], "with &amp; kept");
  EXPECT_EQ(phrases["Empty"], "");
  EXPECT_EQ(phrases.count("No"), 0u);
}

TEST(LanguageList, BlocksInOrderLeavingOutEmptyBlocks) {
  const auto blocks = ParseLanguageList(
      "<list><language><phrases><phr key=\"A\">a</phr></phrases><xlg>QUJD</xlg></language>\r\n"
      "<language id=\"2\"><xlg>REVG</xlg><other>x</other></language>"
      "<languages>not a block</languages>"
      "<language></language>"
      "<language><xlg>R0hJ</xlg></language></list>");
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].Phrases, "<phr key=\"A\">a</phr>");
  EXPECT_EQ(blocks[0].Xlg, "QUJD");
  EXPECT_EQ(blocks[1].Phrases, "");
  EXPECT_EQ(blocks[1].Xlg, "REVG");
  EXPECT_EQ(blocks[2].Xlg, "R0hJ");
}

// An empty block anywhere, even first, hides none of the blocks after it.
TEST(LanguageList, EmptyBlocksHideNothingAfterThem) {
  const struct {
    const char* text;
    std::vector<std::string> xlg;
  } cases[] = {
      {"<language></language><language><xlg>REU=</xlg></language>", {"REU="}},
      {"<language></language><language></language><language><xlg>QQ==</xlg></language>", {"QQ=="}},
      {"<language><xlg>QQ==</xlg></language><language></language>", {"QQ=="}},
      {"<language></language>", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> xlg;
    for (const auto& block : ParseLanguageList(c.text)) xlg.push_back(block.Xlg);
    EXPECT_EQ(xlg, c.xlg) << c.text;
  }
}

TEST(LanguageList, EmptyOrForeignTextHasNoBlocks) {
  EXPECT_TRUE(ParseLanguageList("").empty());
  EXPECT_TRUE(ParseLanguageList("<html>error</html>").empty());
  EXPECT_TRUE(ParseLanguageList("<language><xlg>QUJD</xlg>").empty());
}

}  // namespace
}  // namespace vantor
