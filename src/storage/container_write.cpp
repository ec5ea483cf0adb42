#include "storage/container_stream.h"

#include <limits>
#include <vector>

#include "core/error_store.h"
#include "storage/block.h"
#include "storage/container_helpers.h"
#include "storage/crc32.h"
#include "storage/memory_stream.h"
#include "storage/stream.h"
#include "storage/zlib_stream.h"

namespace vantor {

using namespace container_detail;

// --- writing -----------------------------------------------------------------

void TXRStream::WriteEndRecord(int64_t position) {
  uint8_t record[kREndSize] = {};
  PutU32(record, sig_end_);
  stream_->SeekTo(base_ + position);
  stream_->WriteBuffer(record, sizeof record);
}

void TXRStream::EncodeLinkRecord(int64_t next, uint8_t (&record)[kRLinkSize]) const {
  TXRLinkRecord link;
  link.Signature = sig_link_;
  link.Next = next;
  PutI64(record + 8, next);
  link.Crc = Crc32(record + 8, 8);
  link.Encode(record);
}

void TXRStream::WriteLinkRecord(int64_t position, int64_t next) {
  uint8_t record[kRLinkSize];
  EncodeLinkRecord(next, record);
  stream_->SeekTo(base_ + position);
  stream_->WriteBuffer(record, sizeof record);
}

void TXRStream::Link(int64_t payload_end) {
  // The new end record goes first: until the link is rewritten, the old end
  // record still closes the file, so a crash in between loses only the payload.
  WriteEndRecord(payload_end);
  WriteLinkRecord(tail_, payload_end);
  tail_ = payload_end;
}

bool TXRStream::AddGroup(std::string_view name, std::string_view data_text, bool raise,
                         IXProgress* progress) {
  ClearError();
  return RunOperation(raise, kErrWrite, [&] { return DoAddGroup(name, data_text, progress); });
}

bool TXRStream::DoAddGroup(std::string_view name, std::string_view data_text,
                           IXProgress* progress) {
  if (!CanWrite()) return Fail(kErrWrite, "container not writable");
  if (writing_header_) return Fail(kErrWrite, "a header is being written");
  if (FindGroup(name)) return true;
  if (groups_.HighestId() == std::numeric_limits<uint32_t>::max()) {
    return Fail(kErrWrite, "no group id left");
  }
  auto group = groups_.NewGroup();
  group->GroupId = NextGroupId();
  group->SetName(name);
  group->SetPosition(tail_ + kRLinkSize);
  group->Data.assign(data_text.begin(), data_text.end());
  group->DataCrc = Crc32(group->Data.data(), group->Data.size());

  TMemoryStream packed;
  TXBlockInfo info;
  if (!WriteBlockBuffer(packed, group->Data.data(), static_cast<int64_t>(group->Data.size()),
                        TXCompressionLevel::clDefault, info, Percent(progress))) {
    return false;
  }
  group->DataSize = packed.Size();

  uint8_t record[kRGroupRecordSize];
  PutU32(record, sig_group_);
  group->EncodeBody(record + kRSignatureSize);
  PutU32(record + 4, Crc32(record + kRSignatureSize, kRGroupBodySize));

  WriteEndRecord(tail_);
  stream_->SeekTo(base_ + group->Position());
  stream_->WriteBuffer(record, sizeof record);
  stream_->WriteBuffer(packed.Memory(), packed.Size());
  Link(group->Position() + kRGroupRecordSize + group->DataSize);
  group->SetValid(true);
  groups_.Add(std::move(group));
  return true;
}

bool TXRStream::BeginHeader(std::string_view group_name, uint32_t kind, bool raise,
                            IXProgress* /*progress*/, int64_t item_count) {
  ClearError();
  return RunOperation(raise, kErrWrite, [&] {
    bool ok = false;
    try {
      ok = DoBeginHeader(group_name, kind, item_count);
    } catch (...) {
      writing_header_.reset();
      throw;
    }
    if (!ok) writing_header_.reset();
    return ok;
  });
}

bool TXRStream::DoBeginHeader(std::string_view group_name, uint32_t kind, int64_t item_count) {
  SelectGroup(group_name);
  TXRGroupObject* group = groups_.Current();
  if (!group) return Fail(kErrWrite, "no such group");
  if (!CanWrite()) return Fail(kErrWrite, "container not writable");
  if (writing_header_) return Fail(kErrWrite, "a header is being written");
  if (item_count < 0 || item_count > std::numeric_limits<uint16_t>::max()) {
    return Fail(kErrWrite, "item count");
  }
  WriteEndRecord(tail_);
  writing_header_ = groups_.NewHeader();
  writing_header_->GroupId = group->GroupId;
  writing_header_->Kind = kind;
  writing_header_->Items.assign(static_cast<size_t>(item_count), TXRResRec{});
  writing_header_->SetPosition(tail_ + kRLinkSize);
  writing_group_ = group;
  written_items_ = 0;

  WriteHeaderRecord();
  return true;
}

bool TXRStream::WriteItem(int32_t id, TStream& source, bool raise, IXProgress* progress) {
  ClearError();
  return RunOperation(raise, kErrWrite, [&] { return DoWriteItem(id, source, progress); });
}

bool TXRStream::DoWriteItem(int32_t id, TStream& source, IXProgress* progress) {
  if (!writing_header_) return Fail(kErrWrite, "no header open");
  if (written_items_ >= writing_header_->Items.size()) return Fail(kErrWrite, "table full");
  if (!CanWrite()) return Fail(kErrWrite, "container not writable");
  int64_t position = 0;
  if (!writing_header_->ItemPosition(written_items_, position)) {
    return Fail(kErrWrite, "item position");
  }
  stream_->SeekTo(base_ + position);
  TXRResRec entry;
  entry.Id = id;
  const int64_t count = source.Size();
  if (count < 0) return Fail(kErrWrite, "source size unknown");
  if (id < 0 && compression_level_ == 0 && count > 0) {
    // Readers inflate every negative id, so "no compression" still has to be
    // a zlib stream: stored (level 0) deflate blocks.
    if (!Crc32Stream(source, 0, count, entry.Crc)) return false;
    source.SeekTo(0);
    TXZCompressionStream zip(*stream_, TXCompressionLevel::clNone, count, Percent(progress));
    zip.CopyFrom(source, count);
    zip.Finish();
    entry.Size = stream_->Position() - (base_ + position);
  } else {
    const TXCompressionLevel level =
        id < 0 ? CompressionLevelFromByte(compression_level_) : TXCompressionLevel::clNone;
    TXBlockInfo info;
    if (!WriteBlock(*stream_, source, 0, count, level, info, Percent(progress))) return false;
    entry.Crc = info.crc;
    entry.Size = info.stored_size;
  }
  writing_header_->Items[written_items_++] = entry;
  return true;
}

bool TXRStream::EndHeader(IXProgress* /*progress*/, bool raise) {
  ClearError();
  return RunOperation(raise, kErrWrite, [&] {
    bool ok = false;
    try {
      ok = DoEndHeader();
    } catch (...) {
      writing_header_.reset();
      throw;
    }
    if (!ok) writing_header_.reset();
    return ok;
  });
}

void TXRStream::AbortHeader() {
  writing_header_.reset();
  writing_group_ = nullptr;
  written_items_ = 0;
}

// The open header's record and item table, at its place: written once empty
// when the header begins and again, with the items' sizes and CRCs, at its end.
void TXRStream::WriteHeaderRecord() {
  std::vector<uint8_t> bytes(
      static_cast<size_t>(kRHeaderRecordSize + writing_header_->TableSize()));
  writing_header_->EncodeTable(bytes.data() + kRHeaderRecordSize);
  writing_header_->TableCrc =
      Crc32(bytes.data() + kRHeaderRecordSize, bytes.size() - kRHeaderRecordSize);
  PutU32(bytes.data(), sig_header_);
  writing_header_->EncodeBody(bytes.data() + kRSignatureSize);
  PutU32(bytes.data() + 4, Crc32(bytes.data() + kRSignatureSize, kRHeaderBodySize));
  stream_->SeekTo(base_ + writing_header_->Position());
  stream_->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

bool TXRStream::DoEndHeader() {
  if (!writing_header_) return Fail(kErrWrite, "no header open");
  if (!CanWrite()) return Fail(kErrWrite, "container not writable");
  int64_t end = 0;
  if (!writing_header_->EndPosition(end)) return Fail(kErrWrite, "item sizes");
  WriteHeaderRecord();
  Link(end);
  writing_header_->SetValid(true);
  writing_group_->Headers.push_back(std::move(writing_header_));
  writing_group_ = nullptr;
  return true;
}

}  // namespace vantor
