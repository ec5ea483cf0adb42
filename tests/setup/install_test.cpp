#include "setup/install.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/install_variables.h"
#include "setup/items_file.h"
#include "setup/items_program.h"
#include "setup/items_registry.h"
#include "setup/items_search.h"
#include "setup/items_text.h"

namespace vantor {
namespace {

class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_lg_id_ = InstallLgID; }
  void TearDown() override { InstallLgID = saved_lg_id_; }

  TXUITextItem& AddText(uint32_t lg_id, std::string name, std::string text) {
    auto& item = script_.Items.AddNew<TXUITextItem>();
    item.LgID = lg_id;
    item.TextName = std::move(name);
    item.Text = std::move(text);
    return item;
  }

  TXInstall script_;

 private:
  int32_t saved_lg_id_ = 9;
};

TEST_F(InstallTest, SortItemsRoutesEveryItemIntoExactlyOneListInScriptOrder) {
  auto& folder = script_.Items.AddNew<TXUIFolderItem>();
  auto& text = AddText(0, "License", "L");
  auto& component = script_.Items.AddNew<TXUIComponentItem>();
  auto& search = script_.Items.AddNew<TXUIFolderSearchVersionItem>();
  auto& upgrade = script_.Items.AddNew<TXUIRegValItem>();
  upgrade.Section = isUpgrade;
  auto& temp = script_.Items.AddNew<TXUIExecuteItem>();
  temp.Section = isTemp;
  // A text item moved to another section is routed by its section, not its class.
  auto& moved_text = AddText(0, "Other", "O");
  moved_text.Section = isFile;
  auto& reg_search = script_.Items.AddNew<TXUIRegSearchVersionItem>();

  script_.SortItems();

  using List = std::vector<TXUICustomItem*>;
  EXPECT_EQ(script_.TextItems, List{&text});
  EXPECT_EQ(script_.ComponentItems, List{&component});
  EXPECT_EQ(script_.SearchItems, (List{&search, &reg_search}));
  EXPECT_EQ(script_.UpgradeItems, List{&upgrade});
  EXPECT_EQ(script_.ActionItems, (List{&folder, &temp, &moved_text}));

  // Sorting again rebuilds rather than appends.
  script_.SortItems();
  EXPECT_EQ(script_.ActionItems.size(), 3u);
}

TEST_F(InstallTest, SortItemsResolvesTheTextOfTextFileItems) {
  InstallLgID = 1050;
  AddText(9, "Readme", "english");
  AddText(1050, "Readme", "hrvatski");
  auto& croatian_file = script_.Items.AddNew<TXUITextFileItem>();
  croatian_file.LgID = 1050;
  croatian_file.TextName = "Readme";
  auto& neutral_file = script_.Items.AddNew<TXUITextFileItem>();
  neutral_file.TextName = "Readme";  // LgID 0 also matches the installation language
  auto& missing = script_.Items.AddNew<TXUITextFileItem>();
  missing.TextName = "Nothing";
  missing.FileText = "stale";

  script_.SortItems();
  EXPECT_EQ(croatian_file.FileText, "hrvatski");
  EXPECT_EQ(neutral_file.FileText, "hrvatski");
  EXPECT_EQ(missing.FileText, "");
}

struct FindTextCase {
  std::string label;
  int32_t install_lg_id;
  uint32_t lg_id;
  std::string name;
  std::string expected;
};

class FindTextTest : public InstallTest, public ::testing::WithParamInterface<FindTextCase> {};

TEST_P(FindTextTest, TakesTheFirstFittingTextItem) {
  const FindTextCase& c = GetParam();
  AddText(1050, "Hello", "Bok");
  AddText(0, "Hello", "Hi (neutral)");
  AddText(9, "Hello", "Hello");
  AddText(1031, "Bye", "Tschuess");
  AddText(9, "Bye", "Bye");
  AddText(9, "Bye", "Bye again");  // same name: the first one wins
  script_.SortItems();
  InstallLgID = c.install_lg_id;
  EXPECT_EQ(script_.FindText(c.lg_id, c.name), c.expected) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindTextTest,
    ::testing::Values(
        FindTextCase{"exact language comes first when first in the list", 9, 1050, "Hello", "Bok"},
        FindTextCase{"neutral item matches every request", 9, 9, "Hello", "Hi (neutral)"},
        FindTextCase{"request 0 matches the installation language", 1031, 0, "Bye", "Tschuess"},
        FindTextCase{"request 0 with negative installation language", -1, 0, "Bye", ""},
        FindTextCase{"first of two with the same name", 9, 9, "Bye", "Bye"},
        FindTextCase{"names are case-sensitive", 9, 9, "bye", ""},
        FindTextCase{"no item of that language", 9, 1036, "Bye", ""},
        FindTextCase{"unknown name", 9, 9, "Nope", ""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(InstallTest, FindTextLooksOnlyAtTextItemsOfTheTextSection) {
  auto& text = AddText(0, "T", "value");
  script_.SortItems();
  EXPECT_EQ(script_.FindText(9, "T"), "value");
  text.Section = isFile;
  script_.SortItems();
  EXPECT_EQ(script_.FindText(9, "T"), "");
}

TEST_F(InstallTest, ReverseItemsPutsTheItemsInOppositeOrder) {
  std::vector<TXUICustomItem*> items;
  for (int i = 0; i < 5; ++i) items.push_back(&script_.Items.AddNew<TXUIFolderItem>());
  script_.Items.ReverseItems();
  ASSERT_EQ(script_.Items.Count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(&script_.Items.Item(i), items[4 - static_cast<size_t>(i)]);
  TXUIObjectList empty;
  empty.ReverseItems();
  EXPECT_EQ(empty.Count(), 0);
}

TEST_F(InstallTest, CopyFromEmptiesTheDerivedListsOfTheTarget) {
  script_.Items.AddNew<TXUIFolderItem>();
  script_.SortItems();
  TXInstall other;
  other.Items.AddNew<TXUIDelFolderItem>();
  script_.CopyFrom(other);
  EXPECT_TRUE(script_.ActionItems.empty());
  ASSERT_EQ(script_.Items.Count(), 1);
  EXPECT_EQ(script_.Items.Item(0).ClassName(), "TXUIDelFolderItem");
}

TEST_F(InstallTest, InitialValuesOfTheRoot) {
  EXPECT_TRUE(script_.optShowCreateDesktopShortcut);
  EXPECT_FALSE(script_.optAppUpdate);
  EXPECT_FALSE(script_.optAdminRequired);
  EXPECT_EQ(script_.Design.TopColor1, 0);
  EXPECT_TRUE(script_.AppItems.Empty());
  EXPECT_TRUE(script_.LgIDs.Empty());
}

}  // namespace
}  // namespace vantor
