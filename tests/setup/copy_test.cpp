// CopyFrom and Equals over every class of the setup script, driven by the
// class tables: every published property is set to a value other than its
// initial one, the object is copied into a fresh instance, and the copy must
// equal the source property by property.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/install.h"
#include "setup/items_file.h"
#include "setup/items_registry.h"
#include "setup/items_text.h"
#include "setup/script_classes.h"
#include "setup/undo.h"
#include "storage/collection.h"
#include "storage/object_xml.h"
#include "storage/persistent_class.h"

namespace vantor {
namespace {

// Sets every published property of object (recursively through owned objects
// and collections) to a value that differs from the fresh object's.
void Fill(TXPersistent& object, int& seed, int depth = 0) {
  const TXClass& cls = object.ClassInfo();
  for (const TXProperty& property : cls.Properties()) {
    const TXPropertyAccess& access = property.Access();
    ++seed;
    switch (property.Kind()) {
      case TXPropertyKind::kInteger:
        access.SetOrdinal(object, access.GetOrdinal(object) + 1 + seed % 50);
        break;
      case TXPropertyKind::kInt64:
        access.SetOrdinal(object, access.GetOrdinal(object) + 1000 + seed);
        break;
      case TXPropertyKind::kEnumeration: {
        auto count = static_cast<int64_t>(property.Identifiers().size());
        access.SetOrdinal(object, (access.GetOrdinal(object) + 1 + seed % (count - 1)) % count);
        break;
      }
      case TXPropertyKind::kBoolean:
        access.SetOrdinal(object, access.GetOrdinal(object) == 0 ? 1 : 0);
        break;
      case TXPropertyKind::kFloat:
        access.SetFloat(object, access.GetFloat(object) + 0.25 + seed);
        break;
      case TXPropertyKind::kString:
        access.SetString(object, property.Name() + "-" + std::to_string(seed) + " <&>\xC3\xA4");
        break;
      case TXPropertyKind::kSet: {
        auto count = static_cast<int>(property.Identifiers().size());
        int64_t bits = access.GetOrdinal(object) ^ (int64_t{1} << (seed % count)) ^
                       (int64_t{1} << ((seed + 3) % count));
        access.SetOrdinal(object, bits);
        break;
      }
      case TXPropertyKind::kStringList:
        access.GetList(object)->Add("line " + std::to_string(seed));
        access.GetList(object)->Add("");
        access.GetList(object)->Add("C:\\last");
        break;
      case TXPropertyKind::kObject:
      case TXPropertyKind::kInterface: {
        TXPersistent* sub = access.GetObject(object);
        ASSERT_NE(sub, nullptr) << cls.Name() << "." << property.Name();
        ASSERT_LT(depth, 8);
        if (TXCollection* collection = sub->AsCollection()) {
          for (int i = 0; i < 2; ++i) {
            TXCollectionItem* item = collection->AddItem();
            ASSERT_NE(item, nullptr);
            Fill(*item, seed, depth + 1);
          }
        } else {
          Fill(*sub, seed, depth + 1);
        }
        break;
      }
    }
  }
  // Custom binary data: the first declared property takes raw bytes.
  if (!cls.BinaryProperties().empty()) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 40 + seed % 7; ++i) bytes.push_back(static_cast<uint8_t>(i * 7 + seed));
    cls.BinaryProperties().front().Read(object, bytes);
  }
}

void AddItems(TXCustomUI& root, int& seed) {
  for (const TXClass* cls : ScriptClasses()) {
    if (!cls->InheritsFrom(TXUICustomItem::StaticClass())) continue;
    auto item = cls->Create();
    Fill(*item, seed);
    root.Items.Add(std::move(item));
  }
}

std::vector<const TXClass*> ClassesUnderTest() {
  std::vector<const TXClass*> classes = ScriptClasses();
  for (const TXClass* cls : {&TXUIAppItem::StaticClass(), &TXStringItem::StaticClass(),
                             &TXUIDesignObject::StaticClass(), &TXCustomUI::StaticClass()}) {
    classes.push_back(cls);
  }
  return classes;
}

TEST(CopyFromTest, ReproducesEveryPublishedPropertyOfEveryClass) {
  for (const TXClass* cls : ClassesUnderTest()) {
    SCOPED_TRACE(cls->Name());
    auto source = cls->Create();
    ASSERT_NE(source, nullptr);
    auto fresh = cls->Create();
    int seed = 0;
    Fill(*source, seed);
    if (auto* root = dynamic_cast<TXCustomUI*>(source.get())) AddItems(*root, seed);

    // The filler reached every property: none still holds its initial value.
    for (const TXProperty& property : cls->Properties()) {
      if (property.IsSimple()) {
        EXPECT_FALSE(property.ValueEquals(*fresh, *source)) << property.Name();
      }
    }
    ASSERT_FALSE(fresh->Equals(*source));

    auto copy = cls->Create();
    copy->CopyFrom(*source);
    EXPECT_TRUE(copy->Equals(*source)) << FirstDifference(*copy, *source);
    for (const TXProperty& property : cls->Properties()) {
      if (property.IsSimple()) {
        EXPECT_TRUE(property.ValueEquals(*copy, *source)) << property.Name();
      }
    }

    // Copying a fresh object back resets everything (Clear goes the same way).
    copy->CopyFrom(*fresh);
    EXPECT_TRUE(copy->Equals(*fresh)) << FirstDifference(*copy, *fresh);
    copy->CopyFrom(*source);
    copy->Clear();
    EXPECT_TRUE(copy->Equals(*fresh)) << FirstDifference(*copy, *fresh);
  }
}

TEST(CopyFromTest, RootsCopyTheirItemsAsNewObjects) {
  TXInstall source;
  int seed = 0;
  AddItems(source, seed);
  TXInstall copy;
  copy.CopyFrom(source);
  ASSERT_EQ(copy.Items.Count(), source.Items.Count());
  for (int i = 0; i < copy.Items.Count(); ++i) {
    EXPECT_NE(&copy.Items.Item(i), &source.Items.Item(i));
    EXPECT_EQ(copy.Items.Item(i).ClassName(), source.Items.Item(i).ClassName());
  }
  EXPECT_TRUE(copy.Equals(source));
  // A difference deep in one item makes the roots unequal.
  TXUIRegValItem* value = nullptr;
  for (int i = 0; i < copy.Items.Count() && value == nullptr; ++i) {
    value = copy.Items.As<TXUIRegValItem>(i);
  }
  ASSERT_NE(value, nullptr);
  value->Value += "x";
  EXPECT_FALSE(copy.Equals(source));
  EXPECT_NE(FirstDifference(copy, source), "");
}

TEST(CopyFromTest, ProfileItemKeepsItsFourStringsAndItsType) {
  TXUISysProfilesItem source;
  source.ProfileType = optPrivateProfileSection;
  source.SectionName = "Settings";
  source.KeyName = "Path";
  source.Value = "<install>";
  source.FileName = "<win>vantor.ini";
  TXUISysProfilesItem copy;
  copy.CopyFrom(source);
  EXPECT_EQ(copy.ProfileType, optPrivateProfileSection);
  EXPECT_EQ(copy.SectionName, "Settings");
  EXPECT_EQ(copy.KeyName, "Path");
  EXPECT_EQ(copy.Value, "<install>");
  EXPECT_EQ(copy.FileName, "<win>vantor.ini");
}

TEST(CopyFromTest, FileItemCopiesItsContentEvenWhenNotStoredInline) {
  const std::vector<uint8_t> bytes = {'M', 'Z', 0, 1, 2, 0xFF};
  TXUIFileItem source;
  source.FileName = "<install>vantor.exe";
  ASSERT_TRUE(source.Data.LoadData(".exe", bytes));
  source.Data.Version = "5.1.0.42";
  source.Data.TimeStamp = 45000.5;
  source.DataIndex = 3;
  source.SetDataStorable(false);

  TXUIFileItem copy;
  copy.CopyFrom(source);
  EXPECT_EQ(std::vector<uint8_t>(copy.Data.Bytes().begin(), copy.Data.Bytes().end()), bytes);
  EXPECT_EQ(copy.Data.Version, "5.1.0.42");
  EXPECT_EQ(copy.Data.TimeStamp, 45000.5);
  EXPECT_EQ(copy.Data.Size, 6);
  EXPECT_EQ(copy.DataIndex, 3);
}

TEST(DataStorableTest, FileItemKeepsItsContentOutOfTheStoredFormWhenAsked) {
  TXUIFileItem item;
  ASSERT_TRUE(item.Data.LoadData(".txt", std::vector<uint8_t>{0xAB, 0xCD}));
  std::string xml;
  ASSERT_TRUE(StoreObject(item, xml));
  EXPECT_NE(xml.find("<p name=\"Data\">ABCD</p>"), std::string::npos) << xml;
  item.SetDataStorable(false);
  ASSERT_TRUE(StoreObject(item, xml));
  EXPECT_EQ(xml.find("ABCD"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<p name=\"Size\">2</p>"), std::string::npos) << xml;
  // Items without attached data accept the call and ignore it.
  TXUIFolderItem folder;
  folder.SetDataStorable(false);
}

TEST(CopyFromTest, TextFileItemKeepsItsResolvedText) {
  TXUITextFileItem source;
  source.FileText = "resolved";
  TXUITextFileItem copy;
  copy.CopyFrom(source);
  EXPECT_EQ(copy.FileText, "resolved");
}

TEST(EqualsTest, ItemsOfDifferentClassesWithEqualValuesDiffer) {
  TXUIFolderItem folder;
  TXUIDelFolderItem del_folder;
  folder.FolderName = del_folder.FolderName = "C:\\x";
  EXPECT_FALSE(folder.Equals(del_folder));
  EXPECT_FALSE(del_folder.Equals(folder));
  TXUIFolderItem other;
  other.FolderName = "C:\\x";
  EXPECT_TRUE(folder.Equals(other));
}

}  // namespace
}  // namespace vantor
