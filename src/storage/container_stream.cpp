#include "storage/container_stream.h"

#include <algorithm>
#include <limits>

#include "core/error_store.h"
#include "storage/block.h"
#include "storage/container_helpers.h"
#include "storage/file_stream.h"
#include "storage/memory_stream.h"
#include "storage/stream.h"

namespace vantor {

using namespace container_detail;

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
