#include "lang/text_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantor {
namespace {

TEST(FormatLanguageText, Placeholders) {
  struct Case {
    const char* pattern;
    std::vector<FormatArg> args;
    const char* expected;
  } cases[] = {
      {"plain", {}, "plain"},
      {"%s and %s", {"a", "b"}, "a and b"},
      {"%d|%d", {-42, 7}, "-42|7"},
      {"%u", {-1}, "4294967295"},
      {"%u", {uint32_t{4000000000u}}, "4000000000"},
      {"%x", {255}, "FF"},
      {"%x", {-1}, "FFFFFFFF"},
      {"%.4x", {0x41a}, "041A"},
      {"%.3d", {-5}, "-005"},
      {"100%%", {}, "100%"},
      {"%1:s %0:s %s", {"a", "b", "c"}, "b a b"},
      {"%S", {"upper"}, "upper"},
      {"[%5s][%-5s]", {"ab", "cd"}, "[   ab][cd   ]"},
      {"[%.2s]", {"Überschrift"}, "[Üb]"},
      {"[%4s]", {"Čć"}, "[  Čć]"},  // widths count characters, not bytes
      {"%s", {"a", "unused"}, "a"},
      {"%s", {std::string("Müller %d")}, "Müller %d"},  // arguments are not re-read
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_TRUE(FormatLanguageText(c.pattern, c.args, out)) << c.pattern;
    EXPECT_EQ(out, c.expected) << c.pattern;
  }
}

TEST(FormatLanguageText, TextsThatDoNotFitTheirArgumentsStayUnformatted) {
  struct Case {
    const char* pattern;
    std::vector<FormatArg> args;
  } cases[] = {
      {"%s", {}},        // missing argument
      {"%s %s", {"a"}},  // one short
      {"%d", {"text"}},  // wrong kind
      {"%s", {5}},       // wrong kind
      {"%n", {5}},       // printf's write-back: unknown here
      {"%p", {5}},
      {"%f", {5}},
      {"%", {}},  // dangling
      {"%5", {5}},
      {"%*d", {5, 5}},      // no star widths
      {"%99999999d", {5}},  // unbounded width
      {"%.99999999s", {"a"}},
      {"%3:s", {"a", "b"}},     // index past the arguments
      {"%1:s %s", {"a", "b"}},  // after %1:, the next is index 2
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_FALSE(FormatLanguageText(c.pattern, c.args, out)) << c.pattern;
    EXPECT_EQ(FormatOrKeep(c.pattern, c.args), c.pattern) << c.pattern;
  }
}

}  // namespace
}  // namespace vantor
