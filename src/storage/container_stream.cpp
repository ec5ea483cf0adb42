#include "storage/container_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "core/error_store.h"
#include "storage/block.h"
#include "storage/crc32.h"
#include "storage/file_stream.h"
#include "storage/guarded_run.h"
#include "storage/memory_stream.h"
#include "storage/stream.h"
#include "storage/zlib_stream.h"

namespace vantor {
namespace {

uint32_t Crc32(const void* data, size_t count) {
  return Crc32Buffer(data, static_cast<int64_t>(count));
}

// The block helpers report percentages; the container's receiver is the
// framework's progress object.
TXPercentProgress Percent(IXProgress* progress) {
  if (!progress) return {};
  return [progress](int32_t percent) { progress->SetPercent(percent); };
}

// Runs one container operation: exceptions become a false result, a failure
// without a recorded code gets `code`, and with `raise` the failure is thrown.
template <class Body>
bool RunOperation(bool raise, int32_t code, Body&& body) {
  return RunGuarded(code, raise, body);
}

bool Fail(int32_t code, const char* text) {
  SetFirstError(code, 0, text);
  return false;
}

}  // namespace

// --- construction and identity -----------------------------------------------

TXRStream::TXRStream(TXRGroupList::GroupFactory group_class,
                     TXRGroupList::HeaderFactory header_class)
    : groups_(std::move(group_class), std::move(header_class)) {}

TXRStream::~TXRStream() = default;

void TXRStream::SetSignature(uint32_t base) {
  signature_base_ = base;
  sig_file_ = base + SignatureConstant(TXRRecordKind::kFileHeader);
  sig_link_ = base + SignatureConstant(TXRRecordKind::kLink);
  sig_group_ = base + SignatureConstant(TXRRecordKind::kGroup);
  sig_header_ = base + SignatureConstant(TXRRecordKind::kHeader);
  sig_end_ = base + SignatureConstant(TXRRecordKind::kEnd);
}

uint32_t TXRStream::Signature(TXRRecordKind kind) const {
  switch (kind) {
    case TXRRecordKind::kFileHeader:
      return sig_file_;
    case TXRRecordKind::kLink:
      return sig_link_;
    case TXRRecordKind::kGroup:
      return sig_group_;
    case TXRRecordKind::kHeader:
      return sig_header_;
    case TXRRecordKind::kEnd:
      return sig_end_;
  }
  return 0;
}

void TXRStream::SetIdentity(const TXRFileHeader& header) {
  file_header_ = header;
  file_header_.Version = kRContainerVersion;
}

uint32_t TXRStream::NextGroupId() const {
  uint32_t highest = groups_.HighestId();
  return highest == std::numeric_limits<uint32_t>::max() ? highest : std::max(highest + 1, 1u);
}

// --- opening and closing -----------------------------------------------------

void TXRStream::Reset() {
  writing_header_.reset();
  writing_group_ = nullptr;
  written_items_ = 0;
  groups_.Clear();
  state_ = 0;
  mode_ = 0;
  stream_ = nullptr;
  owned_file_.reset();
  damaged_ = false;
  complete_ = false;
  dropped_records_ = 0;
  base_ = 0;
  tail_ = 0;
  last_read_item_count_ = 0;
  progress_ = nullptr;
}

void TXRStream::Close() {
  Reset();
}

int64_t TXRStream::RelativeSize() const {
  int64_t size = stream_ ? stream_->Size() : -1;
  return size < 0 ? -1 : size - base_;
}

bool TXRStream::Open(TStream& stream, TXRStreamMode mode, bool raise, IXProgress* progress,
                     int64_t base_offset) {
  return OpenOn(stream, mode, raise, progress, base_offset, OpenKind::kDirectory);
}

bool TXRStream::OpenAppend(TStream& stream, TXRStreamMode mode, bool raise, IXProgress* progress,
                           int64_t base_offset) {
  return OpenOn(stream, mode, raise, progress, base_offset, OpenKind::kAppend);
}

bool TXRStream::OpenFile(const std::string& file_name, TXRStreamMode mode, bool raise,
                         IXProgress* progress, int64_t base_offset) {
  return OpenFileOn(file_name, mode, raise, progress, base_offset, OpenKind::kDirectory);
}

bool TXRStream::OpenFileAppend(const std::string& file_name, TXRStreamMode mode, bool raise,
                               IXProgress* progress, int64_t base_offset) {
  return OpenFileOn(file_name, mode, raise, progress, base_offset, OpenKind::kAppend);
}

bool TXRStream::OpenOn(TStream& stream, TXRStreamMode mode, bool raise, IXProgress* progress,
                       int64_t base_offset, OpenKind kind) {
  ClearError();
  Reset();
  return FinishOpen(stream, mode, raise, progress, base_offset, kind);
}

bool TXRStream::FinishOpen(TStream& stream, TXRStreamMode mode, bool raise, IXProgress* progress,
                           int64_t base_offset, OpenKind kind) {
  progress_ = progress;
  bool ok =
      RunOperation(false, kErrRead, [&] { return OpenStream(stream, mode, base_offset, kind); });
  progress_ = nullptr;
  if (!ok) {
    // A failed open leaves the container closed.
    Reset();
    if (raise) RaiseLastError();
  }
  return ok;
}

bool TXRStream::OpenFileOn(const std::string& file_name, TXRStreamMode mode, bool raise,
                           IXProgress* progress, int64_t base_offset, OpenKind kind) {
  ClearError();
  Reset();
  FileOpen how = FileOpen::kRead;
  FileShare share = FileShare::kExclusive;
  if (mode & rmCreate) {
    // Inside a larger file the bytes before the base must survive.
    how = base_offset != 0 ? FileOpen::kOpenOrCreate : FileOpen::kCreate;
  } else if (mode & rmOpenOrCreate) {
    how = FileOpen::kOpenOrCreate;
  } else if (mode & rmWrite) {
    how = FileOpen::kReadWrite;
  } else {
    share = FileShare::kDenyWrite;
  }
  auto file = std::make_unique<TFileStream>();
  if (!file->Open(file_name, how, share)) {
    SetFirstError(kErrRead, file->LastSystemError(), file_name, raise);
    return false;
  }
  TFileStream& opened = *file;
  owned_file_ = std::move(file);
  return FinishOpen(opened, mode, raise, progress, base_offset, kind);
}

bool TXRStream::OpenStream(TStream& stream, TXRStreamMode mode, int64_t base_offset,
                           OpenKind kind) {
  if (base_offset < 0) return Fail(kErrRead, "negative base offset");
  stream_ = &stream;
  mode_ = mode;
  base_ = base_offset;
  state_ = kStateOpen;
  const int64_t size = RelativeSize();
  if (stream.Size() < 0) return Fail(kErrRead, "stream size unknown");
  const bool empty = size <= 0;
  if ((mode & rmCreate) || ((mode & rmOpenOrCreate) && empty)) {
    StartNew();
    return true;
  }
  if (empty) return Fail(kErrRead, "empty container");
  if (kind == OpenKind::kAppend) {
    state_ |= kStateExisting;
    try {
      CheckFileHeader();
    } catch (const EXError&) {
      return false;
    }
    int64_t tail = 0;
    if (!FindAppendTail(tail)) return false;
    tail_ = tail;
    return true;
  }
  return WalkDirectory();
}

void TXRStream::StartNew() {
  file_header_.Version = kRContainerVersion;
  uint8_t record[kRFileHeaderSize] = {};
  PutU32(record, sig_file_);
  file_header_.Encode(record + kRSignatureSize);
  PutU32(record + 4, Crc32(record + kRSignatureSize, kRFileHeaderBodySize));
  try {
    stream_->SeekTo(base_);
    stream_->WriteBuffer(record, sizeof record);
  } catch (const EStreamError& e) {
    SetFirstError(kErrWrite, 0, e.what(), true);
  }
  tail_ = kRFileHeaderSize;
}

void TXRStream::CheckFileHeader() {
  uint8_t record[kRSignatureSize + kRFileHeaderBodySize];
  if (RelativeSize() < static_cast<int64_t>(sizeof record)) {
    SetFirstError(kErrRead, 0, "file header cut off", true);
  }
  stream_->SeekTo(base_);
  stream_->ReadBuffer(record, sizeof record);
  TXRFileHeader header = TXRFileHeader::Decode(record + kRSignatureSize);
  if (header.Version != kRContainerVersion) {
    SetFirstError(kErrVersionMismatch, static_cast<int32_t>(header.Version), "", true);
  }
  if (GetU32(record) != sig_file_ ||
      GetU32(record + 4) != Crc32(record + kRSignatureSize, kRFileHeaderBodySize)) {
    SetError(kErrChecksumMismatch, 0, "file header", true);
  }
  file_header_ = header;
  if (OnCheckHeader) {
    bool accept = true;
    try {
      OnCheckHeader(*this, accept);
    } catch (...) {
      accept = false;
    }
    if (!accept) SetFirstError(kErrChecksumMismatch, 0, "file header rejected", true);
  }
}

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

// --- writing -----------------------------------------------------------------

void TXRStream::WriteEndRecord(int64_t position) {
  uint8_t record[kREndSize] = {};
  PutU32(record, sig_end_);
  stream_->SeekTo(base_ + position);
  stream_->WriteBuffer(record, sizeof record);
}

void TXRStream::WriteLinkRecord(int64_t position, int64_t next) {
  uint8_t record[kRLinkSize];
  TXRLinkRecord link;
  link.Signature = sig_link_;
  link.Next = next;
  PutI64(record + 8, next);
  link.Crc = Crc32(record + 8, 8);
  link.Encode(record);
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

// --- reading items -----------------------------------------------------------

bool TXRStream::ReadItem(std::string_view group_name, int64_t header_index, int64_t item_index,
                         bool raise, IXProgress* progress, TStream& destination) {
  ClearError();
  return RunOperation(raise, kErrRead, [&] {
    return DoReadItem(group_name, header_index, item_index, nullptr, progress, destination);
  });
}

bool TXRStream::ReadItemWithId(std::string_view group_name, int64_t header_index,
                               int64_t item_index, int32_t expected_id, bool raise,
                               IXProgress* progress, TStream& destination) {
  ClearError();
  return RunOperation(raise, kErrRead, [&] {
    return DoReadItem(group_name, header_index, item_index, &expected_id, progress, destination);
  });
}

bool TXRStream::ReadItemText(std::string_view group_name, int64_t header_index, int64_t item_index,
                             bool raise, IXProgress* progress, std::string& text) {
  ClearError();
  text.clear();
  return RunOperation(raise, kErrRead, [&] {
    TMemoryStream buffer;
    if (!DoReadItem(group_name, header_index, item_index, nullptr, progress, buffer)) {
      return false;
    }
    text.assign(reinterpret_cast<const char*>(buffer.Memory()), buffer.Bytes().size());
    return true;
  });
}

bool TXRStream::DoReadItem(std::string_view group_name, int64_t header_index, int64_t item_index,
                           const int32_t* expected_id, IXProgress* progress, TStream& destination) {
  SelectGroup(group_name);
  TXRGroupObject* group = groups_.Current();
  if (!group) return Fail(kErrRead, "no such group");
  if (header_index < 0 || header_index >= static_cast<int64_t>(group->Headers.size())) {
    return Fail(kErrRead, "header index");
  }
  const TXRHeaderObject& header = *group->Headers[static_cast<size_t>(header_index)];
  if (item_index < 0 || item_index >= static_cast<int64_t>(header.Items.size())) {
    return Fail(kErrRead, "item index");
  }
  if (!CanRead()) return Fail(kErrRead, "container not readable");
  last_read_item_count_ = static_cast<int16_t>(header.ItemCount());
  // A table that failed its CRC cannot locate anything reliably.
  if (!header.Valid()) {
    SetError(kErrChecksumMismatch, 0, "item table");
    return false;
  }
  const TXRResRec& entry = header.Items[static_cast<size_t>(item_index)];
  if (expected_id) {
    if (static_cast<int64_t>(entry.Id) * (entry.Id < 0 ? -1 : 1) !=
        static_cast<int64_t>(*expected_id) * (*expected_id < 0 ? -1 : 1)) {
      return Fail(kErrRead, "item id");
    }
  }
  int64_t position = 0;
  if (!header.ItemPosition(static_cast<size_t>(item_index), position) || entry.Size < 0) {
    return Fail(kErrRead, "item position");
  }
  const int64_t size = RelativeSize();
  if (position > size || entry.Size > size - position) return Fail(kErrRead, "item past the end");
  return ReadBlock(*stream_, destination, entry.Crc, entry.Id < 0, entry.Size, base_ + position,
                   Percent(progress));
}

// --- compaction --------------------------------------------------------------

bool TXRStream::Compact(TStream& destination, IXProgress* progress) {
  ClearError();
  return RunOperation(false, kErrWrite, [&] { return DoCompact(destination, progress); });
}

bool TXRStream::DoCompact(TStream& destination, IXProgress* progress) {
  if (!CanRead()) return Fail(kErrRead, "container not readable");
  if (progress) {
    size_t headers = 0;
    for (const auto& group : groups_) headers += group->Headers.size();
    progress->SetMax(static_cast<int32_t>(std::min<size_t>(headers, INT32_MAX)));
  }
  const int64_t size = RelativeSize();
  auto copy_record = [&](int64_t from, int64_t count) {
    if (from < 0 || count < 0 || from > size || count > size - from) {
      throw EStreamError("record past the end");
    }
    stream_->SeekTo(base_ + from);
    destination.CopyFrom(*stream_, count);
  };
  auto write_link = [&](int64_t next) {
    uint8_t record[kRLinkSize];
    TXRLinkRecord link;
    link.Signature = sig_link_;
    link.Next = next;
    PutI64(record + 8, next);
    link.Crc = Crc32(record + 8, 8);
    link.Encode(record);
    destination.WriteBuffer(record, sizeof record);
  };
  destination.SeekTo(0);
  copy_record(0, kRFileHeaderSize);
  for (const auto& group : groups_) {
    if (!group->Valid() || group->Deleted) continue;
    // A placeholder never had a record of its own; its headers still move.
    if (group->Position() != 0) {
      const int64_t record_size = kRGroupRecordSize + group->DataSize;
      write_link(destination.Position() + kRLinkSize + record_size);
      copy_record(group->Position(), record_size);
    }
    for (const auto& header : group->Headers) {
      if (!header->Valid() || header->Deleted) continue;
      int64_t end = 0;
      if (!header->EndPosition(end)) throw EStreamError("item sizes");
      const int64_t record_size = end - header->Position();
      write_link(destination.Position() + kRLinkSize + record_size);
      copy_record(header->Position(), record_size);
      if (progress) progress->Step();
    }
  }
  uint8_t end_record[kREndSize] = {};
  PutU32(end_record, sig_end_);
  destination.WriteBuffer(end_record, sizeof end_record);
  return true;
}

// --- TXQStream ---------------------------------------------------------------

TXQStream::TXQStream()
    : TXRStream([] { return std::make_unique<TXQGroupObject>(); },
                [] { return std::make_unique<TXQHeaderObject>(); }) {
  InitSignatures();
}

uint32_t TXQStream::SignatureConstant(TXRRecordKind kind) const {
  switch (kind) {
    case TXRRecordKind::kFileHeader:
      return 0x51460000;
    case TXRRecordKind::kLink:
      return 0x514E0000;
    case TXRRecordKind::kGroup:
      return 0x51470000;
    case TXRRecordKind::kHeader:
      return 0x51480000;
    case TXRRecordKind::kEnd:
      return 0x51450000;
  }
  return 0;
}

}  // namespace vantor
