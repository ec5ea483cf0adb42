#include "setup/uninstall_record.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "platform/files.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "setup/action_fixture.h"
#include "setup/install_filer.h"
#include "setup/items_file.h"
#include "setup/items_registry.h"

namespace vantor {
namespace {

const std::string kKey = std::string(kUninstallKey) + "\\";

// An item whose Execute answers what the test scripted, and may throw.
class ScriptedItem : public TXUICustomItem {
 public:
  ScriptedItem(std::string target, bool succeeds, bool throws = false)
      : target_(std::move(target)), succeeds_(succeeds), throws_(throws) {}
  bool Execute(std::unique_ptr<TXUICustomItem>&) override {
    ++executed;
    if (throws_) throw std::runtime_error("scripted");
    return succeeds_;
  }
  std::string GetTarget() const override { return target_; }
  int executed = 0;

 private:
  std::string target_;
  bool succeeds_;
  bool throws_;
};

class UninstallRecordTest : public test_support::ActionTest {
 protected:
  TXUIAppItem& Entry(TXUndo& record, const std::string& log) {
    TXUIAppItem& entry = record.AppItems.Add();
    entry.optSaveLog = true;
    entry.LogTitle = "T";
    entry.Title = "Tool";
    entry.UIExe = Path("ui/uninstall.exe");
    entry.UILog = log;
    return entry;
  }
  void AddEntryKey(const std::string& name, const std::string& record_file) {
    ASSERT_TRUE(platform::RegistryCreateKey(platform::kRegCurrentUser, kKey + name));
    if (!record_file.empty()) {
      ASSERT_TRUE(platform::RegistryWrite(
          platform::kRegCurrentUser, kKey + name, "UninstallString",
          platform::RegistryValue::String("\"x.exe\" /file:\"" + record_file + "\"")));
    }
  }
};

TEST_F(UninstallRecordTest, EntryNameReusesOurKeyOrTakesTheFirstFreeNumber) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> keys;  // name, record file in it
    std::string expected;
  } cases[] = {
      {{}, "T"},
      {{{"t", ""}}, "T_i1"},
      {{{"T", ""}, {"T_I1", ""}}, "T_i2"},
      {{{"T", "OTHER.LOG"}, {"t_i1", ""}, {"T_i2", ""}}, "T_i3"},
      {{{"T", "MINE"}}, "T"},
      {{{"T", "other"}, {"T_i1", "MINE"}}, "T_i1"},
      {{{"Tx", ""}, {"T_i1", ""}}, "T"},
      {{{"Tool", ""}}, "T"},
  };
  for (const Case& c : cases) {
    platform::RegistryDeleteTree(platform::kRegCurrentUser, kUninstallKey);
    TXUndo record;
    const std::string log = Path("ui/mine.log");
    TXUIAppItem& entry = Entry(record, log);
    std::vector<std::string> names;
    for (const auto& [name, file] : c.keys) {
      // "MINE" stands for the record's own file, spelt in other case.
      AddEntryKey(name, file == "MINE" ? Path("UI/MINE.LOG") : file);
      names.push_back(name);
    }
    EXPECT_EQ(c.expected, ChooseUninstallEntryName(entry, record, names, platform::kRegCurrentUser))
        << c.keys.size() << " keys, expected " << c.expected;
  }
}

TEST_F(UninstallRecordTest, EntryItemsWriteTheTenValuesAndDeleteTheRecordFile) {
  TXInstall script;
  TXUndo record;
  TXUIAppItem& entry = Entry(record, Path("ui/app.log"));
  entry.LogIdx = 3;
  entry.Folder = "/opt/app/";
  entry.Version = "1.2";
  entry.Icon = "app.ico";
  entry.UIInfo.AddText("Publisher", 0, "Vantor");
  entry.UIInfo.AddText("Publisher", 7, "Vantor DE");
  AddUninstallEntry(script, entry, record, {}, platform::kRegCurrentUser);

  ASSERT_EQ(12, script.Items.Count());
  auto* key = script.Items.As<TXUIRegKeyItem>(0);
  ASSERT_NE(nullptr, key);
  EXPECT_EQ(kKey + "T", key->KeyName);
  EXPECT_EQ(eoShow, key->ErrorOptions);
  const char* names[] = {"DisplayName",  "DisplayIcon",    "DisplayVersion", "Publisher",
                         "URLInfoAbout", "URLUpdateInfo",  "HelpLink",       "Contact",
                         "Comments",     "UninstallString"};
  for (int i = 0; i < 10; ++i) {
    auto* value = script.Items.As<TXUIRegValItem>(i + 1);
    ASSERT_NE(nullptr, value) << i;
    EXPECT_EQ(names[i], value->ValueName);
    EXPECT_EQ(kKey + "T", value->KeyName);
    EXPECT_EQ(optrString, value->ValueType);
    EXPECT_EQ(eoIgnore, value->ErrorOptions);
    EXPECT_TRUE(value->SaveUndo);
  }
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(3, script.Items.Item(i).LogIdx) << i;
    EXPECT_EQ(0u, script.Items.Item(i).LgID) << i;
    EXPECT_EQ(TXUIConditions{cdAlways}, script.Items.Item(i).Condition) << i;
  }
  EXPECT_EQ("Vantor", script.Items.As<TXUIRegValItem>(4)->Value);
  const std::string comments = script.Items.As<TXUIRegValItem>(9)->Value;
  EXPECT_NE(std::string::npos, comments.find(": /opt/app/\r\n"));
  EXPECT_EQ("\r\n", comments.substr(comments.size() - 2)) << "no Comments text";
  EXPECT_EQ("\"" + entry.UIExe + "\" /file:\"" + entry.UILog + "\"",
            script.Items.As<TXUIRegValItem>(10)->Value);
  auto* del = script.Items.As<TXUIDelFileItem>(11);
  ASSERT_NE(nullptr, del);
  EXPECT_EQ(entry.UILog, del->FileName);
  EXPECT_TRUE(del->IsUndo);
  EXPECT_EQ(isFile, del->Section);

  TXInstall untouched;
  entry.optSaveLog = false;
  AddUninstallEntry(untouched, entry, record, {}, platform::kRegCurrentUser);
  EXPECT_EQ(0, untouched.Items.Count());
}

TXUIDelFileItem& AddDelete(TXUndo& record, const std::string& file) {
  auto& item = record.Items.AddNew<TXUIDelFileItem>();
  item.FileName = file;
  item.IsUndo = true;
  return item;
}

std::vector<std::string> DeletedFiles(const TXUndo& record) {
  std::vector<std::string> files;
  for (int i = 0; i < record.Items.Count(); ++i) {
    files.push_back(static_cast<TXUIDelFileItem&>(record.Items.Item(i)).FileName);
  }
  return files;
}

TEST_F(UninstallRecordTest, SaveKeepsOlderItemsFirstAndNeverDuplicates) {
  const std::string log = Path("app.log");
  TXUndo first;
  Entry(first, log);
  for (const char* f : {"A", "B", "F"}) AddDelete(first, f);
  ASSERT_TRUE(SaveUninstallRecord(first));

  TXUndo second;
  Entry(second, log);
  for (const char* f : {"B", "C"}) AddDelete(second, f);
  ASSERT_TRUE(SaveUninstallRecord(second));
  TXUndo read;
  ASSERT_TRUE(LoadUndoFile(log, read));
  EXPECT_EQ((std::vector<std::string>{"A", "F", "B", "C"}), DeletedFiles(read));

  // The same installation again adds nothing.
  TXUndo third;
  Entry(third, log);
  for (const char* f : {"B", "C"}) AddDelete(third, f);
  ASSERT_TRUE(SaveUninstallRecord(third));
  TXUndo again;
  ASSERT_TRUE(LoadUndoFile(log, again));
  EXPECT_EQ((std::vector<std::string>{"A", "F", "B", "C"}), DeletedFiles(again));

  // Items differing in one property are different items.
  TXUndo fourth;
  Entry(fourth, log);
  AddDelete(fourth, "C").ErrorOptions = eoShow;
  ASSERT_TRUE(SaveUninstallRecord(fourth));
  TXUndo last;
  ASSERT_TRUE(LoadUndoFile(log, last));
  EXPECT_EQ((std::vector<std::string>{"A", "F", "B", "C", "C"}), DeletedFiles(last));
}

TEST_F(UninstallRecordTest, DamagedRecordIsOverwrittenAndUnwritableOneFails) {
  const std::string log = Path("app.log");
  std::ofstream(log, std::ios::binary) << "not a container at all";
  TXUndo record;
  Entry(record, log);
  AddDelete(record, "N");
  ASSERT_TRUE(SaveUninstallRecord(record));
  TXUndo read;
  ASSERT_TRUE(LoadUndoFile(log, read));
  EXPECT_EQ((std::vector<std::string>{"N"}), DeletedFiles(read));

  TXUndo lost;
  Entry(lost, Path("missing-folder/app.log"));
  EXPECT_FALSE(SaveUninstallRecord(lost));
  EXPECT_FALSE(platform::PathExists(Path("missing-folder")));
}

TEST_F(UninstallRecordTest, UndoRunsLastToFirstWithPercentagesAndKeepsFailures) {
  struct Case {
    std::vector<int> outcome;  // per item: 1 succeeds, 0 fails, -1 throws
    std::vector<int> percents;
    bool result;
    std::vector<std::string> left;
  } cases[] = {
      {{1, 1, 1}, {33, 50, 100}, true, {}},
      {{}, {}, true, {}},
      {{0, 1, 1}, {33, 50, 100}, false, {"0"}},
      {{1, 0, 1}, {33, 50, 100}, true, {"1"}},
      {{1, -1, 1}, {33, 50, 100}, true, {"1"}},
      {{1, 0, 0, 1}, {25, 33, 67, 100}, true, {"1", "2"}},
      {{1}, {100}, true, {}},
  };
  for (const Case& c : cases) {
    TXUndo record;
    for (size_t i = 0; i < c.outcome.size(); ++i) {
      record.Items.Add(
          std::make_unique<ScriptedItem>(std::to_string(i), c.outcome[i] == 1, c.outcome[i] < 0));
    }
    std::vector<int> percents;
    std::vector<std::string> targets;
    const unsigned notified = platform::AssociationNotificationCount();
    EXPECT_EQ(c.result, UndoItems(record, [&](TXUISection, int32_t percent, const std::string& t) {
                percents.push_back(percent);
                targets.push_back(t);
              }));
    EXPECT_EQ(notified + 1, platform::AssociationNotificationCount());
    EXPECT_EQ(c.percents, percents);
    std::vector<std::string> left;
    for (int i = 0; i < record.Items.Count(); ++i) left.push_back(record.Items.Item(i).GetTarget());
    EXPECT_EQ(c.left, left);
    if (!targets.empty()) {
      EXPECT_EQ(std::to_string(c.outcome.size() - 1), targets.front());
    }
  }
}

TEST_F(UninstallRecordTest, UndoNeverReportsBelowTwoPercent) {
  TXUndo record;
  for (int i = 0; i < 300; ++i) record.Items.Add(std::make_unique<ScriptedItem>("x", false));
  std::vector<int> percents;
  UndoItems(record, [&](TXUISection, int32_t p, const std::string&) { percents.push_back(p); });
  ASSERT_EQ(300u, percents.size());
  EXPECT_EQ(2, percents[0]);  // 1/300
  EXPECT_EQ(2, percents[1]);  // 2/300 rounds to 1
  EXPECT_EQ(2, percents[2]);  // 3/300 is 1
  EXPECT_EQ(2, percents[3]);  // 4/300 rounds to 1
  EXPECT_EQ(2, percents[4]);  // 5/300 rounds to 2
  EXPECT_EQ(100, percents.back());
  EXPECT_EQ(300, record.Items.Count());
}

}  // namespace
}  // namespace vantor
