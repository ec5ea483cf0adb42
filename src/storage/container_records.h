// The fixed records of a container stream and their in-memory objects.
//
// A container is a file header followed by a chain of (link, payload) pairs and
// one end record. Every number is little-endian; every position is relative to
// the container's base offset. This file only knows how the records look as
// bytes; walking and writing the chain is TXRStream's job.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// Sizes of the records as they appear in the file.
inline constexpr int64_t kRSignatureSize = 8;  // signature + CRC-32
inline constexpr int64_t kRFileHeaderBodySize = 75;
inline constexpr int64_t kRFileHeaderReservedSize = 24;
inline constexpr int64_t kRFileHeaderSize =
    kRSignatureSize + kRFileHeaderBodySize + kRFileHeaderReservedSize;  // 107
inline constexpr int64_t kRLinkSize = 16;
inline constexpr int64_t kREndSize = 16;
inline constexpr int64_t kRGroupBodySize = 85;
inline constexpr int64_t kRGroupRecordSize = kRSignatureSize + kRGroupBodySize;  // 93
inline constexpr int64_t kRHeaderBodySize = 28;
inline constexpr int64_t kRHeaderRecordSize = kRSignatureSize + kRHeaderBodySize;  // 36
inline constexpr int64_t kRResRecSize = 16;
inline constexpr uint32_t kRContainerVersion = 1;
// Length-prefixed 8-bit strings hold at most this many characters.
inline constexpr size_t kRShortStringMax = 50;

// A length byte and 50 character bytes, unused bytes zero. Kept as the raw
// bytes so that identity checks can compare them exactly as stored.
using TXRShortString = std::array<uint8_t, kRShortStringMax + 1>;

TXRShortString MakeShortString(std::string_view text);
// The characters the length byte announces, never more than 50 (a damaged
// length byte cannot reach past the field).
std::string ShortStringText(const TXRShortString& value);

// Little-endian helpers shared by the record codecs and their tests.
void PutU16(uint8_t* out, uint16_t value);
void PutU32(uint8_t* out, uint32_t value);
void PutI64(uint8_t* out, int64_t value);
uint16_t GetU16(const uint8_t* in);
uint32_t GetU32(const uint8_t* in);
int64_t GetI64(const uint8_t* in);

// The 75-byte file header body: the container's identity.
struct TXRFileHeader {
  uint32_t Version = kRContainerVersion;
  uint32_t Kind = 0;
  uint32_t AppID = 0;
  uint32_t AppVer = 0;
  uint32_t Param1 = 0;
  uint32_t Param2 = 0;
  TXRShortString Title{};

  void SetTitle(std::string_view text) { Title = MakeShortString(text); }
  std::string TitleText() const { return ShortStringText(Title); }

  void Encode(uint8_t* out) const;  // kRFileHeaderBodySize bytes
  static TXRFileHeader Decode(const uint8_t* in);
  bool operator==(const TXRFileHeader&) const = default;
};

// One entry of a header's item table.
struct TXRResRec {
  uint32_t Crc = 0;  // CRC-32 of the item's uncompressed bytes
  int32_t Id = 0;    // negative: stored zlib-compressed; otherwise raw
  int64_t Size = 0;  // stored size in the file

  void Encode(uint8_t* out) const;  // kRResRecSize bytes
  static TXRResRec Decode(const uint8_t* in);
  bool operator==(const TXRResRec&) const = default;
};

// A link record: the position of the next link (or of the end record).
struct TXRLinkRecord {
  uint32_t Signature = 0;
  uint32_t Crc = 0;  // CRC-32 of the 8 bytes of Next
  int64_t Next = 0;

  void Encode(uint8_t* out) const;  // kRLinkSize bytes
  static TXRLinkRecord Decode(const uint8_t* in);
};

// Record common to groups and headers: where its signature sits and whether
// it was read or written successfully.
class TXRObject {
 public:
  virtual ~TXRObject() = default;

  int64_t Position() const { return position_; }
  void SetPosition(int64_t position) { position_ = position; }
  bool Valid() const { return valid_; }
  void SetValid(bool valid) { valid_ = valid; }

  // Signature + CRC + body.
  virtual int64_t RecordSize() const = 0;

 private:
  int64_t position_ = 0;
  bool valid_ = false;
};

class TXRHeaderObject : public TXRObject {
 public:
  // Body fields.
  uint32_t TableCrc = 0;
  uint32_t GroupId = 0;
  uint32_t Kind = 0;
  uint8_t Deleted = 0;
  // The item table; its size is the header's item count.
  std::vector<TXRResRec> Items;

  int64_t RecordSize() const override { return kRHeaderRecordSize; }
  uint16_t ItemCount() const { return static_cast<uint16_t>(Items.size()); }
  // Bytes of the table that follows the record.
  int64_t TableSize() const { return kRResRecSize * static_cast<int64_t>(Items.size()); }
  // Position of the first item (the end of the table).
  int64_t DataPosition() const { return Position() + kRHeaderRecordSize + TableSize(); }
  // Relative position of item `index` and, through `end`, the position just
  // after the last item. False when a stored size is negative or the sum
  // overflows: such a table came from a damaged file.
  bool ItemPosition(size_t index, int64_t& position) const;
  bool EndPosition(int64_t& end) const;

  // The body without the item count field's source: the count is Items.size().
  void EncodeBody(uint8_t* out) const;  // kRHeaderBodySize bytes
  // Decodes the body; the item table is resized to the stored count and zeroed.
  void DecodeBody(const uint8_t* in);
  void EncodeTable(uint8_t* out) const;  // TableSize() bytes
  void DecodeTable(const uint8_t* in);
};

using TXRHeaderList = std::vector<std::unique_ptr<TXRHeaderObject>>;

class TXRGroupObject : public TXRObject {
 public:
  // Body fields.
  uint32_t DataCrc = 0;
  uint32_t GroupId = 0;
  TXRShortString Name{};
  uint8_t Deleted = 0;
  int64_t DataSize = 0;  // stored (compressed) size of the data block

  // The uncompressed data block.
  std::vector<uint8_t> Data;
  // The headers of the group in the order they were met.
  TXRHeaderList Headers;

  int64_t RecordSize() const override { return kRGroupRecordSize; }
  std::string NameText() const { return ShortStringText(Name); }
  void SetName(std::string_view text) { Name = MakeShortString(text); }

  void EncodeBody(uint8_t* out) const;  // kRGroupBodySize bytes
  void DecodeBody(const uint8_t* in);
};

// The container's directory: the groups in file order and the current group.
class TXRGroupList {
 public:
  using GroupFactory = std::function<std::unique_ptr<TXRGroupObject>()>;
  using HeaderFactory = std::function<std::unique_ptr<TXRHeaderObject>()>;

  TXRGroupList(GroupFactory group_class, HeaderFactory header_class);

  size_t Count() const { return groups_.size(); }
  TXRGroupObject& operator[](size_t index) const { return *groups_[index]; }
  auto begin() const { return groups_.begin(); }
  auto end() const { return groups_.end(); }

  std::unique_ptr<TXRGroupObject> NewGroup() const { return group_class_(); }
  std::unique_ptr<TXRHeaderObject> NewHeader() const { return header_class_(); }

  TXRGroupObject& Add(std::unique_ptr<TXRGroupObject> group);
  void Clear();

  // The first group whose stored name equals `name` exactly.
  TXRGroupObject* FindByName(std::string_view name) const;
  TXRGroupObject* FindById(uint32_t id) const;
  uint32_t HighestId() const;

  TXRGroupObject* Current() const { return current_; }
  void SetCurrent(TXRGroupObject* group) { current_ = group; }

 private:
  GroupFactory group_class_;
  HeaderFactory header_class_;
  std::vector<std::unique_ptr<TXRGroupObject>> groups_;
  TXRGroupObject* current_ = nullptr;
};

}  // namespace vantor
