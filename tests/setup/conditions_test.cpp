#include "setup/conditions.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "setup/install_variables.h"
#include "setup/items_file.h"

namespace vantor {
namespace {

struct ShouldRunCase {
  std::string label;
  TXUIConditions condition;
  uint32_t item_lg_id;
  uint8_t component;
  int32_t install_lg_id;
  std::vector<int> selected;
  TXUIConditions state;
  bool expected;
};

class ShouldRunTest : public ::testing::TestWithParam<ShouldRunCase> {
 protected:
  void SetUp() override { saved_lg_id_ = InstallLgID; }
  void TearDown() override {
    ResetInstallVariables();
    InstallLgID = saved_lg_id_;
  }

 private:
  int32_t saved_lg_id_ = 9;
};

TEST_P(ShouldRunTest, DecidesAsTheRuleSays) {
  const ShouldRunCase& c = GetParam();
  ResetInstallVariables();
  InstallLgID = c.install_lg_id;
  SelectedComponents.reset();
  for (int n : c.selected) SelectedComponents.set(static_cast<size_t>(n));
  InstallState = c.state;

  TXUIFolderItem item;
  item.Condition = c.condition;
  item.LgID = c.item_lg_id;
  item.Component = c.component;
  EXPECT_EQ(ShouldRun(item), c.expected) << c.label;
}

const TXUIConditions kNone{};

INSTANTIATE_TEST_SUITE_P(
    Cases, ShouldRunTest,
    ::testing::Values(
        ShouldRunCase{"empty condition never runs", kNone, 0, 0, 9, {0}, kNone, false},
        ShouldRunCase{"empty condition, right language", kNone, 9, 0, 9, {0}, {cdReinstall}, false},
        ShouldRunCase{"always", {cdAlways}, 0, 0, 9, {0}, kNone, true},
        ShouldRunCase{"always with reinstall, not reinstalling",
                      {cdAlways, cdReinstall},
                      0,
                      0,
                      9,
                      {0},
                      kNone,
                      true},
        ShouldRunCase{"always with reinstall, reinstalling",
                      {cdAlways, cdReinstall},
                      0,
                      0,
                      9,
                      {0},
                      {cdReinstall},
                      true},
        ShouldRunCase{"not card mode always holds", {cdNotCardMode}, 0, 0, 9, {0}, kNone, true},
        ShouldRunCase{"card mode never holds", {cdCardMode}, 0, 0, 9, {0}, kNone, false},
        ShouldRunCase{"Croatian item in English run", {cdAlways}, 1050, 0, 9, {0}, kNone, false},
        ShouldRunCase{"Croatian item in Croatian run", {cdAlways}, 1050, 0, 1050, {0}, kNone, true},
        ShouldRunCase{"neutral item in Croatian run", {cdAlways}, 0, 0, 1050, {0}, kNone, true},
        ShouldRunCase{
            "neutral item, no installation language", {cdAlways}, 0, 0, -1, {0}, kNone, true},
        ShouldRunCase{"high language id never equals a negative one",
                      {cdAlways},
                      0xFFFFFFFFu,
                      0,
                      -1,
                      {0},
                      kNone,
                      false},
        ShouldRunCase{"component not chosen", {cdAlways}, 0, 3, 9, {0}, kNone, false},
        ShouldRunCase{"component chosen", {cdAlways}, 0, 3, 9, {0, 3}, kNone, true},
        ShouldRunCase{"component 0 not in the set", {cdAlways}, 0, 0, 9, {}, kNone, false},
        ShouldRunCase{"demo alone never runs", {cdDemo}, 0, 0, 9, {0}, kNone, false},
        ShouldRunCase{"demo with another pair is decided by the pair",
                      {cdDemo, cdNotOld},
                      0,
                      0,
                      9,
                      {0},
                      kNone,
                      true},
        ShouldRunCase{"reinstall, not reinstalling", {cdReinstall}, 0, 0, 9, {0}, kNone, false},
        ShouldRunCase{"reinstall, reinstalling", {cdReinstall}, 0, 0, 9, {0}, {cdReinstall}, true},
        ShouldRunCase{
            "not reinstall, reinstalling", {cdNotReinstall}, 0, 0, 9, {0}, {cdReinstall}, false},
        ShouldRunCase{"both reinstall members: the first decides (absent)",
                      {cdReinstall, cdNotReinstall},
                      0,
                      0,
                      9,
                      {0},
                      kNone,
                      false},
        ShouldRunCase{"both reinstall members: the first decides (present)",
                      {cdReinstall, cdNotReinstall},
                      0,
                      0,
                      9,
                      {0},
                      {cdReinstall},
                      true},
        ShouldRunCase{"old, old found", {cdOld}, 0, 0, 9, {0}, {cdOld}, true},
        ShouldRunCase{"old, none found", {cdOld}, 0, 0, 9, {0}, kNone, false},
        ShouldRunCase{"not old, old found", {cdNotOld}, 0, 0, 9, {0}, {cdOld}, false},
        ShouldRunCase{"all users never holds here", {cdAllUsers}, 0, 0, 9, {0}, kNone, false},
        ShouldRunCase{"single user holds", {cdSingleUser}, 0, 0, 9, {0}, kNone, true},
        ShouldRunCase{
            "every named pair must hold", {cdOld, cdNotReinstall}, 0, 0, 9, {0}, {cdOld}, true},
        ShouldRunCase{"one failing pair fails the item",
                      {cdOld, cdNotReinstall},
                      0,
                      0,
                      9,
                      {0},
                      {cdOld, cdReinstall},
                      false},
        ShouldRunCase{"card mode fails even when the rest holds",
                      {cdOld, cdCardMode},
                      0,
                      0,
                      9,
                      {0},
                      {cdOld},
                      false}),
    [](const ::testing::TestParamInfo<ShouldRunCase>& info) {
      std::string name;
      for (char c : info.param.label) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace vantor
