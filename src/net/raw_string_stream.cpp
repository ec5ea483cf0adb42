#include "net/raw_string_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vantor {

int64_t TNxRawStringStream::Read(void* buffer, int64_t count) {
  const auto size = static_cast<int64_t>(data_.size());
  if (count <= 0 || position_ >= size) return 0;
  const int64_t n = std::min(count, size - position_);
  std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int64_t TNxRawStringStream::Write(const void* buffer, int64_t count) {
  if (count < 0) return -1;
  const int64_t end = position_ + count;
  if (static_cast<uint64_t>(end) > data_.max_size()) return -1;
  try {
    data_.resize(static_cast<size_t>(end));
  } catch (const std::bad_alloc&) {
    return -1;
  } catch (const std::length_error&) {
    return -1;
  }
  if (count > 0) std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
  position_ = end;
  return count;
}

int64_t TNxRawStringStream::Seek(int64_t offset, SeekOrigin origin) {
  const auto size = static_cast<int64_t>(data_.size());
  int64_t base = 0;
  if (origin == SeekOrigin::kCurrent) base = position_;
  if (origin == SeekOrigin::kEnd) base = size;
  // Offsets come from callers of every kind; keep the sum from overflowing.
  int64_t target;
  if (offset > 0 && base > INT64_MAX - offset) {
    target = size;
  } else {
    target = base + offset;
  }
  position_ = std::clamp<int64_t>(target, 0, size);
  return position_;
}

bool TNxRawStringStream::SetSize(int64_t size) {
  if (size < 0 || static_cast<uint64_t>(size) > data_.max_size()) return false;
  try {
    data_.resize(static_cast<size_t>(size));
  } catch (const std::exception&) {
    return false;
  }
  position_ = std::min(position_, size);
  return true;
}

void TNxRawStringStream::Clear() {
  data_.clear();
  position_ = 0;
}

}  // namespace vantor
