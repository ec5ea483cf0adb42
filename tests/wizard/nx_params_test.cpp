#include "wizard/nx_params.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vantor {
namespace {

using Switches = std::map<std::string, std::string>;

TEST(NxParams, CommandLinesSplitIntoTokensAndSwitches) {
  struct Case {
    const char* line;
    std::vector<std::string> tokens;
    Switches switches;
  } cases[] = {
      {"setup.exe", {"setup.exe"}, {}},
      {"", {}, {}},
      {"   ", {}, {}},
      {"setup.exe -mode:a -lg:1050",
       {"setup.exe", "-mode:a", "-lg:1050"},
       {{"mode", "a"}, {"lg", "1050"}}},
      // "=" stands for ":", "/" for "-", the first separator splits.
      {"s -mode=a /lg:7 /LG2=x:y -k:a=b",
       {"s", "-mode=a", "/lg:7", "/LG2=x:y", "-k:a=b"},
       {{"mode", "a"}, {"lg", "7"}, {"lg2", "x:y"}, {"k", "a=b"}}},
      // Leading dashes go first, then leading slashes: "/-x" keeps its dash.
      {"s --x:1 -/y:2 /-z:3",
       {"s", "--x:1", "-/y:2", "/-z:3"},
       {{"x", "1"}, {"y", "2"}, {"-z", "3"}}},
      // A quoted value with spaces is one token; its quotes go.
      {"s \"-d:C:\\My Folder\\x__bkp.exe\"",
       {"s", "-d:C:\\My Folder\\x__bkp.exe"},
       {{"d", "C:\\My Folder\\x__bkp.exe"}}},
      {"s -d:\"C:\\My Folder\\x__bkp.exe\"",
       {"s", "-d:\"C:\\My Folder\\x__bkp.exe\""},
       {{"d", "C:\\My Folder\\x__bkp.exe"}}},
      {"\"C:\\Program Files\\setup.exe\" -mode:t",
       {"C:\\Program Files\\setup.exe", "-mode:t"},
       {{"mode", "t"}}},
      // Doubled quotes inside quotes stand for one.
      {"s -d:\"a \"\"b\"\" c\"", {"s", "-d:\"a \"\"b\"\" c\""}, {{"d", "a \"b\" c"}}},
      {"s \"-t:say \"\"hi\"\"\"", {"s", "-t:say \"hi\""}, {{"t", "say \"hi\""}}},
      // A later switch replaces an earlier one of the same name, whatever
      // its spelling.
      {"s -lg:7 /LG=9 -mode:a -MODE:t",
       {"s", "-lg:7", "/LG=9", "-mode:a", "-MODE:t"},
       {{"lg", "9"}, {"mode", "t"}}},
      // Two spaces give an empty token, kept but no switch; tabs are spaces.
      {"s  -a\t-b:1", {"s", "", "-a", "-b:1"}, {{"a", ""}, {"b", "1"}}},
      // An unpaired quote ends the quote scan: the rest splits at spaces.
      {"s -a:\"x y -b:1", {"s", "-a:\"x", "y", "-b:1"}, {{"a", "\"x"}, {"y", ""}, {"b", "1"}}},
      // Tokens of separators only name nothing; values may be empty.
      {"s - / -: =x -e:", {"s", "-", "/", "-:", "=x", "-e:"}, {{"e", ""}}},
      // The first token is the program, never a switch.
      {"-mode:a", {"-mode:a"}, {}},
      // One quote alone is not dequoted.
      {"s \"", {"s", "\""}, {{"\"", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const TNxParams params(c.line);
    EXPECT_EQ(params.Tokens(), c.tokens);
    EXPECT_EQ(params.Switches(), c.switches);
  }
}

TEST(NxParams, LookupsNormaliseTheAskedName) {
  const TNxParams params("setup.exe -Mode:a /lg=1050");
  for (const char* name : {"mode", "MODE", "-mode", "--Mode", "/mode", "-/mode"}) {
    EXPECT_TRUE(params.Has(name)) << name;
    EXPECT_EQ(params.Value(name), "a") << name;
  }
  EXPECT_EQ(params.Value("/LG"), "1050");
  EXPECT_FALSE(params.Has("d"));
  EXPECT_EQ(params.Value("d"), "");
  EXPECT_FALSE(params.Has(""));
  // Parsing again replaces everything.
  TNxParams reused("a -x:1");
  reused.Parse("b -y:2");
  EXPECT_EQ(reused.Tokens(), (std::vector<std::string>{"b", "-y:2"}));
  EXPECT_FALSE(reused.Has("x"));
}

TEST(NxParams, DequoteRemovesOneLevel) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"\"a b\"", "a b"},     {"\"\"", ""},           {"\"", "\""},
      {"a\"b\"", "a\"b\""},   {"\"a\"\"b\"", "a\"b"}, {"\"\"\"\"", "\""},
      {"\"\"x\"\"", "\"x\""}, {"plain", "plain"},     {"\"open", "\"open"},
  };
  for (const Case& c : cases) EXPECT_EQ(TNxParams::Dequote(c.in), c.out) << c.in;
}

// What the posix program joins from its argv reads back as the same
// arguments, whatever they hold (tabs aside, which the reader takes for
// spaces).
TEST(NxParams, JoinedArgumentsReadBackUnchanged) {
  const std::vector<std::vector<std::string>> cases = {
      {"vantor-setup"},
      {"/opt/vantor setup/vantor-setup", "-silent", "--root", "/tmp/a b"},
      {"p", "", "-d:C:\\x \"y\".exe", "\"", "\"\"", "a\"b", " lead", "trail "},
      {"p", "-log:\"quoted\"", "two  spaces", "-server:https://127.0.0.1:8443"},
      {"p", "\r\n", "-x:\x01"},
  };
  for (const auto& arguments : cases) {
    const std::string line = JoinCommandLine(arguments);
    SCOPED_TRACE(line);
    EXPECT_EQ(TNxParams(line).Tokens(), arguments);
  }
  EXPECT_EQ(JoinCommandLine({"p", "-mode:a", "a b"}), "p -mode:a \"a b\"");
}

}  // namespace
}  // namespace vantor
