#include "storage/container_stream.h"

#include <algorithm>
#include <new>
#include <vector>

#include "core/error_store.h"
#include "storage/block.h"
#include "storage/container_helpers.h"
#include "storage/memory_stream.h"
#include "storage/stream.h"

namespace vantor {

using namespace container_detail;

// --- directory walk ----------------------------------------------------------

bool TXRStream::ReadDirectory() {
  ClearError();
  if (!IsOpen()) return Fail(kErrRead, "container not open");
  try {
    return WalkDirectory();
  } catch (const std::exception&) {
    SetFirstError(kErrRead, 0, "");
    return false;
  }
}

bool TXRStream::WalkDirectory() {
  groups_.Clear();
  complete_ = false;
  damaged_ = false;
  dropped_records_ = 0;
  try {
    CheckFileHeader();
  } catch (const EXError&) {
    Reset();
    return false;
  } catch (const EStreamError& e) {
    SetFirstError(kErrRead, 0, e.what());
    Reset();
    return false;
  }
  const int64_t size = RelativeSize();
  int64_t position = kRFileHeaderSize;
  try {
    while (position < size) {
      // A link or end record cut by the end of the stream: the container was
      // truncated right here.
      if (size - position < kRLinkSize) break;
      uint8_t record[kRLinkSize];
      stream_->SeekTo(base_ + position);
      stream_->ReadBuffer(record, sizeof record);
      TXRLinkRecord link = TXRLinkRecord::Decode(record);
      if (link.Signature == sig_end_) {
        complete_ = true;
        break;
      }
      if (link.Signature != sig_link_) SetError(kErrChecksumMismatch, 0, "link signature", true);
      if (link.Next == 0) break;
      if (link.Crc != Crc32(record + 8, 8)) SetError(kErrChecksumMismatch, 0, "link", true);
      // A link must move forward, or a damaged file could loop forever.
      if (link.Next < position + kRLinkSize) {
        SetError(kErrChecksumMismatch, 0, "link points back", true);
      }
      // The payload runs past the end: the writer never finished it.
      if (link.Next > size) break;
      ReadPayload(position, link.Next);
      position = link.Next;
    }
  } catch (const std::exception& e) {
    SetError(kErrDirectory, 0, e.what());
    damaged_ = true;
    return false;
  }
  if (!complete_) SetFirstError(kErrEndRecordMissing, 0, "");
  tail_ = position;
  return true;
}

void TXRStream::ReadPayload(int64_t position, int64_t next) {
  const int64_t payload = position + kRLinkSize;
  const int64_t room = next - payload;
  if (room < kRSignatureSize) return;
  uint8_t signature[4];
  stream_->SeekTo(base_ + payload);
  stream_->ReadBuffer(signature, sizeof signature);
  const uint32_t kind = GetU32(signature);
  if (kind == sig_group_) {
    ReadGroupRecord(payload, room);
  } else if (kind == sig_header_) {
    ReadHeaderRecord(payload, room);
  }
}

void TXRStream::ReadGroupRecord(int64_t position, int64_t room) {
  if (room < kRGroupRecordSize) {
    SetError(kErrChecksumMismatch, 0, "group record cut off");
    ++dropped_records_;
    return;
  }
  uint8_t record[kRGroupRecordSize];
  stream_->SeekTo(base_ + position);
  stream_->ReadBuffer(record, sizeof record);
  if (GetU32(record + 4) != Crc32(record + kRSignatureSize, kRGroupBodySize)) {
    SetError(kErrChecksumMismatch, 0, "group record");
    ++dropped_records_;
    return;
  }
  TXRGroupObject* group = groups_.FindById(GetU32(record + kRSignatureSize + 4));
  if (group && group->Position() != 0) return;  // the first record for an id wins
  if (!group) group = &groups_.Add(groups_.NewGroup());
  group->DecodeBody(record + kRSignatureSize);
  group->SetPosition(position);
  group->SetValid(false);
  group->Data.clear();
  const int64_t stored = group->DataSize;
  if (stored < 0 || stored > room - kRGroupRecordSize) {
    SetError(kErrChecksumMismatch, 0, "group data size");
    return;
  }
  if (stored == 0) {
    group->SetValid(group->DataCrc == 0);
    return;
  }
  TMemoryStream data;
  bool ok = false;
  try {
    ok = ReadBlock(*stream_, data, group->DataCrc, true, stored,
                   base_ + position + kRGroupRecordSize, Percent(progress_));
  } catch (const std::bad_alloc&) {
    SetFirstError(kErrRead, 0, "group data");
  } catch (const EStreamError& e) {
    SetFirstError(kErrRead, 0, e.what());
  }
  if (ok) group->Data = data.Bytes();
  group->SetValid(ok);
}

void TXRStream::ReadHeaderRecord(int64_t position, int64_t room) {
  if (room < kRHeaderRecordSize) {
    SetError(kErrChecksumMismatch, 0, "header record cut off");
    ++dropped_records_;
    return;
  }
  uint8_t record[kRHeaderRecordSize];
  stream_->SeekTo(base_ + position);
  stream_->ReadBuffer(record, sizeof record);
  const uint8_t* body = record + kRSignatureSize;
  if (GetU32(record + 4) != Crc32(body, kRHeaderBodySize)) {
    SetError(kErrChecksumMismatch, 0, "header record");
    ++dropped_records_;
    return;
  }
  // Checked before the table is allocated: it must lie inside the payload.
  const int64_t table_size = kRResRecSize * GetU16(body + 18);
  if (table_size > room - kRHeaderRecordSize) {
    SetError(kErrChecksumMismatch, 0, "item table cut off");
    ++dropped_records_;
    return;
  }
  auto header = groups_.NewHeader();
  header->DecodeBody(body);
  header->SetPosition(position);
  std::vector<uint8_t> table(static_cast<size_t>(table_size));
  stream_->ReadBuffer(table.data(), table_size);
  header->DecodeTable(table.data());
  const bool valid = header->TableCrc == Crc32(table.data(), table.size());
  if (!valid) SetError(kErrChecksumMismatch, 0, "item table");
  header->SetValid(valid);

  TXRGroupObject* group = groups_.FindById(header->GroupId);
  if (!group) {
    group = &groups_.Add(groups_.NewGroup());
    group->GroupId = header->GroupId;
    group->SetValid(true);  // a placeholder until (if ever) its record arrives
  }
  group->Headers.push_back(std::move(header));
}

bool TXRStream::FindAppendTail(int64_t& tail) {
  const int64_t size = RelativeSize();
  tail = size;
  if (size >= kRFileHeaderSize + kREndSize) {
    uint8_t record[kREndSize];
    stream_->SeekTo(base_ + size - kREndSize);
    stream_->ReadBuffer(record, sizeof record);
    if (GetU32(record) == sig_end_) {
      tail = size - kREndSize;
      return true;
    }
  }
  // No end record: the container was cut or its writer died. Appending at the
  // raw end would leave the new payloads behind a link that points into them;
  // follow the links instead and append where the chain really stops.
  int64_t position = kRFileHeaderSize;
  while (position < size && size - position >= kRLinkSize) {
    uint8_t record[kRLinkSize];
    stream_->SeekTo(base_ + position);
    stream_->ReadBuffer(record, sizeof record);
    TXRLinkRecord link = TXRLinkRecord::Decode(record);
    if (link.Signature == sig_end_) break;
    if (link.Signature != sig_link_ || link.Crc != Crc32(record + 8, 8) ||
        (link.Next != 0 && link.Next < position + kRLinkSize)) {
      SetError(kErrDirectory, 0, "link");
      damaged_ = true;
      return false;
    }
    if (link.Next == 0 || link.Next > size) break;
    position = link.Next;
  }
  tail = std::min(position, size);
  return true;
}

}  // namespace vantor
