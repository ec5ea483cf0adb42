#include "setup/registry_actions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "platform/profile.h"
#include "platform/registry.h"
#include "setup/action_fixture.h"
#include "setup/items_registry.h"

namespace vantor {
namespace {

using platform::RegistryValue;

double AsDouble(const RegistryValue& value) {
  double number = 0;
  EXPECT_EQ(platform::kRegBinary, value.type);
  if (value.data.size() == sizeof number) std::memcpy(&number, value.data.data(), sizeof number);
  return number;
}

TEST(RegistryValueTest, EveryValueTypeConvertsItsText) {
  struct DwordCase {
    TXUIRegValues type;
    const char* text;
    uint32_t written;
  } dwords[] = {
      {optrBoolean, "T", 1},
      {optrBoolean, "true", 1},
      {optrBoolean, "1", 1},
      {optrBoolean, "F", 0},
      {optrBoolean, "0", 0},
      {optrBoolean, "", 0},
      {optrBoolean, "yes", 0},
      {optrBoolean, "-3", 1},
      {optrBoolean, "fals", 0},
      {optrInteger, "42", 42},
      {optrInteger, "-1", 0xFFFFFFFFu},
      {optrInteger, "4x", 0},
      {optrInteger, "99999999999", 0},
  };
  for (const DwordCase& c : dwords) {
    const RegistryValue value = ConvertRegistryValue(c.type, c.text);
    EXPECT_EQ(platform::kRegDword, value.type) << c.text;
    EXPECT_EQ(c.written, value.AsDword().value_or(12345)) << c.type << " " << c.text;
  }
  struct DoubleCase {
    TXUIRegValues type;
    const char* text;
    double written;
  } doubles[] = {
      {optrFloat, "3.25", 3.25},    {optrFloat, "1.05", 1.05}, {optrFloat, "-1.5", -1.5},
      {optrFloat, "x.5", 0.5},      {optrFloat, "7", 7.0},     {optrFloat, "2.x", 2.0},
      {optrTime, "75", 0.75},       {optrTime, "5", 0.5},      {optrTime, "05", 0.05},
      {optrDate, "36526", 36526.0}, {optrDate, "bad", 0.0},    {optrDateTime, "36526.25", 36526.25},
  };
  for (const DoubleCase& c : doubles) {
    EXPECT_DOUBLE_EQ(c.written, AsDouble(ConvertRegistryValue(c.type, c.text)))
        << c.type << " " << c.text;
  }
  EXPECT_EQ(RegistryValue::String("as is "), ConvertRegistryValue(optrString, "as is "));
}

class RegistryActionTest : public test_support::ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    key_ = "Software\\VantorActionTest\\" +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  void TearDown() override {
    platform::RegistryDeleteTree(platform::kRegCurrentUser, "Software\\VantorActionTest");
    ActionTest::TearDown();
  }
  std::string key_;
  std::unique_ptr<TXUICustomItem> undo_;
};

TEST_F(RegistryActionTest, MachineRootGoesToTheUserAndTheUndoKnowsIt) {
  TXUIRegValItem value;
  value.RootID = kHkeyLocalMachine;
  value.KeyName = key_ + "\\App";
  value.ValueName = "Path";
  value.Value = "C:\\App";
  value.ValueType = optrString;
  value.SaveUndo = true;
  ASSERT_TRUE(value.Execute(undo_));
  EXPECT_EQ(kHkeyCurrentUser, value.RootID);
  RegistryValue read;
  ASSERT_TRUE(platform::RegistryRead(platform::kRegCurrentUser, key_ + "\\App", "Path", read));
  EXPECT_EQ("C:\\App", read.data);
  EXPECT_FALSE(platform::RegistryKeyExists(platform::kRegLocalMachine, key_ + "\\App"));

  auto& del = dynamic_cast<TXUIDelRegValItem&>(*undo_);
  EXPECT_EQ(kHkeyCurrentUser, del.RootID);
  EXPECT_EQ(key_ + "\\App", del.KeyName);
  EXPECT_EQ("Path", del.ValueName);
  EXPECT_EQ(optrNone, del.Options);
  EXPECT_TRUE(del.IsUndo);
  std::unique_ptr<TXUICustomItem> none;
  ASSERT_TRUE(del.Execute(none));
  EXPECT_FALSE(platform::RegistryValueExists(platform::kRegCurrentUser, key_ + "\\App", "Path"));
  EXPECT_FALSE(del.Execute(none)) << "the value is gone, the key is not";
  del.KeyName = key_ + "\\Missing";
  EXPECT_TRUE(del.Execute(none)) << "no key: nothing to delete";
}

TEST_F(RegistryActionTest, FailIfExistsKeepsAnExistingValue) {
  TXUIRegValItem value;
  value.KeyName = key_;
  value.ValueName = "Count";
  value.ValueType = optrInteger;
  value.Options = optrFailIfExists;
  value.Value = "1";
  value.SaveUndo = true;
  ASSERT_TRUE(value.Execute(undo_));
  value.Value = "2";
  undo_.reset();
  EXPECT_FALSE(value.Execute(undo_));
  EXPECT_EQ(nullptr, undo_);
  RegistryValue read;
  ASSERT_TRUE(platform::RegistryRead(platform::kRegCurrentUser, key_, "Count", read));
  EXPECT_EQ(1u, read.AsDword().value_or(0));
  EXPECT_EQ(0, GetErrorCode());

  value.KeyName = " \t";
  EXPECT_FALSE(value.Execute(undo_));
}

TEST_F(RegistryActionTest, KeysAreCreatedAndDeletedWithTheirTree) {
  TXUIRegKeyItem key;
  key.RootID = kHkeyLocalMachine;
  key.KeyName = key_ + "\\A\\B";
  key.SaveUndo = true;
  ASSERT_TRUE(key.Execute(undo_));
  EXPECT_TRUE(platform::RegistryKeyExists(platform::kRegCurrentUser, key_ + "\\A\\B"));
  auto& del = dynamic_cast<TXUIDelRegKeyItem&>(*undo_);
  EXPECT_EQ(kHkeyCurrentUser, del.RootID);
  del.KeyName = key_ + "\\A";
  std::unique_ptr<TXUICustomItem> none;
  ASSERT_TRUE(del.Execute(none));
  EXPECT_FALSE(platform::RegistryKeyExists(platform::kRegCurrentUser, key_ + "\\A"));
  EXPECT_FALSE(del.Execute(none));
  key.KeyName = "";
  EXPECT_FALSE(key.Execute(undo_));
}

TEST_F(RegistryActionTest, XIniItemsAreHarmless) {
  TXUIXIniItem xini;
  xini.SaveUndo = true;
  EXPECT_FALSE(xini.Execute(undo_));
  EXPECT_EQ(nullptr, undo_);
  EXPECT_EQ(0, GetErrorCode());
  TXUIDelXIniItem del;
  EXPECT_TRUE(del.Execute(undo_));
}

TEST_F(RegistryActionTest, ProfileItemsNeedTheirFieldsAndEmptyValuesDelete) {
  const std::string file = Path("app.ini");
  struct Case {
    TXUISysProfileType type;
    const char* section;
    const char* key;
    const char* value;
    const char* file;
    bool ok;
  } cases[] = {
      {optPrivateProfileString, "S", "k", "v", "file", true},
      {optPrivateProfileString, "", "k", "v", "file", false},
      {optPrivateProfileString, "S", "k", "v", "", false},
      {optPrivateProfileSection, "S", "", "", "file", false},
      {optProfileSection, "", "", "a=1", "", false},
      {optProfileString, "Windows", "run", "x.exe", "", true},
  };
  for (const Case& c : cases) {
    TXUISysProfilesItem item;
    item.ProfileType = c.type;
    item.SectionName = c.section;
    item.KeyName = c.key;
    item.Value = c.value;
    item.FileName = std::string(c.file) == "file" ? file : c.file;
    EXPECT_EQ(c.ok, item.Execute(undo_)) << c.type << " [" << c.section << "]";
  }
  EXPECT_EQ("v", platform::ProfileReadString(file, "S", "k"));
  EXPECT_EQ("x.exe", platform::ProfileReadString("", "Windows", "run"));

  TXUISysProfilesItem clear;
  clear.ProfileType = optPrivateProfileString;
  clear.SectionName = "S";
  clear.KeyName = "k";
  clear.FileName = file;
  ASSERT_TRUE(clear.Execute(undo_));
  EXPECT_EQ("missing", platform::ProfileReadString(file, "S", "k", "missing"));
  platform::ProfileWriteString("", "Windows", std::string("run"), std::nullopt);
}

TEST_F(RegistryActionTest, SystemParametersAlwaysSucceed) {
  TXUISysParametersItem item;
  item.Action = 0;  // SPI_GETBEEP's neighbour 0 is no action at all
  EXPECT_TRUE(item.Execute(undo_));
}

}  // namespace
}  // namespace vantor
