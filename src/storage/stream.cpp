#include "storage/stream.h"

#include <algorithm>
#include <memory>

namespace vantor {

int64_t TStream::Size() {
  const int64_t position = Position();
  if (position < 0) return -1;
  const int64_t size = Seek(0, SeekOrigin::kEnd);
  Seek(position, SeekOrigin::kBeginning);
  return size;
}

bool TStream::SetSize(int64_t /*size*/) {
  return false;
}

int64_t TStream::Remaining() {
  const int64_t size = Size();
  const int64_t position = Position();
  if (size < 0 || position < 0 || position >= size) return 0;
  return size - position;
}

void TStream::ReadBuffer(void* buffer, int64_t count) {
  auto* out = static_cast<uint8_t*>(buffer);
  while (count > 0) {
    const int64_t got = Read(out, count);
    if (got <= 0) throw EStreamError("stream read error");
    out += got;
    count -= got;
  }
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  const auto* in = static_cast<const uint8_t*>(buffer);
  while (count > 0) {
    const int64_t put = Write(in, count);
    if (put <= 0) throw EStreamError("stream write error");
    in += put;
    count -= put;
  }
}

void TStream::SeekTo(int64_t position) {
  if (!SetPosition(position)) throw EStreamError("stream seek error");
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  if (count <= 0) return 0;
  const auto chunk = static_cast<size_t>(std::min(count, kCopyChunk));
  auto buffer = std::make_unique_for_overwrite<uint8_t[]>(chunk);
  int64_t left = count;
  while (left > 0) {
    const int64_t n = std::min<int64_t>(left, static_cast<int64_t>(chunk));
    source.ReadBuffer(buffer.get(), n);
    WriteBuffer(buffer.get(), n);
    left -= n;
  }
  return count;
}

}  // namespace vantor
