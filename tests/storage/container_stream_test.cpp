#include "storage/container_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "async/observable_progress.h"
#include "core/error_store.h"
#include "storage/container_test_support.h"
#include "storage/file_stream.h"
#include "storage/memory_stream.h"

namespace vantor {
namespace {

using container_test::Bytes;
using container_test::ContainerCrafter;
using container_test::PackedItem;
using container_test::RawItem;

Bytes FromHex(std::string_view hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

std::string Text(const TMemoryStream& stream) {
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

TXRFileHeader LanguageIdentity() {
  TXRFileHeader identity;
  identity.Kind = 100;
  identity.AppID = 111;
  identity.AppVer = 510;
  identity.SetTitle("Language");
  return identity;
}

// Writes one header of text items into `group`.
bool WriteHeader(TXRStream& container, std::string_view group, uint32_t kind,
                 const std::vector<std::pair<int32_t, std::string>>& items) {
  if (!container.BeginHeader(group, kind, false, nullptr, static_cast<int64_t>(items.size()))) {
    return false;
  }
  for (const auto& [id, text] : items) {
    TMemoryStream source(Bytes(text.begin(), text.end()));
    if (!container.WriteItem(id, source)) return false;
  }
  return container.EndHeader();
}

std::string ReadText(TXRStream& container, std::string_view group, int64_t header, int64_t item) {
  TMemoryStream out;
  EXPECT_TRUE(container.ReadItem(group, header, item, false, nullptr, out))
      << group << " " << header << " " << item << " error " << GetErrorCode();
  return Text(out);
}

class ContainerStreamTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetErrorStoreForTesting(); }
};

// One group, one header, a raw and a compressed item: every byte of the file,
// computed independently of the writer.
constexpr std::string_view kGoldenHex =
    "58584651dbc9adc101000000640000006f000000fe0100000000000000000000"
    "084c616e67756167650000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000058584e51c0b2dab0d80000000000000058584751d8"
    "0a07c80000000001000000084c616e6775616765000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000"
    "00000000000000000000000000000000000000000000000058584e513016c8ea"
    "400100000000000058584851a03cb343e2695e33010000000300000000000000"
    "00000200000000000000000073e97085070000000400000000000000e3513d8d"
    "feffffff100000000000000072617721789ccb48cdc9c957c8402701680308b1"
    "58584551000000000000000000000000";

void WriteGolden(TStream& stream) {
  TXQStream container;
  container.SetIdentity(LanguageIdentity());
  ASSERT_TRUE(container.Open(stream, rmCreate | rmWrite));
  ASSERT_TRUE(container.AddGroup("Language"));
  ASSERT_TRUE(
      WriteHeader(container, "Language", 3, {{7, "raw!"}, {-2, "hello hello hello hello"}}));
  container.Close();
}

TEST_F(ContainerStreamTest, WritesTheExactByteFormat) {
  TMemoryStream stream;
  WriteGolden(stream);
  EXPECT_EQ(stream.Bytes(), FromHex(kGoldenHex));
}

TEST_F(ContainerStreamTest, ReadsTheGoldenContainer) {
  TMemoryStream stream(FromHex(kGoldenHex));
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  EXPECT_EQ(GetErrorCode(), 0);
  EXPECT_TRUE(container.Complete());
  EXPECT_EQ(container.FileHeader(), LanguageIdentity());
  ASSERT_EQ(container.Groups().Count(), 1u);
  const TXRGroupObject& group = container.Groups()[0];
  EXPECT_EQ(group.NameText(), "Language");
  EXPECT_EQ(group.GroupId, 1u);
  EXPECT_EQ(group.Position(), 0x7B);
  ASSERT_EQ(group.Headers.size(), 1u);
  const TXRHeaderObject& header = *group.Headers[0];
  EXPECT_TRUE(header.Valid());
  EXPECT_EQ(header.Kind, 3u);
  EXPECT_EQ(header.Position(), 0xE8);
  ASSERT_EQ(header.ItemCount(), 2);
  EXPECT_EQ(header.Items[0].Id, 7);
  EXPECT_EQ(header.Items[1].Id, -2);
  EXPECT_EQ(ReadText(container, "Language", 0, 0), "raw!");
  EXPECT_EQ(ReadText(container, "Language", 0, 1), "hello hello hello hello");
  EXPECT_EQ(container.LastReadItemCount(), 2);
  EXPECT_EQ(container.Tail(), static_cast<int64_t>(stream.Size()) - 16);
}

TEST_F(ContainerStreamTest, SignaturesFollowTheBase) {
  TXQStream container;
  EXPECT_EQ(container.Signature(TXRRecordKind::kFileHeader), 0x51465858u);  // "XXFQ"
  container.SetSignature(0x00004241);                                       // "AB"
  TMemoryStream stream;
  ASSERT_TRUE(container.Open(stream, rmCreate | rmWrite));
  ASSERT_TRUE(container.AddGroup("G"));
  container.Close();
  const Bytes& bytes = stream.Bytes();
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "ABFQ");
  EXPECT_EQ(std::string(bytes.begin() + 107, bytes.begin() + 111), "ABNQ");
  EXPECT_EQ(std::string(bytes.begin() + 123, bytes.begin() + 127), "ABGQ");
  EXPECT_EQ(std::string(bytes.end() - 16, bytes.end() - 12), "ABEQ");

  // A reader with the default base sees a wrong signature.
  TXQStream other;
  EXPECT_FALSE(other.Open(stream, rmRead));
  EXPECT_EQ(GetErrorCode(), kErrChecksumMismatch);
  // One with the same base reads it.
  TXQStream same;
  same.SetSignature(0x00004241);
  EXPECT_TRUE(same.Open(stream, rmRead));
  EXPECT_NE(same.FindGroup("G"), nullptr);
}

TEST_F(ContainerStreamTest, SetIdentityForcesVersionOne) {
  TXRFileHeader identity = LanguageIdentity();
  identity.Version = 7;
  TXQStream container;
  container.SetIdentity(identity);
  EXPECT_EQ(container.FileHeader().Version, 1u);
  EXPECT_EQ(container.FileHeader().AppVer, 510u);
}

TEST_F(ContainerStreamTest, NewContainerWithoutGroupsHasNoEndRecord) {
  TMemoryStream stream;
  {
    TXQStream container;
    ASSERT_TRUE(container.Open(stream, rmCreate | rmWrite));
    EXPECT_EQ(container.Tail(), 107);
  }
  EXPECT_EQ(stream.Size(), 107);
  TXQStream reader;
  ASSERT_TRUE(reader.Open(stream, rmRead));
  EXPECT_EQ(reader.Groups().Count(), 0u);
  EXPECT_FALSE(reader.Complete());
  EXPECT_EQ(GetErrorCode(), kErrEndRecordMissing);
}

TEST_F(ContainerStreamTest, AppendingAGroupReplacesTheEndRecord) {
  TMemoryStream stream;
  {
    TXQStream container;
    ASSERT_TRUE(container.Open(stream, rmCreate | rmWrite));
    ASSERT_TRUE(container.AddGroup("First"));
    ASSERT_TRUE(WriteHeader(container, "First", 3, {{-3, "one"}}));
  }
  const int64_t old_size = stream.Size();
  {
    TXQStream container;
    ASSERT_TRUE(container.Open(stream, rmRead | rmWrite));
    EXPECT_EQ(container.Tail(), old_size - 16);
    ASSERT_TRUE(container.AddGroup("Second"));
    EXPECT_EQ(container.FindGroup("Second")->GroupId, 2u);
    ASSERT_TRUE(WriteHeader(container, "Second", 4, {{1, "two"}}));
  }
  // Group: link + 93 bytes; header: link + 36 + 16 + 3 bytes.
  EXPECT_EQ(stream.Size(), old_size + 16 + 93 + 16 + 36 + 16 + 3);
  TXQStream reader;
  ASSERT_TRUE(reader.Open(stream, rmRead));
  EXPECT_EQ(GetErrorCode(), 0);
  ASSERT_EQ(reader.Groups().Count(), 2u);
  EXPECT_EQ(reader.Groups()[0].NameText(), "First");
  EXPECT_EQ(reader.Groups()[1].NameText(), "Second");
  EXPECT_EQ(ReadText(reader, "First", 0, 0), "one");
  EXPECT_EQ(ReadText(reader, "Second", 0, 0), "two");
}

TEST_F(ContainerStreamTest, OpenAppendOverwritesTheEndRecordWithoutReadingTheDirectory) {
  TMemoryStream stream;
  WriteGolden(stream);
  const int64_t old_size = stream.Size();
  {
    TXQStream container;
    ASSERT_TRUE(container.OpenAppend(stream, rmOpenOrCreate | rmRead | rmWrite));
    EXPECT_EQ(container.Groups().Count(), 0u);
    EXPECT_EQ(container.Tail(), old_size - 16);
    EXPECT_EQ(container.FileHeader(), LanguageIdentity());
    // Ids count from an empty list.
    ASSERT_TRUE(container.AddGroup("More"));
    EXPECT_EQ(container.FindGroup("More")->GroupId, 1u);
  }
  EXPECT_EQ(stream.Size(), old_size + 16 + 93);
  TXQStream reader;
  ASSERT_TRUE(reader.Open(stream, rmRead));
  EXPECT_TRUE(reader.Complete());
  // The first group record for id 1 wins; the appended one is ignored.
  ASSERT_EQ(reader.Groups().Count(), 1u);
  EXPECT_EQ(reader.Groups()[0].NameText(), "Language");
}

TEST_F(ContainerStreamTest, AppendingToACutContainerContinuesWhereTheChainStops) {
  TMemoryStream full;
  WriteGolden(full);
  // Cut inside the header payload: the link before it points past the end.
  Bytes cut(full.Bytes().begin(), full.Bytes().begin() + 260);
  TMemoryStream stream(cut);
  {
    TXQStream container;
    ASSERT_TRUE(container.OpenAppend(stream, rmRead | rmWrite));
    EXPECT_EQ(container.Tail(), 216);  // the link whose payload was cut
    ASSERT_TRUE(container.AddGroup("Other"));
  }
  TXQStream reader;
  ASSERT_TRUE(reader.Open(stream, rmRead));
  EXPECT_TRUE(reader.Complete());
  ASSERT_EQ(reader.Groups().Count(), 1u);  // "Other" got id 1 as well
  EXPECT_EQ(reader.Groups()[0].NameText(), "Language");
  EXPECT_TRUE(reader.Groups()[0].Headers.empty());
}

TEST_F(ContainerStreamTest, GroupNamesAreCutToFiftyCharacters) {
  const std::string long_name(60, 'n');
  TMemoryStream stream;
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmCreate | rmWrite));
  ASSERT_TRUE(container.AddGroup(long_name));
  container.Close();
  TXQStream reader;
  ASSERT_TRUE(reader.Open(stream, rmRead));
  EXPECT_EQ(reader.FindGroup(long_name), nullptr);
  ASSERT_NE(reader.FindGroup(long_name.substr(0, 50)), nullptr);
  EXPECT_EQ(reader.Groups()[0].Name[0], 50);
}

TEST_F(ContainerStreamTest, AddGroupWithAnExistingNameWritesNothing) {
  TMemoryStream stream;
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmCreate | rmWrite));
  ASSERT_TRUE(container.AddGroup("Data"));
  const int64_t size = stream.Size();
  EXPECT_TRUE(container.AddGroup("Data"));
  EXPECT_EQ(stream.Size(), size);
  EXPECT_EQ(container.Groups().Count(), 1u);
  EXPECT_EQ(container.NextGroupId(), 2u);
}

TEST_F(ContainerStreamTest, GroupDataTextIsCompressedAndChecked) {
  const std::string text(500, 'x');
  TMemoryStream stream;
  {
    TXQStream container;
    ASSERT_TRUE(container.Open(stream, rmCreate | rmWrite));
    ASSERT_TRUE(container.AddGroup("G", text));
  }
  TXQStream reader;
  ASSERT_TRUE(reader.Open(stream, rmRead));
  const TXRGroupObject& group = reader.Groups()[0];
  EXPECT_TRUE(group.Valid());
  EXPECT_EQ(std::string(group.Data.begin(), group.Data.end()), text);
  EXPECT_GT(group.DataSize, 0);
  EXPECT_LT(group.DataSize, 100);
  EXPECT_EQ(stream.Bytes()[107 + 16 + 93], 0x78);
  EXPECT_EQ(stream.Bytes()[107 + 16 + 93 + 1], 0x9C);
}

TEST_F(ContainerStreamTest, EmptyItemIsStoredWithSizeZero) {
  TMemoryStream stream;
  {
    TXQStream container;
    ASSERT_TRUE(container.Open(stream, rmCreate | rmWrite));
    ASSERT_TRUE(container.AddGroup("G"));
    ASSERT_TRUE(WriteHeader(container, "G", 2, {{-2, ""}, {5, ""}, {-3, "x"}}));
  }
  TXQStream reader;
  ASSERT_TRUE(reader.Open(stream, rmRead));
  const TXRHeaderObject& header = *reader.FindGroup("G")->Headers[0];
  ASSERT_EQ(header.ItemCount(), 3);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(header.Items[i].Size, 0);
    EXPECT_EQ(header.Items[i].Crc, 0u);
    TMemoryStream out;
    EXPECT_TRUE(reader.ReadItem("G", 0, i, false, nullptr, out));
    EXPECT_EQ(out.Size(), 0);
  }
  EXPECT_EQ(ReadText(reader, "G", 0, 2), "x");
}

TEST_F(ContainerStreamTest, ItemDataReportsPercentages) {
  std::string text(3 << 20, 'p');
  for (size_t i = 0; i < text.size(); i += 7) text[i] = static_cast<char>('a' + i % 23);
  TMemoryStream stream;
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmCreate | rmWrite | rmRead));
  ASSERT_TRUE(container.AddGroup("G"));
  ASSERT_TRUE(container.BeginHeader("G", 1, false, nullptr, 1));
  TMemoryStream source(Bytes(text.begin(), text.end()));
  TXProgress writing;
  ASSERT_TRUE(container.WriteItem(-2, source, false, &writing));
  EXPECT_EQ(writing.Position(), 1000u);  // percent 100 of max 1000
  ASSERT_TRUE(container.EndHeader());
  TXProgress reading;
  TMemoryStream out;
  ASSERT_TRUE(container.ReadItem("G", 0, 0, false, &reading, out));
  EXPECT_EQ(reading.Position(), 1000u);
  EXPECT_EQ(out.Size(), static_cast<int64_t>(text.size()));
}

TEST_F(ContainerStreamTest, ItemIdsDecideCompression) {
  const std::string text(4000, 'a');
  TMemoryStream stream;
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmCreate | rmWrite | rmRead));
  ASSERT_TRUE(container.AddGroup("G"));
  ASSERT_TRUE(WriteHeader(container, "G", 1, {{-1001, text}, {0, text}, {1001, text}}));
  const TXRHeaderObject& header = *container.FindGroup("G")->Headers[0];
  EXPECT_LT(header.Items[0].Size, 100);
  EXPECT_EQ(header.Items[1].Size, 4000);
  EXPECT_EQ(header.Items[2].Size, 4000);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadText(container, "G", 0, i), text);
}

TEST_F(ContainerStreamTest, CompressionLevelsAllReadBack) {
  const std::string text = "level test level test level test";
  for (uint8_t level : {0, 1, 2, 3}) {
    TMemoryStream stream;
    TXQStream container;
    container.SetCompressionLevel(level);
    ASSERT_TRUE(container.Open(stream, rmCreate | rmWrite | rmRead));
    ASSERT_TRUE(container.AddGroup("G"));
    ASSERT_TRUE(WriteHeader(container, "G", 1, {{-1, text}}));
    EXPECT_EQ(ReadText(container, "G", 0, 0), text) << int(level);
    const TXRHeaderObject& header = *container.FindGroup("G")->Headers[0];
    const int64_t at = header.DataPosition();
    EXPECT_EQ(stream.Bytes()[at], 0x78) << int(level);
  }
}

TEST_F(ContainerStreamTest, WriteItemRefusesBeyondTheItemCount) {
  TMemoryStream stream;
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmCreate | rmWrite));
  TMemoryStream source(Bytes{1, 2, 3});
  EXPECT_FALSE(container.WriteItem(1, source));  // no header open
  EXPECT_EQ(GetErrorCode(), kErrWrite);
  ASSERT_TRUE(container.AddGroup("G"));
  ASSERT_TRUE(container.BeginHeader("G", 1, false, nullptr, 1));
  ASSERT_TRUE(container.WriteItem(1, source));
  const int64_t size = stream.Size();
  EXPECT_FALSE(container.WriteItem(2, source));
  EXPECT_EQ(GetErrorCode(), kErrWrite);
  EXPECT_EQ(stream.Size(), size);
  EXPECT_THROW(container.WriteItem(2, source, true), EXError);
  EXPECT_FALSE(container.AddGroup("H"));  // one header at a time
  ASSERT_TRUE(container.EndHeader());
  EXPECT_TRUE(container.AddGroup("H"));
}

TEST_F(ContainerStreamTest, BeginHeaderNeedsAnExistingGroupAndAWritableContainer) {
  TMemoryStream stream;
  WriteGolden(stream);
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  EXPECT_FALSE(container.BeginHeader("Language", 3, false, nullptr, 1));
  EXPECT_FALSE(container.AddGroup("X"));
  EXPECT_EQ(GetErrorCode(), kErrWrite);
  container.Close();
  ASSERT_TRUE(container.Open(stream, rmRead | rmWrite));
  EXPECT_FALSE(container.BeginHeader("Missing", 3, false, nullptr, 1));
  EXPECT_FALSE(container.HeaderOpen());
  try {
    container.BeginHeader("Missing", 3, true, nullptr, 1);
    FAIL() << "no exception";
  } catch (const EXError& e) {
    EXPECT_EQ(e.Code(), kErrWrite);
    EXPECT_STREQ(e.what(), "45");
  }
}

TEST_F(ContainerStreamTest, FewerItemsThanDeclaredLeaveEmptyEntries) {
  TMemoryStream stream;
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmCreate | rmWrite | rmRead));
  ASSERT_TRUE(container.AddGroup("G"));
  ASSERT_TRUE(container.BeginHeader("G", 3, false, nullptr, 3));
  TMemoryStream source(Bytes{'a'});
  ASSERT_TRUE(container.WriteItem(-3, source));
  ASSERT_TRUE(container.EndHeader());
  EXPECT_EQ(ReadText(container, "G", 0, 0), "a");
  EXPECT_EQ(ReadText(container, "G", 0, 2), "");
  EXPECT_EQ(container.FindGroup("G")->Headers[0]->Items[1].Id, 0);
}

TEST_F(ContainerStreamTest, ReadItemChecksItsArguments) {
  TMemoryStream stream;
  WriteGolden(stream);
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  struct Case {
    const char* group;
    int64_t header, item;
  };
  for (const Case& c : {Case{"Nope", 0, 0}, Case{"Language", 1, 0}, Case{"Language", -1, 0},
                        Case{"Language", 0, 2}, Case{"Language", 0, -1}}) {
    TMemoryStream out;
    EXPECT_FALSE(container.ReadItem(c.group, c.header, c.item, false, nullptr, out));
    EXPECT_EQ(GetErrorCode(), kErrRead) << c.group << c.header << c.item;
  }
  TMemoryStream out;
  EXPECT_THROW(container.ReadItem("Nope", 0, 0, true, nullptr, out), EXError);
  container.Close();
  EXPECT_FALSE(container.ReadItem("Language", 0, 0, false, nullptr, out));
}

TEST_F(ContainerStreamTest, ReadItemWithIdComparesAbsoluteIds) {
  ContainerCrafter craft;
  craft.Link();
  craft.Group(1, "G");
  craft.Link();
  craft.Header(1, 3, {RawItem(6, "six"), PackedItem(-6, "minus six"), RawItem(5, "five")});
  craft.End();
  TMemoryStream stream(craft.bytes);
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  TMemoryStream a, b, c;
  EXPECT_TRUE(container.ReadItemWithId("G", 0, 0, -6, false, nullptr, a));
  EXPECT_EQ(Text(a), "six");
  EXPECT_TRUE(container.ReadItemWithId("G", 0, 1, -6, false, nullptr, b));
  EXPECT_EQ(Text(b), "minus six");
  EXPECT_FALSE(container.ReadItemWithId("G", 0, 2, -6, false, nullptr, c));
  EXPECT_EQ(GetErrorCode(), kErrRead);
  EXPECT_EQ(c.Size(), 0);
}

TEST_F(ContainerStreamTest, ReadItemTextGivesTheBytes) {
  TMemoryStream stream;
  WriteGolden(stream);
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  std::string text = "old";
  ASSERT_TRUE(container.ReadItemText("Language", 0, 1, false, nullptr, text));
  EXPECT_EQ(text, "hello hello hello hello");
}

TEST_F(ContainerStreamTest, HeaderBeforeItsGroupGetsAPlaceholder) {
  ContainerCrafter craft;
  craft.Link();
  craft.Header(2, 4, {RawItem(1, "early")});
  craft.Link();
  craft.Group(2, "Late");
  craft.Link();
  craft.Header(9, 4, {RawItem(1, "orphan")});
  craft.End();
  TMemoryStream stream(craft.bytes);
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  ASSERT_EQ(container.Groups().Count(), 2u);
  const TXRGroupObject& late = container.Groups()[0];
  EXPECT_EQ(late.NameText(), "Late");
  EXPECT_EQ(late.GroupId, 2u);
  EXPECT_NE(late.Position(), 0);
  EXPECT_EQ(ReadText(container, "Late", 0, 0), "early");
  const TXRGroupObject& orphan = container.Groups()[1];
  EXPECT_EQ(orphan.NameText(), "");
  EXPECT_EQ(orphan.Position(), 0);
  EXPECT_TRUE(orphan.Valid());
  EXPECT_EQ(ReadText(container, "", 0, 0), "orphan");
}

TEST_F(ContainerStreamTest, FirstGroupRecordForAnIdWins) {
  ContainerCrafter craft;
  craft.Link();
  craft.Group(1, "A");
  craft.Link();
  craft.Group(1, "B");
  craft.Link();
  craft.Header(1, 3, {RawItem(1, "x")});
  craft.End();
  TMemoryStream stream(craft.bytes);
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  ASSERT_EQ(container.Groups().Count(), 1u);
  EXPECT_EQ(container.Groups()[0].NameText(), "A");
  EXPECT_EQ(container.Groups()[0].Headers.size(), 1u);
}

TEST_F(ContainerStreamTest, BadGroupAndHeaderRecordsAreDroppedAndTheWalkGoesOn) {
  ContainerCrafter craft;
  craft.Link();
  craft.Group(1, "Bad", {}, /*good_crc=*/false);
  craft.Link();
  craft.Group(2, "Good");
  craft.Link();
  craft.Header(2, 3, {RawItem(1, "dropped")}, /*good_crc=*/false);
  craft.Link();
  craft.Header(2, 3, {RawItem(1, "bad table")}, true, /*good_table=*/false);
  craft.Link();
  craft.Header(2, 3, {RawItem(1, "kept")});
  craft.End();
  TMemoryStream stream(craft.bytes);
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  EXPECT_TRUE(container.Complete());
  EXPECT_FALSE(container.Damaged());
  EXPECT_EQ(GetErrorCode(), kErrChecksumMismatch);
  EXPECT_EQ(container.DroppedRecords(), 2);
  ASSERT_EQ(container.Groups().Count(), 1u);
  const TXRGroupObject& group = container.Groups()[0];
  EXPECT_EQ(group.NameText(), "Good");
  ASSERT_EQ(group.Headers.size(), 2u);
  EXPECT_FALSE(group.Headers[0]->Valid());
  EXPECT_TRUE(group.Headers[1]->Valid());
  TMemoryStream out;
  EXPECT_FALSE(container.ReadItem("Good", 0, 0, false, nullptr, out));
  EXPECT_EQ(GetErrorCode(), kErrChecksumMismatch);
  EXPECT_EQ(ReadText(container, "Good", 1, 0), "kept");
}

TEST_F(ContainerStreamTest, ABadLinkAbortsTheWalk) {
  struct Case {
    const char* name;
    void (*tamper)(ContainerCrafter&);
  };
  const Case cases[] = {
      {"link crc",
       [](ContainerCrafter& c) { c.RawLink(static_cast<int64_t>(c.bytes.size()) + 200, false); }},
      {"link backwards", [](ContainerCrafter& c) { c.RawLink(107); }},
      {"link onto itself",
       [](ContainerCrafter& c) { c.RawLink(static_cast<int64_t>(c.bytes.size())); }},
      {"no link signature", [](ContainerCrafter& c) { c.bytes.insert(c.bytes.end(), 16, 'Z'); }},
  };
  for (const Case& c : cases) {
    ResetErrorStoreForTesting();
    ContainerCrafter craft;
    craft.Link();
    craft.Group(1, "A");
    c.tamper(craft);
    craft.bytes.resize(craft.bytes.size() + 300, 0);
    TMemoryStream stream(craft.bytes);
    TXQStream container;
    EXPECT_FALSE(container.Open(stream, rmRead)) << c.name;
    EXPECT_EQ(GetErrorCode(), kErrDirectory) << c.name;
    EXPECT_FALSE(container.IsOpen());
    EXPECT_THROW(container.Open(stream, rmRead, true), EXError) << c.name;
  }
}

TEST_F(ContainerStreamTest, ALinkToZeroEndsTheWalkEarly) {
  ContainerCrafter craft;
  craft.Link();
  craft.Group(1, "Before");
  craft.RawLink(0);
  craft.Group(2, "After");
  craft.End();
  TMemoryStream stream(craft.bytes);
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  EXPECT_EQ(GetErrorCode(), kErrEndRecordMissing);
  EXPECT_FALSE(container.Complete());
  ASSERT_EQ(container.Groups().Count(), 1u);
  EXPECT_EQ(container.Groups()[0].NameText(), "Before");
}

TEST_F(ContainerStreamTest, FileHeaderChecks) {
  struct Case {
    const char* name;
    size_t offset;
    uint8_t value;
    int32_t code;
  };
  const Case cases[] = {
      {"version", 8, 2, kErrVersionMismatch},
      {"signature", 0, 'Y', kErrChecksumMismatch},
      {"crc", 4, 0, kErrChecksumMismatch},
      {"body", 20, 1, kErrChecksumMismatch},
  };
  TMemoryStream golden;
  WriteGolden(golden);
  for (const Case& c : cases) {
    ResetErrorStoreForTesting();
    Bytes bytes = golden.Bytes();
    bytes[c.offset] = c.value;
    TMemoryStream stream(bytes);
    TXQStream container;
    EXPECT_FALSE(container.Open(stream, rmRead)) << c.name;
    EXPECT_EQ(GetErrorCode(), c.code) << c.name;
    EXPECT_FALSE(container.IsOpen());
    try {
      container.Open(stream, rmRead, true);
      ADD_FAILURE() << c.name;
    } catch (const EXError& e) {
      EXPECT_EQ(e.Code(), c.code) << c.name;
    }
    EXPECT_FALSE(container.OpenAppend(stream, rmRead | rmWrite)) << c.name;
    EXPECT_EQ(GetErrorCode(), c.code) << c.name;
  }
}

TEST_F(ContainerStreamTest, TooShortOrEmptyStreamsFailToOpen) {
  TMemoryStream golden;
  WriteGolden(golden);
  for (size_t size : {0, 1, 8, 82}) {
    ResetErrorStoreForTesting();
    TMemoryStream stream(Bytes(golden.Bytes().begin(), golden.Bytes().begin() + size));
    TXQStream container;
    EXPECT_FALSE(container.Open(stream, rmRead)) << size;
    EXPECT_EQ(GetErrorCode(), kErrRead) << size;
  }
}

TEST_F(ContainerStreamTest, OnCheckHeaderCanRejectTheContainer) {
  TMemoryStream stream;
  WriteGolden(stream);
  {
    TXQStream container;
    TXRFileHeader seen;
    container.OnCheckHeader = [&](TXRStream& sender, bool& accept) {
      seen = sender.FileHeader();
      accept = false;
    };
    EXPECT_FALSE(container.Open(stream, rmRead));
    EXPECT_EQ(GetErrorCode(), kErrChecksumMismatch);
    EXPECT_EQ(seen, LanguageIdentity());
  }
  {
    TXQStream container;
    container.OnCheckHeader = [](TXRStream&, bool& accept) {
      SetFirstError(kErrVersionMismatch, 0, "identity");
      accept = false;
    };
    EXPECT_FALSE(container.Open(stream, rmRead));
    EXPECT_EQ(GetErrorCode(), kErrVersionMismatch);
  }
  {
    TXQStream container;
    container.OnCheckHeader = [](TXRStream&, bool&) { throw std::runtime_error("boom"); };
    EXPECT_FALSE(container.Open(stream, rmRead));
  }
  {
    TXQStream container;
    container.OnCheckHeader = [](TXRStream&, bool& accept) { accept = true; };
    EXPECT_TRUE(container.Open(stream, rmRead));
  }
}

TEST_F(ContainerStreamTest, AFlippedByteBreaksOnlyItsItem) {
  const std::string big(3000, 'q');
  TMemoryStream stream;
  {
    TXQStream container;
    ASSERT_TRUE(container.Open(stream, rmCreate | rmWrite));
    ASSERT_TRUE(container.AddGroup("G"));
    ASSERT_TRUE(WriteHeader(container, "G", 3, {{-2, "first item text"}, {-2, big}, {3, "raw"}}));
  }
  TXQStream reader;
  ASSERT_TRUE(reader.Open(stream, rmRead));
  const TXRHeaderObject& header = *reader.FindGroup("G")->Headers[0];
  int64_t second = 0;
  ASSERT_TRUE(header.ItemPosition(1, second));
  const int64_t stored = header.Items[1].Size;
  reader.Close();

  // Every byte of the compressed item: the read fails with 44 (zlib breaks) or
  // 41 (decodes to other bytes); the neighbours stay readable.
  int failures = 0;
  for (int64_t at = second; at < second + stored; ++at) {
    ResetErrorStoreForTesting();
    Bytes bytes = stream.Bytes();
    bytes[static_cast<size_t>(at)] ^= 0x20;
    TMemoryStream damaged(bytes);
    TXQStream container;
    ASSERT_TRUE(container.Open(damaged, rmRead));
    TMemoryStream out;
    if (container.ReadItem("G", 0, 1, false, nullptr, out)) {
      // A few bits of a deflate stream carry no meaning; then the bytes are right.
      EXPECT_EQ(Text(out), big) << at;
    } else {
      EXPECT_TRUE(GetErrorCode() == kErrRead || GetErrorCode() == kErrChecksumMismatch) << at;
      ++failures;
    }
    EXPECT_EQ(ReadText(container, "G", 0, 0), "first item text");
    EXPECT_EQ(ReadText(container, "G", 0, 2), "raw");
  }
  EXPECT_GE(failures, stored - 4);
}

TEST_F(ContainerStreamTest, ItemsRunningPastTheStreamFailToRead) {
  // A consistent table (its CRCs are right) whose one item claims 2^62 bytes.
  ContainerCrafter big;
  big.Link();
  big.Group(1, "G");
  big.Link();
  container_test::CraftItem huge{1, Bytes(4, 'x'), 0};
  big.Header(1, 3, {huge});
  // Rewrite the stored size field to 2^62 and fix the table and record CRCs.
  Bytes& b = big.bytes;
  const size_t header_at = 107 + 16 + 93 + 16;
  const size_t table_at = header_at + 36;
  for (int i = 0; i < 8; ++i) b[table_at + 8 + i] = i == 7 ? 0x40 : 0;
  uint32_t table_crc = container_test::Crc(b.data() + table_at, 16);
  for (int i = 0; i < 4; ++i) b[header_at + 8 + i] = static_cast<uint8_t>(table_crc >> (8 * i));
  uint32_t body_crc = container_test::Crc(b.data() + header_at + 8, 28);
  for (int i = 0; i < 4; ++i) b[header_at + 4 + i] = static_cast<uint8_t>(body_crc >> (8 * i));
  big.End();
  TMemoryStream stream(big.bytes);
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  ASSERT_TRUE(container.FindGroup("G")->Headers[0]->Valid());
  TMemoryStream out;
  EXPECT_FALSE(container.ReadItem("G", 0, 0, false, nullptr, out));
  EXPECT_EQ(GetErrorCode(), kErrRead);
  EXPECT_EQ(out.Size(), 0);
}

TEST_F(ContainerStreamTest, TruncationReadsUpToTheCut) {
  TMemoryStream stream;
  std::vector<int64_t> boundaries;  // file size after each payload
  {
    TXQStream container;
    ASSERT_TRUE(container.Open(stream, rmCreate | rmWrite));
    for (int g = 0; g < 3; ++g) {
      const std::string name = "G" + std::to_string(g);
      ASSERT_TRUE(container.AddGroup(name));
      boundaries.push_back(stream.Size() - 16);
      for (int h = 0; h < 2; ++h) {
        ASSERT_TRUE(WriteHeader(container, name, 3,
                                {{-3, name + " header " + std::to_string(h)}, {1, "raw"}}));
        boundaries.push_back(stream.Size() - 16);
      }
    }
  }
  const Bytes full = stream.Bytes();
  size_t last_count = 0;
  for (size_t cut = 83; cut <= full.size(); ++cut) {
    ResetErrorStoreForTesting();
    TMemoryStream part(Bytes(full.begin(), full.begin() + static_cast<int64_t>(cut)));
    TXQStream container;
    ASSERT_TRUE(container.Open(part, rmRead)) << cut;
    EXPECT_EQ(container.Complete(), cut == full.size()) << cut;
    size_t count = 0;
    for (const auto& group : container.Groups()) {
      ++count;
      for (size_t h = 0; h < group->Headers.size(); ++h) {
        ++count;
        EXPECT_EQ(ReadText(container, group->NameText(), static_cast<int64_t>(h), 0),
                  group->NameText() + " header " + std::to_string(h))
            << cut;
      }
    }
    // Exactly the payloads that end at or before the cut.
    const auto expected =
        static_cast<size_t>(std::count_if(boundaries.begin(), boundaries.end(), [&](int64_t end) {
          return end <= static_cast<int64_t>(cut);
        }));
    EXPECT_EQ(count, expected) << cut;
    EXPECT_GE(count, last_count);
    last_count = count;
  }
  EXPECT_EQ(last_count, boundaries.size());
}

TEST_F(ContainerStreamTest, ContainerAtABaseOffset) {
  const Bytes prefix(100, 0xEE);
  TMemoryStream stream(prefix);
  {
    TXQStream container;
    ASSERT_TRUE(container.Open(stream, rmCreate | rmWrite, false, nullptr, 100));
    ASSERT_TRUE(container.AddGroup("Language"));
    ASSERT_TRUE(
        WriteHeader(container, "Language", 3, {{7, "raw!"}, {-2, "hello hello hello hello"}}));
  }
  EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), stream.Bytes().begin()));
  // Apart from the identity, the bytes after the base are position-independent.
  Bytes relative(stream.Bytes().begin() + 100, stream.Bytes().end());
  TMemoryStream golden;
  WriteGolden(golden);
  EXPECT_EQ(relative.size(), golden.Bytes().size());
  EXPECT_TRUE(std::equal(relative.begin() + 107, relative.end(), golden.Bytes().begin() + 107));

  TXQStream reader;
  ASSERT_TRUE(reader.Open(stream, rmRead, false, nullptr, 100));
  EXPECT_EQ(ReadText(reader, "Language", 0, 1), "hello hello hello hello");
  EXPECT_FALSE(reader.Open(stream, rmRead, false, nullptr, -1));
}

TEST_F(ContainerStreamTest, CompactDropsDeletedGroupsAndHeaders) {
  TMemoryStream stream;
  {
    TXQStream container;
    ASSERT_TRUE(container.Open(stream, rmCreate | rmWrite));
    ASSERT_TRUE(container.AddGroup("A"));
    ASSERT_TRUE(container.AddGroup("B", "group data"));
    ASSERT_TRUE(WriteHeader(container, "A", 3, {{-3, "a0"}}));
    ASSERT_TRUE(WriteHeader(container, "B", 3, {{-3, "b0"}, {2, "b0 raw"}}));
    ASSERT_TRUE(WriteHeader(container, "A", 4, {{-3, "a1"}}));
    ASSERT_TRUE(WriteHeader(container, "A", 4, {{-3, "a2"}}));
  }
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  TMemoryStream copy;
  TXProgress progress;
  ASSERT_TRUE(container.Compact(copy, &progress));
  EXPECT_EQ(progress.Max(), 4);  // one step per header
  EXPECT_EQ(progress.Position(), 4u);
  {
    TXQStream reader;
    ASSERT_TRUE(reader.Open(copy, rmRead));
    EXPECT_EQ(GetErrorCode(), 0);
    ASSERT_EQ(reader.Groups().Count(), 2u);
    EXPECT_EQ(reader.Groups()[0].Headers.size(), 3u);
    EXPECT_EQ(ReadText(reader, "A", 2, 0), "a2");
    EXPECT_EQ(ReadText(reader, "B", 0, 1), "b0 raw");
    const auto& data = reader.FindGroup("B")->Data;
    EXPECT_EQ(std::string(data.begin(), data.end()), "group data");
    EXPECT_EQ(copy.Size(), stream.Size());
  }
  // Marking is the compaction's input: drop header A/1 and group B.
  container.FindGroup("A")->Headers[1]->Deleted = 1;
  container.FindGroup("B")->Deleted = 1;
  TMemoryStream smaller;
  ASSERT_TRUE(container.Compact(smaller));
  TXQStream reader;
  ASSERT_TRUE(reader.Open(smaller, rmRead));
  EXPECT_TRUE(reader.Complete());
  ASSERT_EQ(reader.Groups().Count(), 1u);
  ASSERT_EQ(reader.Groups()[0].Headers.size(), 2u);
  EXPECT_EQ(ReadText(reader, "A", 0, 0), "a0");
  EXPECT_EQ(ReadText(reader, "A", 1, 0), "a2");
}

TEST_F(ContainerStreamTest, CompactKeepsHeadersOfAPlaceholderGroup) {
  ContainerCrafter craft;
  craft.Link();
  craft.Header(5, 3, {RawItem(1, "orphan")});
  craft.End();
  TMemoryStream stream(craft.bytes);
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  TMemoryStream copy;
  ASSERT_TRUE(container.Compact(copy));
  EXPECT_EQ(copy.Bytes(), craft.bytes);
  container.Close();
  TMemoryStream out;
  EXPECT_FALSE(container.Compact(out));  // needs an open, readable container
}

TEST_F(ContainerStreamTest, FilesAreCreatedOpenedAndAppended) {
  const auto dir = std::filesystem::temp_directory_path() / "vantor_container_test";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "file.cnt").string();
  std::filesystem::remove(file);

  TXQStream container;
  EXPECT_FALSE(container.OpenFile(file, rmRead));
  EXPECT_EQ(GetErrorCode(), kErrRead);
  ASSERT_TRUE(container.OpenFile(file, rmOpenOrCreate | rmWrite));
  ASSERT_TRUE(container.AddGroup("One"));
  container.Close();
  ASSERT_TRUE(container.OpenFileAppend(file, rmOpenOrCreate | rmRead | rmWrite));
  ASSERT_TRUE(container.AddGroup("Two"));
  container.Close();
  ASSERT_TRUE(container.OpenFile(file, rmRead));
  EXPECT_EQ(container.Groups().Count(), 1u);  // "Two" reused id 1
  container.Close();
  // rmCreate at base 0 truncates.
  ASSERT_TRUE(container.OpenFile(file, rmCreate | rmWrite));
  container.Close();
  EXPECT_EQ(std::filesystem::file_size(file), 107u);
  // rmCreate at a base keeps what lies before it.
  {
    TFileStream f;
    ASSERT_TRUE(f.Open(file, FileOpen::kCreate));
    f.WriteBuffer("prefix", 6);
  }
  ASSERT_TRUE(container.OpenFile(file, rmCreate | rmWrite, false, nullptr, 6));
  ASSERT_TRUE(container.AddGroup("G"));
  container.Close();
  ASSERT_TRUE(container.OpenFile(file, rmRead, false, nullptr, 6));
  EXPECT_NE(container.FindGroup("G"), nullptr);
  container.Close();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vantor
