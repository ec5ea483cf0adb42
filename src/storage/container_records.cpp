#include "storage/container_records.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vantor {

TXRShortString MakeShortString(std::string_view text) {
  TXRShortString result{};
  size_t length = std::min(text.size(), kRShortStringMax);
  // Never leave half of a UTF-8 sequence behind when the cut falls inside one.
  if (length < text.size()) {
    while (length > 0 && (static_cast<uint8_t>(text[length]) & 0xC0) == 0x80) --length;
  }
  result[0] = static_cast<uint8_t>(length);
  if (length > 0) std::memcpy(result.data() + 1, text.data(), length);
  return result;
}

std::string ShortStringText(const TXRShortString& value) {
  size_t length = std::min<size_t>(value[0], kRShortStringMax);
  return std::string(reinterpret_cast<const char*>(value.data() + 1), length);
}

void PutU16(uint8_t* out, uint16_t value) {
  out[0] = static_cast<uint8_t>(value);
  out[1] = static_cast<uint8_t>(value >> 8);
}

void PutU32(uint8_t* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

void PutI64(uint8_t* out, int64_t value) {
  auto bits = static_cast<uint64_t>(value);
  for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

uint16_t GetU16(const uint8_t* in) {
  return static_cast<uint16_t>(in[0] | (in[1] << 8));
}

uint32_t GetU32(const uint8_t* in) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | in[i];
  return value;
}

int64_t GetI64(const uint8_t* in) {
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | in[i];
  return static_cast<int64_t>(value);
}

// --- file header -------------------------------------------------------------

void TXRFileHeader::Encode(uint8_t* out) const {
  PutU32(out + 0, Version);
  PutU32(out + 4, Kind);
  PutU32(out + 8, AppID);
  PutU32(out + 12, AppVer);
  PutU32(out + 16, Param1);
  PutU32(out + 20, Param2);
  std::memcpy(out + 24, Title.data(), Title.size());
}

TXRFileHeader TXRFileHeader::Decode(const uint8_t* in) {
  TXRFileHeader header;
  header.Version = GetU32(in + 0);
  header.Kind = GetU32(in + 4);
  header.AppID = GetU32(in + 8);
  header.AppVer = GetU32(in + 12);
  header.Param1 = GetU32(in + 16);
  header.Param2 = GetU32(in + 20);
  std::memcpy(header.Title.data(), in + 24, header.Title.size());
  return header;
}

// --- item table entry and link ---------------------------------------------

void TXRResRec::Encode(uint8_t* out) const {
  PutU32(out + 0, Crc);
  PutU32(out + 4, static_cast<uint32_t>(Id));
  PutI64(out + 8, Size);
}

TXRResRec TXRResRec::Decode(const uint8_t* in) {
  TXRResRec rec;
  rec.Crc = GetU32(in + 0);
  rec.Id = static_cast<int32_t>(GetU32(in + 4));
  rec.Size = GetI64(in + 8);
  return rec;
}

void TXRLinkRecord::Encode(uint8_t* out) const {
  PutU32(out + 0, Signature);
  PutU32(out + 4, Crc);
  PutI64(out + 8, Next);
}

TXRLinkRecord TXRLinkRecord::Decode(const uint8_t* in) {
  TXRLinkRecord link;
  link.Signature = GetU32(in + 0);
  link.Crc = GetU32(in + 4);
  link.Next = GetI64(in + 8);
  return link;
}

// --- header ------------------------------------------------------------------

bool TXRHeaderObject::ItemPosition(size_t index, int64_t& position) const {
  int64_t at = DataPosition();
  for (size_t i = 0; i < index && i < Items.size(); ++i) {
    int64_t size = Items[i].Size;
    if (size < 0 || at > std::numeric_limits<int64_t>::max() - size) return false;
    at += size;
  }
  position = at;
  return true;
}

bool TXRHeaderObject::EndPosition(int64_t& end) const {
  return ItemPosition(Items.size(), end);
}

void TXRHeaderObject::EncodeBody(uint8_t* out) const {
  std::memset(out, 0, kRHeaderBodySize);
  PutU32(out + 0, TableCrc);
  PutU32(out + 4, GroupId);
  PutU32(out + 8, Kind);
  out[13] = Deleted;
  PutU16(out + 18, ItemCount());
}

void TXRHeaderObject::DecodeBody(const uint8_t* in) {
  TableCrc = GetU32(in + 0);
  GroupId = GetU32(in + 4);
  Kind = GetU32(in + 8);
  Deleted = in[13];
  Items.assign(GetU16(in + 18), TXRResRec{});
}

void TXRHeaderObject::EncodeTable(uint8_t* out) const {
  for (size_t i = 0; i < Items.size(); ++i) Items[i].Encode(out + i * kRResRecSize);
}

void TXRHeaderObject::DecodeTable(const uint8_t* in) {
  for (size_t i = 0; i < Items.size(); ++i) Items[i] = TXRResRec::Decode(in + i * kRResRecSize);
}

// --- group -------------------------------------------------------------------

void TXRGroupObject::EncodeBody(uint8_t* out) const {
  std::memset(out, 0, kRGroupBodySize);
  PutU32(out + 0, DataCrc);
  PutU32(out + 4, GroupId);
  std::memcpy(out + 8, Name.data(), Name.size());
  out[60] = Deleted;
  PutI64(out + 77, DataSize);
}

void TXRGroupObject::DecodeBody(const uint8_t* in) {
  DataCrc = GetU32(in + 0);
  GroupId = GetU32(in + 4);
  std::memcpy(Name.data(), in + 8, Name.size());
  Deleted = in[60];
  DataSize = GetI64(in + 77);
}

// --- group list --------------------------------------------------------------

TXRGroupList::TXRGroupList(GroupFactory group_class, HeaderFactory header_class)
    : group_class_(std::move(group_class)), header_class_(std::move(header_class)) {}

TXRGroupObject& TXRGroupList::Add(std::unique_ptr<TXRGroupObject> group) {
  groups_.push_back(std::move(group));
  return *groups_.back();
}

void TXRGroupList::Clear() {
  current_ = nullptr;
  groups_.clear();
}

TXRGroupObject* TXRGroupList::FindByName(std::string_view name) const {
  for (const auto& group : groups_) {
    if (group->NameText() == name) return group.get();
  }
  return nullptr;
}

TXRGroupObject* TXRGroupList::FindById(uint32_t id) const {
  for (const auto& group : groups_) {
    if (group->GroupId == id) return group.get();
  }
  return nullptr;
}

uint32_t TXRGroupList::HighestId() const {
  uint32_t highest = 0;
  for (const auto& group : groups_) highest = std::max(highest, group->GroupId);
  return highest;
}

}  // namespace vantor
