#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "async/observable_progress.h"
#include "core/error_store.h"
#include "storage/class_registry.h"
#include "storage/collection.h"
#include "storage/container_stream.h"
#include "storage/data_index.h"
#include "storage/file_stream.h"
#include "storage/filer.h"
#include "storage/memory_stream.h"
#include "storage/object_list.h"
#include "storage/object_xml.h"
#include "storage/persistent_class.h"
#include "storage/stream_filer.h"
#include "storage/stream_filer_group.h"
#include "storage/stream_item.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// --- test classes ------------------------------------------------------------

class FilerItem : public TXFilerableItem, public IXDataStorable {
 public:
  static const TXClass& StaticClass() {
    static const TXClass cls = TXClass::Derive<FilerItem, TXFilerableItem>("TTestFilerItem")
                                   .Property("Name", &FilerItem::Name);
    return cls;
  }
  const TXClass& ClassInfo() const override { return StaticClass(); }
  std::string GetDisplayName() const override { return Name; }
  void SetDisplayName(const std::string& name) override { Name = name; }
  void SetStoreData(bool store) override { store_data.push_back(store); }

  std::string Name;
  TMemoryStream Payload;  // data entry "Payload"
  std::string Note;       // data entry "Note" (text)
  std::vector<bool> store_data;
};

class FilerObject : public TXPersistent {
 public:
  static const TXClass& StaticClass() {
    static const TXClass cls = TXClass::Derive<FilerObject, TXPersistent>("TTestFilerObject")
                                   .Property("Title", &FilerObject::Title);
    return cls;
  }
  const TXClass& ClassInfo() const override { return StaticClass(); }
  std::string Title;
};

class FilerRoot : public TXPersistent, public IXDataStorable {
 public:
  static const TXClass& StaticClass() {
    static const TXClass cls = TXClass::Derive<FilerRoot, TXPersistent>("TTestFilerRoot")
                                   .Property("Name", &FilerRoot::Name)
                                   .Property("Value", &FilerRoot::Value);
    return cls;
  }
  const TXClass& ClassInfo() const override { return StaticClass(); }
  void SetStoreData(bool store) override { store_data.push_back(store); }

  std::string Name;
  int32_t Value = 0;
  TMemoryStream Words;  // root entry "Words"
  FilerObject Extra;    // root entry "Extra" (object)
  TXCollectionOf<FilerItem> Items;
  TXObjectList Objects;
  std::vector<bool> store_data;
};

// How the next FilerUnderTest sets up its group.
struct GroupSetup {
  std::string name = "Data";
  bool root = true;
  bool objects = false;  // items from the object list instead of the collection
  bool extra_entry = false;
  bool bind_extra = true;
  std::vector<std::string> accepted_tags;
  std::function<void(TXRStreamFilerGroup&)> options;
  bool fail_bind_item = false;
  std::string fail_custom_item;  // the custom entry of this item cannot be written
};
GroupSetup g_setup;

class FilerGroup : public TXRStreamFilerGroup {
 public:
  FilerRoot* Root() const { return static_cast<FilerRoot*>(RootObject); }

  bool FillRootIndex() override {
    DataIndex().Add("Words").SetTarget(&Root()->Words);
    if (g_setup.extra_entry) DataIndex().Add("Extra").SetTarget(&Root()->Extra);
    return true;
  }
  bool BindRootData() override {
    ++bind_root_calls;
    Root()->Words.Clear();
    if (auto* entry = DataIndex().DataIndex.Find("words")) entry->Bind(&Root()->Words);
    if (auto* entry = DataIndex().DataIndex.Find("Extra"); entry && g_setup.bind_extra) {
      entry->Bind(&Root()->Extra);
    }
    return true;
  }
  bool FillItemIndex(TXPersistent& item) override {
    if (auto* filer_item = dynamic_cast<FilerItem*>(&item)) {
      DataIndex().Add("Payload").SetTarget(&filer_item->Payload);
      DataIndex().Add("Note").SetTarget(&filer_item->Note);
      DataIndex().Add("Custom");  // no target: the custom hook writes it
    }
    return true;
  }
  // Fails half-way through the item's header, after its other items.
  bool WriteCustomItemEntry(TXPersistent& item, TXDataIndexItem&) override {
    auto* filer_item = dynamic_cast<FilerItem*>(&item);
    return !filer_item || filer_item->Name != g_setup.fail_custom_item;
  }
  bool BindItemData(TXPersistent& item, int32_t) override {
    if (g_setup.fail_bind_item) return false;
    if (auto* filer_item = dynamic_cast<FilerItem*>(&item)) {
      if (auto* entry = DataIndex().DataIndex.Find("Payload")) entry->Bind(&filer_item->Payload);
      if (auto* entry = DataIndex().DataIndex.Find("Note")) entry->Bind(&filer_item->Note);
    }
    return true;
  }

  int bind_root_calls = 0;
};

class FilerUnderTest : public TXRStreamFiler {
 public:
  void Attach(TXPersistent* object, int32_t mode, const TXFilerOptions& options) override {
    TXRStreamFiler::Attach(object, mode, options);
    auto* root = dynamic_cast<FilerRoot*>(object);
    if (!root) return;
    TXPersistent* items = g_setup.objects ? static_cast<TXPersistent*>(&root->Objects)
                                          : static_cast<TXPersistent*>(&root->Items);
    FilerGroup& group = AddGroup<FilerGroup>(g_setup.name, g_setup.root ? root : nullptr, items);
    group.AcceptedTags = g_setup.accepted_tags;
    if (g_setup.options) g_setup.options(group);
  }
  bool AfterLoad() override {
    ++after_load_calls;
    return true;
  }
  static inline int after_load_calls = 0;
};

std::string Str(const TMemoryStream& stream) {
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}
void SetBytes(TMemoryStream& stream, std::string_view text) {
  stream.Assign(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void FillSample(FilerRoot& root) {
  root.Name = "Sample";
  root.Value = 42;
  SetBytes(root.Words, "00000001=9\r\n00000002=EN\r\n");
  for (const char* name : {"one", "two", "three"}) {
    FilerItem& item = root.Items.Add();
    item.Name = name;
    item.XFilter = std::string("tag-") + name;
    SetBytes(item.Payload, std::string("payload of ") + name);
    item.Note = std::string("note ") + name;
  }
}

class FilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetErrorStoreForTesting();
    g_setup = GroupSetup{};
    ASSERT_TRUE(RegisterClasses(
        {&FilerItem::StaticClass(), &FilerObject::StaticClass(), &FilerRoot::StaticClass()}));
  }

  // Saves `root` into a memory stream through the entry point.
  Bytes Save(FilerRoot& root) {
    TMemoryStream stream;
    EXPECT_TRUE(SaveToStream(stream, FilerClassOf<FilerUnderTest>(), &root)) << GetErrorCode();
    return stream.Bytes();
  }
  bool Load(const Bytes& bytes, FilerRoot& root, int32_t mode = 0) {
    TMemoryStream stream(bytes);
    return LoadFromStream(stream, FilerClassOf<FilerUnderTest>(), &root, false, nullptr, {}, mode);
  }
};

// --- tests -------------------------------------------------------------------

TEST_F(FilerTest, RoundTripsRootItemsAndDataEntries) {
  FilerRoot root;
  FillSample(root);
  const auto bytes = Save(root);
  EXPECT_EQ(root.store_data, std::vector<bool>{false});  // write option 3 absent
  EXPECT_EQ(root.Items[0].store_data, std::vector<bool>{false});
  EXPECT_EQ(root.Items[2].GetFilerIndex(), 3);  // header written

  FilerRoot loaded;
  ASSERT_TRUE(Load(bytes, loaded));
  EXPECT_EQ(GetErrorCode(), 0);
  EXPECT_EQ(loaded.Name, "Sample");
  EXPECT_EQ(loaded.Value, 42);
  EXPECT_EQ(Str(loaded.Words), Str(root.Words));
  ASSERT_EQ(loaded.Items.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(loaded.Items[i].Name, root.Items[i].Name);
    EXPECT_EQ(Str(loaded.Items[i].Payload), Str(root.Items[i].Payload));
    EXPECT_EQ(loaded.Items[i].Note, root.Items[i].Note);
    EXPECT_EQ(loaded.Items[i].GetFilerIndex(), i + 1);
  }
}

// The caller's progress takes the container work itself: opening the
// container reports into its first fifth, so both ways it ends at its end
// (it stopped at 800 of 1000 while the open reported into nothing).
TEST_F(FilerTest, TheCallersProgressCoversOpeningAndEveryGroupStep) {
  FilerRoot root;
  FillSample(root);
  TXProgress saving;
  TMemoryStream stream;
  ASSERT_TRUE(SaveToStream(stream, FilerClassOf<FilerUnderTest>(), &root, false, &saving));
  EXPECT_EQ(saving.ScalePosition(), 1000);

  FilerRoot loaded;
  TXProgress loading;
  ASSERT_TRUE(LoadFromStream(stream, FilerClassOf<FilerUnderTest>(), &loaded, false, &loading));
  EXPECT_EQ(loading.ScalePosition(), 1000);
  EXPECT_EQ(loaded.Items.Count(), 3);
}

TEST_F(FilerTest, WritesTheGroupLayout) {
  FilerRoot root;
  FillSample(root);
  TMemoryStream stream(Save(root));
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  const TXRGroupObject* group = container.FindGroup("Data");
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->Headers.size(), 4u);
  const TXRHeaderObject& root_header = *group->Headers[0];
  EXPECT_EQ(root_header.Kind, 3u);
  ASSERT_EQ(root_header.ItemCount(), 3);
  EXPECT_EQ(root_header.Items[0].Id, -3);
  EXPECT_EQ(root_header.Items[1].Id, -6);
  EXPECT_EQ(root_header.Items[2].Id, -2);
  // The root's data index names "Words" at slot 2, byte for byte.
  std::string index;
  ASSERT_TRUE(container.ReadItemText("Data", 0, 1, false, nullptr, index));
  EXPECT_EQ(index,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<objects><o name=\"\"><p "
            "name=\"ObjClassName\">TXDataIndex</p><o name=\"Obj\"><o name=\"DataIndex\"><i "
            "name=\"Words\"><p name=\"Name\">Words</p><p "
            "name=\"Idx\">2</p></i></o></o></o></objects>\r\n");
  EXPECT_EQ(index.size(), 219u);
  for (size_t h = 1; h < 4; ++h) {
    const TXRHeaderObject& header = *group->Headers[h];
    EXPECT_EQ(header.Kind, 4u);
    ASSERT_EQ(header.ItemCount(), 6);  // tag, object, index, Payload, Note, Custom
    const int32_t ids[] = {-1, -4, -6, -2, -1, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(header.Items[i].Id, ids[i]) << h << " " << i;
    EXPECT_EQ(header.Items[5].Size, 0);  // the custom entry's slot stays empty
  }
  std::string tag;
  ASSERT_TRUE(container.ReadItemText("Data", 2, 0, false, nullptr, tag));
  EXPECT_EQ(tag, "tag-two");
}

TEST_F(FilerTest, DisabledIndexLeavesSlotOneEmptyAndLoads) {
  g_setup.options = [](TXRStreamFilerGroup& group) { group.WriteOptions.Exclude(fwoRootIndex); };
  FilerRoot root;
  FillSample(root);
  const auto bytes = Save(root);
  {
    TMemoryStream stream(bytes);
    TXQStream container;
    ASSERT_TRUE(container.Open(stream, rmRead));
    const TXRHeaderObject& header = *container.FindGroup("Data")->Headers[0];
    ASSERT_EQ(header.ItemCount(), 2);
    EXPECT_EQ(header.Items[1], TXRResRec{});
  }
  FilerRoot loaded;
  SetBytes(loaded.Words, "old words");
  ASSERT_TRUE(Load(bytes, loaded));
  EXPECT_EQ(loaded.Name, "Sample");
  EXPECT_EQ(Str(loaded.Words), "old words");  // nothing bound, nothing read
  EXPECT_EQ(loaded.Items.Count(), 3);
}

TEST_F(FilerTest, UnboundEntriesAreNeverRead) {
  g_setup.extra_entry = true;
  FilerRoot root;
  FillSample(root);
  root.Extra.Title = "extra object";
  Bytes bytes = Save(root);
  {
    FilerRoot loaded;
    ASSERT_TRUE(Load(bytes, loaded));
    EXPECT_EQ(loaded.Extra.Title, "extra object");  // an object target is assigned
  }
  // Damage the "Extra" item (slot 3 of header 0): a reader that binds only
  // "Words" does not notice.
  TMemoryStream stream(bytes);
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  const TXRHeaderObject& header = *container.FindGroup("Data")->Headers[0];
  int64_t at = 0;
  ASSERT_TRUE(header.ItemPosition(3, at));
  bytes[static_cast<size_t>(at + 3)] ^= 0xFF;
  g_setup.bind_extra = false;
  FilerRoot partial;
  ASSERT_TRUE(Load(bytes, partial));
  EXPECT_EQ(GetErrorCode(), 0);
  EXPECT_EQ(Str(partial.Words), Str(root.Words));
  EXPECT_EQ(partial.Extra.Title, "");
}

class IdentityFiler : public FilerUnderTest {
 public:
  IdentityFiler() {
    IdentityTemplate.Kind = 100;
    IdentityTemplate.AppID = 111;
    IdentityTemplate.AppVer = next_app_ver;
    IdentityTemplate.SetTitle(next_title);
  }
  static inline uint32_t next_app_ver = 510;
  static inline std::string next_title = "Language";
};

TEST_F(FilerTest, IdentityMismatchRejectsTheContainer) {
  // The identity is class-wide; start from the saved one whatever ran before.
  IdentityFiler::next_app_ver = 510;
  IdentityFiler::next_title = "Language";
  FilerRoot root;
  FillSample(root);
  TMemoryStream stream;
  ASSERT_TRUE(SaveToStream(stream, FilerClassOf<IdentityFiler>(), &root));

  struct Case {
    uint32_t app_ver;
    std::string title;
    bool loads;
  };
  const Case cases[] = {
      {510, "Language", true}, {511, "Language", false}, {510, "Languag", false}, {510, "", true}};
  for (const Case& c : cases) {
    IdentityFiler::next_app_ver = c.app_ver;
    IdentityFiler::next_title = c.title;
    FilerRoot loaded;
    loaded.Name = "untouched";
    EXPECT_EQ(LoadFromStream(stream, FilerClassOf<IdentityFiler>(), &loaded), c.loads)
        << c.app_ver << c.title;
    if (!c.loads) {
      EXPECT_EQ(GetErrorCode(), kErrVersionMismatch);
      EXPECT_EQ(loaded.Name, "untouched");
    }
  }
  // A filer without a template reads any container.
  FilerRoot any;
  EXPECT_TRUE(LoadFromStream(stream, FilerClassOf<FilerUnderTest>(), &any));
  EXPECT_EQ(any.Name, "Sample");
}

TEST_F(FilerTest, StrictFilerRefusesAContainerWithoutEndRecord) {
  class StrictFiler : public FilerUnderTest {
   public:
    StrictFiler() { Strict = true; }
  };
  FilerRoot root;
  FillSample(root);
  Bytes bytes = Save(root);
  bytes.resize(bytes.size() - 16);
  FilerRoot lenient;
  EXPECT_TRUE(Load(bytes, lenient));
  EXPECT_EQ(lenient.Items.Count(), 3);
  FilerRoot strict;
  TMemoryStream stream(bytes);
  EXPECT_FALSE(LoadFromStream(stream, FilerClassOf<StrictFiler>(), &strict));
  EXPECT_EQ(GetErrorCode(), kErrEndRecordMissing);
  EXPECT_TRUE(strict.Name.empty());
  EXPECT_THROW(LoadFromStream(stream, FilerClassOf<StrictFiler>(), &strict, true), EXError);
}

TEST_F(FilerTest, ReadModes) {
  FilerRoot root;
  FillSample(root);
  const auto bytes = Save(root);
  FilerRoot target;
  target.Items.Add().Name = "existing";
  {
    class MergeFiler : public FilerUnderTest {
     public:
      MergeFiler() { ReadMode = TXFilerReadMode::frmMerge; }
    };
    TMemoryStream stream(bytes);
    ASSERT_TRUE(LoadFromStream(stream, FilerClassOf<MergeFiler>(), &target));
    ASSERT_EQ(target.Items.Count(), 4);
    EXPECT_EQ(target.Items[0].Name, "existing");
  }
  ASSERT_TRUE(Load(bytes, target));  // replace
  EXPECT_EQ(target.Items.Count(), 3);
  {
    class AlternateFiler : public FilerUnderTest {
     public:
      AlternateFiler() { ReadMode = TXFilerReadMode::frmAlternate; }
    };
    TMemoryStream stream(bytes);
    EXPECT_FALSE(LoadFromStream(stream, FilerClassOf<AlternateFiler>(), &target));
    EXPECT_EQ(GetErrorCode(), kErrRead);
  }
}

TEST_F(FilerTest, MissingGroupLeavesObjectsAndLoadSucceeds) {
  FilerRoot root;
  FillSample(root);
  const auto bytes = Save(root);
  g_setup.name = "Other";
  FilerRoot loaded;
  loaded.Name = "kept";
  const int before = FilerUnderTest::after_load_calls;
  EXPECT_TRUE(Load(bytes, loaded));
  EXPECT_EQ(GetErrorCode(), kErrRead);
  EXPECT_EQ(loaded.Name, "kept");
  EXPECT_EQ(FilerUnderTest::after_load_calls, before + 1);
}

// Writes a container by hand: group "Data" with the given headers.
Bytes CraftGroup(const std::vector<std::vector<std::pair<int32_t, std::string>>>& headers) {
  TMemoryStream stream;
  TXQStream container;
  EXPECT_TRUE(container.Open(stream, rmCreate | rmWrite));
  EXPECT_TRUE(container.AddGroup("Data"));
  for (size_t h = 0; h < headers.size(); ++h) {
    EXPECT_TRUE(container.BeginHeader("Data", h == 0 ? 3 : 4, false, nullptr,
                                      static_cast<int64_t>(headers[h].size())));
    for (const auto& [id, text] : headers[h]) {
      TMemoryStream source;
      SetBytes(source, text);
      EXPECT_TRUE(container.WriteItem(id, source));
    }
    EXPECT_TRUE(container.EndHeader());
  }
  container.Close();
  return stream.Bytes();
}

std::string ItemXml(const char* name) {
  FilerItem item;
  item.Name = name;
  std::string xml;
  EXPECT_TRUE(StoreObject(item, xml));
  return xml;
}

std::string RootXml(const char* name) {
  FilerRoot root;
  root.Name = name;
  std::string xml;
  EXPECT_TRUE(StoreObject(root, xml));
  return xml;
}

TEST_F(FilerTest, UnparsableRootFailsOnlyItsGroup) {
  const Bytes bytes =
      CraftGroup({{{-3, "not xml at all <"}, {0, ""}}, {{-1, ""}, {-4, ItemXml("a")}}});
  FilerRoot loaded;
  EXPECT_TRUE(Load(bytes, loaded));
  EXPECT_EQ(GetErrorCode(), kErrRead);
  EXPECT_EQ(loaded.Items.Count(), 0);  // the group stopped at its root
}

TEST_F(FilerTest, AcceptedTagsSkipOtherItems) {
  const Bytes bytes = CraftGroup({{{-3, RootXml("r")}, {0, ""}},
                                  {{-1, "A"}, {-4, ItemXml("first")}},
                                  {{-1, "B"}, {-4, ItemXml("second")}},
                                  {{-1, "a"}, {-4, ItemXml("third")}}});
  g_setup.accepted_tags = {"A"};
  FilerRoot loaded;
  ASSERT_TRUE(Load(bytes, loaded));
  ASSERT_EQ(loaded.Items.Count(), 2);
  EXPECT_EQ(loaded.Items[0].Name, "first");
  EXPECT_EQ(loaded.Items[1].Name, "third");
  EXPECT_EQ(loaded.Items[1].GetFilerIndex(), 3);
}

TEST_F(FilerTest, AnUnreadableItemHeaderStopsTheGroup) {
  Bytes bytes = CraftGroup({{{-3, RootXml("r")}, {0, ""}},
                            {{-1, ""}, {-4, ItemXml("first")}},
                            {{-1, ""}, {-4, ItemXml("second")}},
                            {{-1, ""}, {-4, ItemXml("third")}}});
  // Break the object item of header 2.
  TMemoryStream stream(bytes);
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  int64_t at = 0;
  ASSERT_TRUE(container.FindGroup("Data")->Headers[2]->ItemPosition(1, at));
  bytes[static_cast<size_t>(at + 5)] ^= 0x55;
  FilerRoot loaded;
  ASSERT_TRUE(Load(bytes, loaded));
  EXPECT_EQ(loaded.Name, "r");
  ASSERT_EQ(loaded.Items.Count(), 1);
  EXPECT_EQ(loaded.Items[0].Name, "first");
  EXPECT_NE(GetErrorCode(), 0);
}

TEST_F(FilerTest, AnItemWhoseDataFailsIsRemovedAgain) {
  FilerRoot root;
  FillSample(root);
  Bytes bytes = Save(root);
  TMemoryStream stream(bytes);
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  int64_t at = 0;
  ASSERT_TRUE(container.FindGroup("Data")->Headers[2]->ItemPosition(3, at));  // "two"'s payload
  bytes[static_cast<size_t>(at + 4)] ^= 0x55;
  FilerRoot loaded;
  ASSERT_TRUE(Load(bytes, loaded));
  ASSERT_EQ(loaded.Items.Count(), 1);  // "two" removed, and the group stopped there
  EXPECT_EQ(loaded.Items[0].Name, "one");

  g_setup.fail_bind_item = true;
  FilerRoot refused;
  ASSERT_TRUE(Load(Save(root), refused));
  EXPECT_EQ(refused.Items.Count(), 0);
  EXPECT_EQ(refused.Name, "Sample");
}

TEST_F(FilerTest, AnItemThatCannotBeWrittenIsSkipped) {
  g_setup.fail_custom_item = "two";
  FilerRoot root;
  FillSample(root);
  const auto bytes = Save(root);
  EXPECT_EQ(root.Items[1].GetFilerIndex(), -1);
  EXPECT_EQ(root.Items[2].GetFilerIndex(), 2);
  FilerRoot loaded;
  ASSERT_TRUE(Load(bytes, loaded));
  ASSERT_EQ(loaded.Items.Count(), 2);
  EXPECT_EQ(loaded.Items[0].Name, "one");
  EXPECT_EQ(loaded.Items[1].Name, "three");
  EXPECT_EQ(Str(loaded.Items[1].Payload), "payload of three");
}

TEST_F(FilerTest, ObjectListItemsAreCreatedByClass) {
  g_setup.objects = true;
  FilerRoot root;
  root.Name = "list";
  for (const char* title : {"x", "y"}) {
    auto object = std::make_unique<FilerObject>();
    object->Title = title;
    root.Objects.Add(std::move(object));
  }
  const auto bytes = Save(root);
  {
    TMemoryStream stream(bytes);
    TXQStream container;
    ASSERT_TRUE(container.Open(stream, rmRead));
    EXPECT_EQ(container.FindGroup("Data")->Headers[1]->Items[1].Id, -3);
  }
  FilerRoot loaded;
  ASSERT_TRUE(Load(bytes, loaded));
  ASSERT_EQ(loaded.Objects.Count(), 2);
  ASSERT_NE(loaded.Objects.As<FilerObject>(1), nullptr);
  EXPECT_EQ(loaded.Objects.As<FilerObject>(1)->Title, "y");
}

TEST_F(FilerTest, EmptyCollectionWritesExactlyOneHeader) {
  FilerRoot root;
  root.Name = "alone";
  TMemoryStream stream(Save(root));
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  EXPECT_EQ(container.FindGroup("Data")->Headers.size(), 1u);
}

TEST_F(FilerTest, WithoutARootObjectTheRootHeaderHoldsOneEmptyItem) {
  g_setup.root = false;
  FilerRoot root;
  FillSample(root);
  const auto bytes = Save(root);
  TMemoryStream stream(bytes);
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  const TXRHeaderObject& header = *container.FindGroup("Data")->Headers[0];
  EXPECT_EQ(header.Kind, 3u);
  ASSERT_EQ(header.ItemCount(), 1);
  EXPECT_EQ(header.Items[0], TXRResRec{});
  FilerRoot loaded;
  ASSERT_TRUE(Load(bytes, loaded));
  EXPECT_EQ(loaded.Items.Count(), 3);
}

TEST_F(FilerTest, BytesVariantsRoundTrip) {
  FilerRoot root;
  FillSample(root);
  FilerUnderTest writer;
  writer.Attach(&root, 0, {});
  const std::string bytes = writer.WriteToBytes();
  ASSERT_FALSE(bytes.empty());
  FilerRoot loaded;
  FilerUnderTest reader;
  reader.Attach(&loaded, 0, {});
  ASSERT_TRUE(reader.ReadFromBytes(bytes));
  EXPECT_EQ(loaded.Items.Count(), 3);

  // Updating the bytes appends a second root header to the same group.
  std::string updated = bytes;
  root.Name = "Second";
  ASSERT_TRUE(writer.UpdateBytes(updated));
  EXPECT_GT(updated.size(), bytes.size());
  std::string appended = bytes;
  ASSERT_TRUE(writer.AppendToBytes(appended));
  for (const std::string* data : {&updated, &appended}) {
    TReadOnlyMemoryStream stream(data->data(), data->size());
    TXQStream container;
    ASSERT_TRUE(container.Open(stream, rmRead));
    EXPECT_EQ(container.Groups().Count(), 1u);
    EXPECT_EQ(container.FindGroup("Data")->Headers.size(), 8u);
    FilerRoot again;
    FilerUnderTest rereader;
    rereader.Attach(&again, 0, {});
    ASSERT_TRUE(rereader.ReadFromBytes(*data));
    EXPECT_EQ(again.Name, "Sample");  // header 0 is still the first root
  }
}

TEST_F(FilerTest, StreamItemsAreStoredAsHeadersOfKindTwo) {
  class StreamsFiler : public TXRStreamFiler {
   public:
    void Attach(TXPersistent* object, int32_t mode, const TXFilerOptions& options) override {
      TXRStreamFiler::Attach(object, mode, options);
      auto* collection = dynamic_cast<TXStreamCollection*>(object);
      AddGroup<TXRStreamItemsFilerGroup>("", nullptr, collection);
    }
  };
  TXStreamCollection streams;
  TXStreamItem& full = streams.Add();
  full.Name = "full";
  ASSERT_TRUE(full.DataObject().LoadData(
      ".bin", std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("abcdef"), 6)));
  TXStreamItem& empty = streams.Add();
  empty.Name = "empty";
  TMemoryStream stream;
  ASSERT_TRUE(SaveToStream(stream, FilerClassOf<StreamsFiler>(), &streams));
  EXPECT_TRUE(full.DataObject().Stored());  // restored after writing
  {
    TXQStream container;
    ASSERT_TRUE(container.Open(stream, rmRead));
    const TXRGroupObject* group = container.FindGroup("Streams");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->Headers.size(), 3u);
    const TXRHeaderObject& header = *group->Headers[1];
    EXPECT_EQ(header.Kind, 2u);
    ASSERT_EQ(header.ItemCount(), 4);
    EXPECT_EQ(header.Items[3].Id, -2);
    std::string xml;
    ASSERT_TRUE(container.ReadItemText("Streams", 1, 1, false, nullptr, xml));
    EXPECT_EQ(xml.find("\"Data\">"), xml.rfind("\"Data\">"));  // the bytes are not inline
    EXPECT_EQ(xml.find("616263"), std::string::npos);
    const TXRHeaderObject& second = *group->Headers[2];
    EXPECT_EQ(second.Items[3].Size, 0);
    EXPECT_EQ(second.Items[3].Crc, 0u);
  }
  TXStreamCollection loaded;
  ASSERT_TRUE(LoadFromStream(stream, FilerClassOf<StreamsFiler>(), &loaded));
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded[0].Name, "full");
  EXPECT_EQ(
      std::string(loaded[0].DataObject().Bytes().begin(), loaded[0].DataObject().Bytes().end()),
      "abcdef");
  EXPECT_EQ(loaded[0].DataObject().DataClass, ".bin");
  EXPECT_TRUE(loaded[1].DataObject().IsEmpty());
}

// --- files -------------------------------------------------------------------

class FilerFileTest : public FilerTest {
 protected:
  void SetUp() override {
    FilerTest::SetUp();
    // One folder per test: CTest runs the tests of this fixture in parallel
    // processes, and a shared folder let one test count the other's files.
    dir_ =
        fs::temp_directory_path() /
        ("vantor_filer_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string File(const char* name) const { return (dir_ / name).string(); }
  size_t FilesInDir() const {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  fs::path dir_;
};

TEST_F(FilerFileTest, SaveAndLoadAFile) {
  FilerRoot root;
  FillSample(root);
  const std::string file = File("script.dat");
  ASSERT_TRUE(SaveToFile(file, FilerClassOf<FilerUnderTest>(), &root));
  EXPECT_EQ(FilesInDir(), 1u);
  FilerRoot loaded;
  ASSERT_TRUE(LoadFromFile(file, FilerClassOf<FilerUnderTest>(), &loaded));
  EXPECT_EQ(loaded.Items.Count(), 3);
  // Saving again replaces the file.
  root.Name = "Changed";
  ASSERT_TRUE(SaveToFile(file, FilerClassOf<FilerUnderTest>(), &root));
  EXPECT_EQ(FilesInDir(), 1u);
  ASSERT_TRUE(LoadFromFile(file, FilerClassOf<FilerUnderTest>(), &loaded));
  EXPECT_EQ(loaded.Name, "Changed");
}

TEST_F(FilerFileTest, MissingFilesAndFolders) {
  FilerRoot root;
  const std::string missing = File("missing.dat");
  EXPECT_FALSE(LoadFromFile(missing, FilerClassOf<FilerUnderTest>(), &root));
  EXPECT_EQ(GetErrorCode(), kErrFileNotFound);
  EXPECT_EQ(GetErrorText(), missing);
  try {
    LoadFromFile(missing, FilerClassOf<FilerUnderTest>(), &root, true);
    ADD_FAILURE();
  } catch (const EXError& e) {
    EXPECT_EQ(e.Code(), kErrFileNotFound);
  }
  EXPECT_FALSE(SaveToFile(File("no/such/folder/x.dat"), FilerClassOf<FilerUnderTest>(), &root));
  EXPECT_EQ(GetErrorCode(), kErrFileOpen);
  EXPECT_NE(GetErrorValue(), 0);
}

TEST_F(FilerFileTest, AFailedSaveKeepsTheOldFile) {
  FilerRoot root;
  FillSample(root);
  const std::string file = File("keep.dat");
  ASSERT_TRUE(SaveToFile(file, FilerClassOf<FilerUnderTest>(), &root));
  const auto before = fs::file_size(file);

  class FailingGroup : public FilerGroup {
   public:
    bool FillRootIndex() override { return false; }  // the root header cannot be written
  };
  class FailingFiler : public TXRStreamFiler {
   public:
    void Attach(TXPersistent* object, int32_t mode, const TXFilerOptions& options) override {
      TXRStreamFiler::Attach(object, mode, options);
      auto* r = static_cast<FilerRoot*>(object);
      AddGroup<FailingGroup>("Data", r, &r->Items);
    }
  };
  root.Name = "never written";
  EXPECT_FALSE(SaveToFile(file, FilerClassOf<FailingFiler>(), &root));
  EXPECT_EQ(GetErrorCode(), kErrWrite);
  EXPECT_THROW(SaveToFile(file, FilerClassOf<FailingFiler>(), &root, true), EXError);
  EXPECT_EQ(FilesInDir(), 1u);  // no temporary file left behind
  EXPECT_EQ(fs::file_size(file), before);
  FilerRoot loaded;
  ASSERT_TRUE(LoadFromFile(file, FilerClassOf<FilerUnderTest>(), &loaded));
  EXPECT_EQ(loaded.Name, "Sample");
}

TEST_F(FilerFileTest, UpdateFileReusesTheGroup) {
  FilerRoot root;
  FillSample(root);
  const std::string file = File("update.dat");
  FilerUnderTest filer;
  filer.Attach(&root, 0, {});
  ASSERT_TRUE(filer.UpdateFile(file));  // missing: saved as new
  root.Name = "Second";
  ASSERT_TRUE(filer.UpdateFile(file));
  TFileStream stream;
  ASSERT_TRUE(stream.Open(file, FileOpen::kRead));
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  EXPECT_TRUE(container.Complete());
  ASSERT_EQ(container.Groups().Count(), 1u);
  EXPECT_EQ(container.Groups()[0].Headers.size(), 8u);
  container.Close();
  stream.Close();
  FilerRoot loaded;
  ASSERT_TRUE(LoadFromFile(file, FilerClassOf<FilerUnderTest>(), &loaded));
  EXPECT_EQ(loaded.Name, "Sample");  // header 0 is the first root written

  ASSERT_TRUE(filer.AppendToFile(file));
  ASSERT_TRUE(LoadFromFile(file, FilerClassOf<FilerUnderTest>(), &loaded));
  EXPECT_EQ(loaded.Name, "Sample");
}

// --- data index and filerable objects ----------------------------------------

TEST(DataIndexTest, EntriesGetSlotsAndAreFoundByName) {
  TXDataIndex index;
  index.DataIndex.SetFirstIndex(3);
  EXPECT_EQ(index.Add("Data").Idx, 3);
  EXPECT_EQ(index.Add("Words").Idx, 4);
  EXPECT_EQ(index.Add("data").Idx, 5);
  EXPECT_EQ(index.IndexOf("DATA"), 3);  // first match
  EXPECT_EQ(index.IndexOf("words"), 4);
  EXPECT_EQ(index.IndexOf("none"), 0);
  index.LgID = 7;
  index.Clear();
  EXPECT_EQ(index.Count(), 0);
  EXPECT_EQ(index.LgID, 0u);
}

TEST(DataIndexTest, ReadsTheStoredFormBack) {
  TXDataIndex index;
  index.DataIndex.SetFirstIndex(2);
  TXDataIndexItem& entry = index.Add("Words");
  entry.XFilter = "f";
  entry.LgID = 7;
  std::string xml;
  ASSERT_TRUE(StoreObject(index, xml));
  TXDataIndex loaded;
  ASSERT_TRUE(LoadIntoObject(xml, loaded));
  ASSERT_EQ(loaded.Count(), 1);
  EXPECT_EQ(loaded[0].Name, "Words");
  EXPECT_EQ(loaded[0].Idx, 2);
  EXPECT_EQ(loaded[0].XFilter, "f");
  EXPECT_EQ(loaded[0].LgID, 7u);
  EXPECT_FALSE(loaded[0].Bound());
}

TEST(FilerableTest, AssignmentAndClear) {
  TXFilerableObject source;
  source.LgID = 7;
  source.Text = "text";
  source.Hint = "hint";
  source.Flag = 0;
  source.Index = 4;
  TXFilerableObject copy;
  EXPECT_TRUE(copy.IsEmpty());
  copy.CopyFrom(source);
  EXPECT_EQ(copy.LgID, 7u);
  EXPECT_EQ(copy.Text, "text");
  EXPECT_EQ(copy.Hint, "");  // the second text is not assigned
  EXPECT_EQ(copy.Flag, 0);
  EXPECT_EQ(copy.Index, 4);
  EXPECT_TRUE(copy.State & fosChanged);
  copy.Clear();
  EXPECT_TRUE(copy.IsEmpty());
  EXPECT_EQ(copy.Flag, 1);
  EXPECT_EQ(copy.Index, -1);

  TXLgObject lg;
  EXPECT_EQ(lg.LgID, 9u);
  lg.LgID = 7;
  lg.Clear();
  EXPECT_EQ(lg.LgID, 9u);
  EXPECT_FALSE(lg.IsEmpty());

  TXFilerableItem item;
  item.SetFilerIndex(3);
  item.XFilter = "tag";
  TXFilerableItem other;
  other.CopyFrom(item);
  EXPECT_EQ(other.GetFilerIndex(), 3);
  EXPECT_EQ(other.GetFilerTag(), "tag");
  other.Clear();
  EXPECT_EQ(other.GetFilerIndex(), -1);
  EXPECT_EQ(other.GetFilerTag(), "");
}

}  // namespace
}  // namespace vantor
