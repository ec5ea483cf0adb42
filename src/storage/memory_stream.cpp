#include "storage/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "storage/file_stream.h"

namespace vantor {
namespace {

// A position after applying offset from origin, or -1 when it would be negative
// or overflow.
int64_t Resolve(int64_t offset, SeekOrigin origin, int64_t position, int64_t size) {
  int64_t base = 0;
  switch (origin) {
    case SeekOrigin::kBeginning:
      base = 0;
      break;
    case SeekOrigin::kCurrent:
      base = position;
      break;
    case SeekOrigin::kEnd:
      base = size;
      break;
  }
  if (offset > 0 && base > std::numeric_limits<int64_t>::max() - offset) return -1;
  const int64_t target = base + offset;
  return target < 0 ? -1 : target;
}

// Bytes readable from position in a buffer of size, cut to count.
int64_t Readable(int64_t position, int64_t size, int64_t count) {
  if (count <= 0 || position >= size) return 0;
  return std::min(count, size - position);
}

}  // namespace

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  const int64_t n = Readable(position_, Size(), count);
  if (n > 0) {
    std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(n));
    position_ += n;
  }
  return n;
}

void TMemoryStream::Reserve(size_t needed) {
  // Doubling keeps many small writes linear in total; when the doubled block
  // cannot be had (a 32-bit address space fills early), settle for what is needed.
  const size_t doubled = bytes_.capacity() > bytes_.max_size() / 2 ? needed : bytes_.capacity() * 2;
  if (doubled > needed) {
    try {
      bytes_.reserve(doubled);
      return;
    } catch (const std::exception&) {
    }
  }
  bytes_.reserve(needed);
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  if (position_ > std::numeric_limits<int64_t>::max() - count) return -1;
  const int64_t end = position_ + count;
  if (static_cast<uint64_t>(end) > std::numeric_limits<size_t>::max()) return -1;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  if (end > Size()) {
    try {
      if (static_cast<size_t>(end) > bytes_.capacity()) Reserve(static_cast<size_t>(end));
      if (position_ == Size()) {
        // Appending, the common case: copy once instead of zero-filling first.
        bytes_.insert(bytes_.end(), bytes, bytes + count);
        position_ = end;
        return count;
      }
      bytes_.resize(static_cast<size_t>(end));
    } catch (const std::exception&) {
      return -1;
    }
  }
  std::memcpy(bytes_.data() + position_, bytes, static_cast<size_t>(count));
  position_ = end;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, SeekOrigin origin) {
  const int64_t target = Resolve(offset, origin, position_, Size());
  if (target >= 0) position_ = target;
  return target;
}

bool TMemoryStream::SetSize(int64_t size) {
  if (size < 0 || static_cast<uint64_t>(size) > std::numeric_limits<size_t>::max()) return false;
  try {
    bytes_.resize(static_cast<size_t>(size));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

void TMemoryStream::Clear() {
  bytes_.clear();
  bytes_.shrink_to_fit();
  position_ = 0;
}

std::vector<uint8_t> TMemoryStream::TakeBytes() {
  std::vector<uint8_t> bytes = std::move(bytes_);
  bytes_.clear();
  position_ = 0;
  return bytes;
}

void TMemoryStream::Assign(std::vector<uint8_t> bytes) {
  bytes_ = std::move(bytes);
  position_ = 0;
}

void TMemoryStream::Assign(std::span<const uint8_t> bytes) {
  bytes_.assign(bytes.begin(), bytes.end());
  position_ = 0;
}

bool TMemoryStream::LoadFromStream(TStream& source) {
  Clear();
  try {
    const int64_t size = source.Size();
    if (size < 0 || !source.SetPosition(0)) return false;
    if (static_cast<uint64_t>(size) > std::numeric_limits<size_t>::max()) return false;
    bytes_.resize(static_cast<size_t>(size));
    source.ReadBuffer(bytes_.data(), size);
  } catch (const std::exception&) {
    Clear();
    return false;
  }
  return true;
}

bool TMemoryStream::SaveToStream(TStream& destination) const {
  try {
    destination.WriteBuffer(bytes_.data(), static_cast<int64_t>(bytes_.size()));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool TMemoryStream::LoadFromFile(const std::string& file_name) {
  TFileStream file;
  if (!file.Open(file_name, FileOpen::kRead, FileShare::kDenyWrite)) {
    Clear();
    return false;
  }
  return LoadFromStream(file);
}

bool TMemoryStream::SaveToFile(const std::string& file_name) const {
  TFileStream file;
  return file.Open(file_name, FileOpen::kCreate, FileShare::kExclusive) && SaveToStream(file);
}

int64_t TReadOnlyMemoryStream::Read(void* buffer, int64_t count) {
  const int64_t n = Readable(position_, size_, count);
  if (n > 0) {
    std::memcpy(buffer, data_ + position_, static_cast<size_t>(n));
    position_ += n;
  }
  return n;
}

int64_t TReadOnlyMemoryStream::Write(const void* /*buffer*/, int64_t /*count*/) {
  return -1;
}

int64_t TReadOnlyMemoryStream::Seek(int64_t offset, SeekOrigin origin) {
  const int64_t target = Resolve(offset, origin, position_, size_);
  if (target >= 0) position_ = target;
  return target;
}

}  // namespace vantor
