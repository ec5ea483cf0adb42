#include "storage/container_stream.h"

#include <algorithm>
#include <cstdint>

#include "core/error_store.h"
#include "storage/container_helpers.h"
#include "storage/stream.h"

namespace vantor {

using namespace container_detail;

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
    EncodeLinkRecord(next, record);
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

}  // namespace vantor
