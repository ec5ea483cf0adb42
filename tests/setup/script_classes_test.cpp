// The class tables of the setup script: published properties in order,
// initial values, declared defaults, the stored form of enumerations and
// sets, and what ExpandPaths and GetTarget touch.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/error_store.h"
#include "setup/custom_item.h"
#include "setup/install.h"
#include "setup/items_file.h"
#include "setup/items_registry.h"
#include "setup/macros.h"
#include "setup/script_classes.h"
#include "setup/undo.h"
#include "storage/class_registry.h"
#include "storage/object_xml.h"
#include "storage/persistent_class.h"

namespace vantor {
namespace {

std::vector<std::string> OwnProperties(const TXClass& cls) {
  size_t inherited = cls.Parent() != nullptr ? cls.Parent()->Properties().size() : 0;
  std::vector<std::string> names;
  for (size_t i = inherited; i < cls.Properties().size(); ++i) {
    names.push_back(cls.Properties()[i].Name());
  }
  return names;
}

std::string Join(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ",") + name;
  return text;
}

TEST(ScriptClassesTest, EveryClassPublishesItsPropertiesInDeclaredOrder) {
  const std::map<std::string, std::string> expected = {
      {"TXInstall",
       "LgIDs,Title,UpdateTitle,DefaultFolderName,DefaultGroupName,DefaultFolderExt,UIExt,"
       "optShowApps,optAppDemo,optAppUpdate,optAppAddOn,optShowCreateDesktopShortcut"},
      {"TXUndo", "LgID"},
      {"TXUICustomItem",
       "LogIdx,ErrorOptions,Section,Component,IsUndo,SaveUndo,Condition,UpgFromVer,UpgToVer"},
      {"TXUITextItem", "Text,TextName"},
      {"TXUIComponentItem", "Title,Description,Required,AppIdx,Idx"},
      {"TXUIFolderItem", "FolderName"},
      {"TXUIDelFolderItem", ""},
      {"TXUICustomFileItem", "FileName"},
      {"TXUIFileItem", "Options,ProtectedRelease,Data"},
      {"TXUITextFileItem", "TextName,Options"},
      {"TXUICopyFileItem", "SourceName,Options"},
      {"TXUIDelFileItem", ""},
      {"TXUICustomFilesItem", "IncludeSubFolders,FolderName,Filter"},
      {"TXUICopyFilesItem", "SourceFolder,Options"},
      {"TXUIDelFilesItem", ""},
      {"TXUIRenameFileItem", "SourceName,Options"},
      {"TXUIRenameFilesItem", "SourceFilter,Options"},
      {"TXUICustomGroupItem", "FolderID"},
      {"TXUIGroupItem", "GroupName"},
      {"TXUIDelGroupItem", ""},
      {"TXUIIconItem",
       "IconIndex,IsDesktop,LinkName,Description,FileName,Parameters,WorkingFolder"},
      {"TXUIDelIconItem", "LinkName"},
      {"TXUICustomXIniItem", "FileName,ObjectName,ObjectClass,ValueName"},
      {"TXUIXIniItem", "Value,Options"},
      {"TXUIDelXIniItem", ""},
      {"TXUICustomRegItem", "RootID,Options,KeyName"},
      {"TXUIRegKeyItem", ""},
      {"TXUIDelRegKeyItem", ""},
      {"TXUICustomRegValItem", "ValueName"},
      {"TXUIRegValItem", "Value,ValueType"},
      {"TXUIDelRegValItem", ""},
      {"TXUIExecuteItem", "Parameters,WorkingFolder,RunMinimized"},
      {"TXUISysParametersItem", "Options,Action,uiParam"},
      {"TXUISysProfilesItem", "ProfileType,SectionName,KeyName,Value,FileName"},
      {"TXUIMessageItem",
       "WndClass,WndTitle,MsgName,WndMsg,Timeout,wParam,lParam,Options,Broadcast"},
      {"TXUICustomSearchVersionItem", "FileName,FromVersion,ToVersion,Find,Options"},
      {"TXUIFolderSearchVersionItem", ""},
      {"TXUIRegSearchVersionItem", "RootID,KeyName,ValueName"},
  };
  // Every class is registered, and no item class is registered beyond these.
  for (const auto& [name, properties] : expected) EXPECT_NE(FindClass(name), nullptr) << name;
  ASSERT_EQ(ScriptClasses().size(), expected.size());
  for (const TXClass* cls : ScriptClasses()) {
    auto it = expected.find(cls->Name());
    ASSERT_NE(it, expected.end()) << cls->Name();
    EXPECT_EQ(Join(OwnProperties(*cls)), it->second) << cls->Name();
  }
  EXPECT_EQ(Join(OwnProperties(TXCustomUI::StaticClass())),
            "Design,AppItems,optAdminRequired,optSilent,optRestart");
  EXPECT_EQ(Join(OwnProperties(TXUIDesignObject::StaticClass())),
            "TopColor1,TopColor2,FontColor,ShadowColor,TopImage");
  EXPECT_EQ(Join(OwnProperties(TXStringItem::StaticClass())), "Name,LgID,s");
  EXPECT_EQ(Join(OwnProperties(TXUIAppItem::StaticClass())),
            "optSaveLog,optCleanFolders,optRequired,optShowComponentsTitle,AppIdx,LogIdx,Title,"
            "LogTitle,Icon,Version,Mutex,MutexTitle,WndTitle,Folder,LaunchOperation,Launch,"
            "LaunchParams,UIExe,UILog,CleanFolders,UIInfo,TitleExtension");
  // Items inherit LgID first.
  EXPECT_EQ(TXUICustomItem::StaticClass().Properties().front().Name(), "LgID");
}

// No class registers itself by hand: each table does it when the program starts.
TEST(ScriptClassesTest, EveryClassIsRegisteredAndCreatedByName) {
  for (const TXClass* cls : ScriptClasses()) {
    EXPECT_EQ(FindClass(cls->Name()), cls);
    auto object = CreateObject(cls->Name());
    ASSERT_NE(object, nullptr) << cls->Name();
    EXPECT_EQ(&object->ClassInfo(), cls);
  }
}

TEST(ScriptClassesTest, OnlyTheLanguageIdsOfItemsAndRecordsDeclareADefault) {
  for (const TXClass* cls : ScriptClasses()) {
    for (const TXProperty& property : cls->Properties()) {
      if (property.Name() == "LgID") {
        EXPECT_EQ(property.DeclaredDefault(), std::optional<int64_t>(0)) << cls->Name();
      } else {
        EXPECT_FALSE(property.DeclaredDefault().has_value())
            << cls->Name() << "." << property.Name();
      }
      EXPECT_TRUE(property.IsStored(*cls->Create())) << cls->Name() << "." << property.Name();
    }
  }
}

// Every class starts with zero numbers, false Booleans, empty strings, first
// enumeration members and Condition [cdAlways], except these.
TEST(ScriptClassesTest, InitialValuesAreZeroExceptWhereTheClassSaysOtherwise) {
  const std::map<std::string, std::map<std::string, std::string>> exceptions = {
      {"TXInstall", {{"optShowCreateDesktopShortcut", "True"}}},
      {"TXUITextItem", {{"Section", "isText"}}},
      {"TXUIComponentItem", {{"Section", "isComponent"}}},
      {"TXUIGroupItem", {{"FolderID", "2"}}},
      {"TXUIDelGroupItem", {{"FolderID", "2"}}},
      {"TXUIIconItem", {{"FolderID", "2"}}},
      {"TXUIDelIconItem", {{"FolderID", "2"}}},
      {"TXUIRegKeyItem", {{"RootID", "2147483649"}}},
      {"TXUIDelRegKeyItem", {{"RootID", "2147483649"}}},
      {"TXUIRegValItem", {{"RootID", "2147483649"}}},
      {"TXUIDelRegValItem", {{"RootID", "2147483649"}}},
      {"TXUISysProfilesItem", {{"ProfileType", "optProfileString"}}},
      {"TXUIMessageItem", {{"Options", "optmPost"}}},
      {"TXUIFolderSearchVersionItem", {{"Section", "isSearch"}}},
      {"TXUIRegSearchVersionItem", {{"Section", "isSearch"}, {"RootID", "2147483649"}}},
  };
  for (const TXClass* cls : ScriptClasses()) {
    auto object = cls->Create();
    for (const TXProperty& property : cls->Properties()) {
      if (!property.IsSimple() || property.Kind() == TXPropertyKind::kStringList) continue;
      std::string expected;
      switch (property.Kind()) {
        case TXPropertyKind::kBoolean:
          expected = "False";
          break;
        case TXPropertyKind::kEnumeration:
          expected = std::string(property.Identifiers()[0]);
          break;
        case TXPropertyKind::kSet:
          expected = property.Name() == "Condition" ? "[cdAlways]" : "[]";
          break;
        case TXPropertyKind::kString:
          expected = "";
          break;
        default:
          expected = "0";
          break;
      }
      auto by_class = exceptions.find(cls->Name());
      if (by_class != exceptions.end()) {
        auto by_name = by_class->second.find(property.Name());
        if (by_name != by_class->second.end()) expected = by_name->second;
      }
      EXPECT_EQ(property.GetText(*object), expected) << cls->Name() << "." << property.Name();
    }
  }
  TXUIAppItem app;
  EXPECT_EQ(app.LaunchOperation, "open");
}

TEST(ScriptClassesTest, StoredFormNamesEnumerationsAndConditionsByIdentifier) {
  TXUIRegValItem item;
  item.KeyName = "Software\\Vantor";
  item.Condition = {cdAlways, cdReinstall, cdSingleUser};
  item.ValueType = optrDateTime;
  std::string xml;
  ASSERT_TRUE(StoreObject(item, xml));
  EXPECT_EQ(xml,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<objects><o name=\"\"><p name=\"ObjClassName\">TXUIRegValItem</p><o name=\"Obj\">"
            "<p name=\"LogIdx\">0</p><p name=\"ErrorOptions\">eoIgnore</p>"
            "<p name=\"Section\">isNone</p><p name=\"Component\">0</p>"
            "<p name=\"IsUndo\">False</p><p name=\"SaveUndo\">False</p>"
            "<p name=\"Condition\">[cdAlways,cdReinstall,cdSingleUser]</p>"
            "<p name=\"RootID\">2147483649</p><p name=\"Options\">optrNone</p>"
            "<p name=\"KeyName\">Software\\Vantor</p><p name=\"ValueType\">optrDateTime</p>"
            "</o></o></objects>\r\n");

  item.LgID = 1050;
  ASSERT_TRUE(StoreObject(item, xml));
  EXPECT_NE(xml.find("<o name=\"Obj\"><p name=\"LgID\">1050</p><p name=\"LogIdx\">"),
            std::string::npos);
  auto loaded = LoadNewObject(xml);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->Equals(item)) << FirstDifference(*loaded, item);
}

TEST(ScriptClassesTest, AllReservedConditionsReadAndWriteByName) {
  TXUIFolderItem item;
  item.Condition = TXUIConditions::FromBits(0x3FF);
  std::string xml;
  ASSERT_TRUE(StoreObject(item, xml));
  EXPECT_NE(xml.find("[cdAlways,cdDemo,cdReinstall,cdNotReinstall,cdOld,cdNotOld,cdCardMode,"
                     "cdNotCardMode,cdAllUsers,cdSingleUser]"),
            std::string::npos);
  auto loaded = LoadNewObject(xml);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(static_cast<TXUIFolderItem&>(*loaded).Condition.Bits(), 0x3FF);
}

// ExpandPaths rewrites exactly the listed string properties (the path-like
// ones each table marks); GetTarget returns the listed properties joined.
class ExpandPathsTest : public ::testing::Test {
 protected:
  static void Provider(void*, const std::string& in, std::string& out) {
    out = ReplaceToken(in, "<t>", "T:");
  }
  void SetUp() override { AddMacroProvider(&Provider, nullptr); }
  void TearDown() override { RemoveMacroProvider(&Provider, nullptr); }
};

TEST_F(ExpandPathsTest, ExpandsThePathPropertiesAndNamesTheTarget) {
  struct Expectation {
    std::set<std::string> expands;
    std::vector<std::string> target;
  };
  const std::map<std::string, Expectation> table = {
      {"TXUICustomItem", {{}, {}}},
      {"TXUITextItem", {{}, {}}},
      {"TXUIComponentItem", {{}, {}}},
      {"TXUIFolderItem", {{"FolderName"}, {"FolderName"}}},
      {"TXUIDelFolderItem", {{"FolderName"}, {"FolderName"}}},
      {"TXUICustomFileItem", {{"FileName"}, {"FileName"}}},
      {"TXUIFileItem", {{"FileName"}, {"FileName"}}},
      {"TXUITextFileItem", {{"FileName"}, {"FileName"}}},
      {"TXUICopyFileItem", {{"FileName", "SourceName"}, {"FileName"}}},
      {"TXUIDelFileItem", {{"FileName"}, {"FileName"}}},
      {"TXUICustomFilesItem", {{"FolderName"}, {}}},
      {"TXUICopyFilesItem", {{"FolderName", "SourceFolder"}, {"FolderName", "Filter"}}},
      {"TXUIDelFilesItem", {{"FolderName"}, {"FolderName", "Filter"}}},
      {"TXUIRenameFileItem", {{"FileName", "SourceName"}, {"FileName"}}},
      {"TXUIRenameFilesItem", {{"FolderName"}, {"FolderName", "Filter"}}},
      {"TXUICustomGroupItem", {{}, {}}},
      {"TXUIGroupItem", {{"GroupName"}, {"GroupName"}}},
      {"TXUIDelGroupItem", {{"GroupName"}, {"GroupName"}}},
      {"TXUIIconItem", {{"LinkName", "FileName", "Parameters", "WorkingFolder"}, {"LinkName"}}},
      {"TXUIDelIconItem", {{"LinkName"}, {"LinkName"}}},
      {"TXUICustomXIniItem", {{"FileName", "ValueName"}, {"FileName"}}},
      {"TXUIXIniItem", {{"FileName", "ValueName", "Value"}, {"FileName"}}},
      {"TXUIDelXIniItem", {{"FileName", "ValueName"}, {"FileName"}}},
      {"TXUICustomRegItem", {{"KeyName"}, {"KeyName"}}},
      {"TXUIRegKeyItem", {{"KeyName"}, {"KeyName"}}},
      {"TXUIDelRegKeyItem", {{"KeyName"}, {"KeyName"}}},
      {"TXUICustomRegValItem", {{"KeyName", "ValueName"}, {"KeyName"}}},
      {"TXUIRegValItem", {{"KeyName", "ValueName", "Value"}, {"KeyName"}}},
      {"TXUIDelRegValItem", {{"KeyName", "ValueName"}, {"KeyName"}}},
      {"TXUIExecuteItem", {{"FileName", "Parameters", "WorkingFolder"}, {"FileName"}}},
      {"TXUISysParametersItem", {{}, {}}},
      {"TXUISysProfilesItem", {{"SectionName", "KeyName", "Value", "FileName"}, {}}},
      {"TXUIMessageItem", {{}, {}}},
      {"TXUICustomSearchVersionItem", {{"FileName"}, {}}},
      {"TXUIFolderSearchVersionItem", {{"FileName"}, {}}},
      {"TXUIRegSearchVersionItem", {{"FileName", "KeyName", "ValueName"}, {}}},
  };
  for (const TXClass* cls : ScriptClasses()) {
    if (cls->Name() == "TXInstall" || cls->Name() == "TXUndo") continue;
    auto it = table.find(cls->Name());
    ASSERT_NE(it, table.end()) << cls->Name();
    auto object = cls->Create();
    auto& item = dynamic_cast<TXUICustomItem&>(*object);
    std::map<std::string, std::string> before;
    for (const TXProperty& property : cls->Properties()) {
      if (property.Kind() != TXPropertyKind::kString) continue;
      property.SetText(item, "<t>" + property.Name());
      before[property.Name()] = "<t>" + property.Name();
    }
    std::string target;
    for (const auto& name : it->second.target) target += before.at(name);
    EXPECT_EQ(item.GetTarget(), target) << cls->Name();

    item.ExpandPaths();
    for (const TXProperty& property : cls->Properties()) {
      if (property.Kind() != TXPropertyKind::kString) continue;
      bool expanded = property.GetText(item) == "T:" + property.Name();
      EXPECT_EQ(expanded, it->second.expands.count(property.Name()) == 1)
          << cls->Name() << "." << property.Name();
    }
  }
}

TEST_F(ExpandPathsTest, AppItemExpandsItsRunTimePathsAndCleanFolders) {
  TXUIAppItem app;
  app.Mutex = "<t>m";
  app.Folder = "<t>f";
  app.Launch = "<t>l";
  app.LaunchParams = "<t>p";
  app.UIExe = "<t>e";
  app.UILog = "<t>u";
  app.Title = "<t>title";
  app.Icon = "<t>icon";
  app.WndTitle = "<t>w";
  app.CleanFolders.SetText("<t>a\r\n<t>b");
  app.ExpandPaths();
  EXPECT_EQ(app.Mutex, "T:m");
  EXPECT_EQ(app.Folder, "T:f");
  EXPECT_EQ(app.Launch, "T:l");
  EXPECT_EQ(app.LaunchParams, "T:p");
  EXPECT_EQ(app.UIExe, "T:e");
  EXPECT_EQ(app.UILog, "T:u");
  EXPECT_EQ(app.Title, "<t>title");
  EXPECT_EQ(app.Icon, "<t>icon");
  EXPECT_EQ(app.WndTitle, "<t>w");
  EXPECT_EQ(app.CleanFolders.Text(), "T:a\r\nT:b");
}

// Data items, search items and the abstract bases keep the base Execute.
TEST(ScriptItemTest, BaseExecuteSucceedsAndClearsTheError) {
  for (const char* name :
       {"TXUICustomItem", "TXUITextItem", "TXUIComponentItem", "TXUICustomFileItem",
        "TXUICustomFilesItem", "TXUICustomGroupItem", "TXUICustomXIniItem", "TXUICustomRegItem",
        "TXUICustomRegValItem", "TXUICustomSearchVersionItem", "TXUIFolderSearchVersionItem",
        "TXUIRegSearchVersionItem"}) {
    const TXClass* cls = FindClass(name);
    ASSERT_NE(cls, nullptr) << name;
    auto object = cls->Create();
    auto& item = dynamic_cast<TXUICustomItem&>(*object);
    SetError(30, 0, "left over");
    std::unique_ptr<TXUICustomItem> undo;
    EXPECT_TRUE(item.Execute(undo)) << cls->Name();
    EXPECT_EQ(undo, nullptr) << cls->Name();
    EXPECT_EQ(GetErrorCode(), 0) << cls->Name();
  }
}

}  // namespace
}  // namespace vantor
