// vantor-install's command line and its progress display.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "options.h"
#include "progress_display.h"

namespace vantor::install_tool {
namespace {

struct ParseCase {
  std::vector<std::string> args;
  bool ok;
  std::string error_part;  // a part of the error when !ok
};

TEST(InstallOptionsTest, ParsesAndRejectsCommandLines) {
  const std::vector<ParseCase> cases = {
      {{"a.bin"}, true, ""},
      {{"a.bin", "b.bin", "--search", "s.bin", "--quiet"}, true, ""},
      {{"--uninstall", "r.log", "--root", "/tmp/r"}, true, ""},
      {{"--help"}, true, ""},
      {{"a.bin", "--components", "0,1,255", "--lg", "65535"}, true, ""},
      {{}, false, "no setup container"},
      {{"--uninstall", "r.log", "a.bin"}, false, "takes no setup containers"},
      {{"a.bin", "--folder"}, false, "--folder needs a value"},
      {{"a.bin", "--lg", "65536"}, false, "--lg"},
      {{"a.bin", "--lg", "-1"}, false, "--lg"},
      {{"a.bin", "--lg", "9x"}, false, "--lg"},
      {{"a.bin", "--components", "1,,2"}, false, "--components"},
      {{"a.bin", "--components", "1,"}, false, "--components"},
      {{"a.bin", "--components", "256"}, false, "--components"},
      {{"a.bin", "--answers", "maybe"}, false, "--answers"},
      {{"a.bin", "--frobnicate"}, false, "unknown option --frobnicate"},
  };
  for (const ParseCase& c : cases) {
    std::string joined;
    for (const std::string& arg : c.args) joined += arg + " ";
    SCOPED_TRACE(joined);
    Options options;
    std::string error;
    EXPECT_EQ(c.ok, ParseOptions(c.args, options, error)) << error;
    if (!c.ok) {
      EXPECT_NE(std::string::npos, error.find(c.error_part)) << error;
    }
  }
}

TEST(InstallOptionsTest, ValuesKeepWhatFollowsAndComponentListsAddUp) {
  Options options;
  std::string error;
  ASSERT_TRUE(ParseOptions({"--folder", "--quiet", "a.bin", "-x.bin", "--components", "2",
                            "--components", "07,3", "--answers", "cancel", "--group", ""},
                           options, error))
      << error;
  EXPECT_EQ("--quiet", options.folder.value_or("")) << "a value is taken as it is";
  EXPECT_FALSE(options.quiet);
  EXPECT_EQ((std::vector<std::string>{"a.bin", "-x.bin"}), options.containers);
  EXPECT_EQ((std::vector<int>{2, 7, 3}), options.components);
  EXPECT_EQ(Answers::kCancel, options.answers);
  ASSERT_TRUE(options.group.has_value()) << "an empty group is still given";
  EXPECT_EQ("", *options.group);
}

TEST(InstallOptionsTest, FormattedOptionsParseBackToTheSameOptions) {
  Options full;
  full.containers = {"a.bin", "", "-odd name.bin"};
  full.search = "s.bin";
  full.folder = "--folder";
  full.group = "";
  full.components = {0, 255, 3, 3};
  full.lg_id = 0;
  full.answers = Answers::kNo;
  full.root = "/r";
  full.quiet = true;
  Options uninstall;
  uninstall.uninstall = "C:\\x\\tool.log";
  uninstall.answers = Answers::kYes;
  Options help;
  help.help = true;
  help.answers = Answers::kCancel;
  for (const Options& options : {full, uninstall, help}) {
    Options parsed;
    std::string error;
    ASSERT_TRUE(ParseOptions(FormatOptions(options), parsed, error)) << error;
    EXPECT_TRUE(parsed == options);
  }
}

struct BarCase {
  std::string section;
  int percent;
  std::string text;
  size_t width;
  std::string line;
};

TEST(InstallProgressTest, TheBarLineHasTheWidthAndKeepsTheEndOfALongText) {
  const std::vector<BarCase> cases = {
      {"isFile", 0, "a.txt", 40, "[....................]   0% isFile a.txt"},
      {"isFile", 45, "a.txt", 44, "[#########...........]  45% isFile a.txt    "},
      {"isReg", 100, "", 34, "[####################] 100% isReg "},
      {"isFile", 150, "", 34, "[####################] 100% isFile"},
      {"isFile", -5, "", 34, "[....................]   0% isFile"},
      {"isFile", 50, "C:\\Program Files\\Tool\\data.bin", 45,
       "[##########..........]  50% isFile ...ata.bin"},
      // Cut between characters, never inside one: each "é" is two bytes.
      {"isFile", 50, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 41,
       "[##########..........]  50% isFile ...\xC3\xA9\xC3\xA9\xC3\xA9"},
      {"isFile", 50, "abc", 10, "[#########"},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.section + " " + std::to_string(c.percent) + " " + c.text);
    EXPECT_EQ(c.line, ProgressBarLine(c.section, c.percent, c.text, c.width));
  }
}

TEST(InstallProgressTest, ABarIsRedrawnInPlaceAndEndedBeforeOtherOutput) {
  std::ostringstream out;
  {
    ProgressDisplay display(out, true, 34);
    display.Step("isFile", 10, "");
    display.Step("isFile", 60, "");
    display.EndLine();
    out << "dialog\n";
    display.EndLine();  // nothing shown since: no empty line
    display.Step("isReg", 100, "");
  }
  EXPECT_EQ(
      "\r[##..................]  10% isFile\r[############........]  60% isFile\n"
      "dialog\n\r[####################] 100% isReg \n",
      out.str());

  std::ostringstream lines;
  {
    ProgressDisplay display(lines, false);
    display.Step("isFile", 5, "C:\\a.txt");
    display.EndLine();
    display.Step("isTemp", 100, "");
  }
  EXPECT_EQ("[  5%] isFile C:\\a.txt\n[100%] isTemp \n", lines.str());
}

}  // namespace
}  // namespace vantor::install_tool
