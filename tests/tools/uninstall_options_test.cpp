#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "uninstall_options.h"

namespace vantor::uninstall_tool {
namespace {

TEST(UninstallOptionsTest, CommandLinesAsEntriesAndPeopleWriteThem) {
  struct Case {
    std::vector<std::string> args;
    std::optional<Options> expected;  // nullopt: refused
  } cases[] = {
      {{"/file:C:\\Apps\\Cal\\VantorCalendar.log"},
       Options{"C:\\Apps\\Cal\\VantorCalendar.log", false, false, ""}},
      {{"/FILE=\"C:\\a b\\x.log\"", "/Silent"}, Options{"C:\\a b\\x.log", true, false, ""}},
      {{"-silent", "--file:/r/x.log", "/root:/tmp/m"}, Options{"/r/x.log", true, false, "/tmp/m"}},
      {{"/?"}, Options{"", false, true, ""}},
      {{"--help", "/file:x"}, Options{"x", false, true, ""}},
      {{}, std::nullopt},                          // no record
      {{"/silent"}, std::nullopt},                 // no record
      {{"/file:"}, std::nullopt},                  // empty record
      {{"/file:\"\""}, std::nullopt},              // empty in quotes
      {{"/file:a", "/file:b"}, std::nullopt},      // twice
      {{"/file:a", "x.log"}, std::nullopt},        // not a switch
      {{"/file:a", "/force"}, std::nullopt},       // unknown switch
      {{"/file:a", "/silent:yes"}, std::nullopt},  // a flag takes no value
      {{"/file:a", "/"}, std::nullopt},            // a lone slash
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    Options options;
    std::string error;
    const bool ok = ParseOptions(c.args, options, error);
    ASSERT_EQ(c.expected.has_value(), ok) << error;
    if (!ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(c.expected->record, options.record);
    EXPECT_EQ(c.expected->silent, options.silent);
    EXPECT_EQ(c.expected->help, options.help);
    EXPECT_EQ(c.expected->root, options.root);
  }
}

TEST(UninstallOptionsTest, EveryOutcomeHasItsStableExitCode) {
  struct Case {
    UninstallOutcome outcome;
    bool restart_needed;
    int code;
  } cases[] = {
      {UninstallOutcome::kUninstalled, false, 0}, {UninstallOutcome::kUninstalled, true, 3010},
      {UninstallOutcome::kItemsLeft, false, 1},   {UninstallOutcome::kItemsLeft, true, 1},
      {UninstallOutcome::kNoRecord, false, 2},    {UninstallOutcome::kDamagedRecord, false, 2},
      {UninstallOutcome::kDeclined, false, 3},    {UninstallOutcome::kCancelled, false, 3},
  };
  for (const Case& c : cases) {
    UninstallReport report;
    report.outcome = c.outcome;
    report.restart_needed = c.restart_needed;
    EXPECT_EQ(c.code, ExitCode(report)) << static_cast<int>(c.outcome) << " " << c.restart_needed;
  }
}

}  // namespace
}  // namespace vantor::uninstall_tool
