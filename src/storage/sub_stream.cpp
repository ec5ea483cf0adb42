#include "storage/sub_stream.h"

#include <algorithm>
#include <limits>

namespace vantor {

TXCustomSubStream::TXCustomSubStream(TStream& inner, int64_t size, int64_t offset)
    : TXStreamWrapper(inner), offset_(offset) {
  Fit(size);
}

TXCustomSubStream::TXCustomSubStream(std::unique_ptr<TStream> inner, int64_t size, int64_t offset)
    : TXStreamWrapper(std::move(inner)), offset_(offset) {
  Fit(size);
}

void TXCustomSubStream::Fit(int64_t size) {
  if (offset_ < 0) {
    // No stream has bytes before position 0: an empty window at the start.
    offset_ = 0;
    size = 0;
  }
  size = std::max<int64_t>(size, 0);
  const int64_t inner_size = Inner().Size();
  if (inner_size < 0) {
    size = 0;
  } else if (offset_ > inner_size) {
    size = 0;
  } else if (size > inner_size - offset_) {
    size = inner_size - offset_;
  }
  size_ = size;
}

int64_t TXCustomSubStream::LeftInWindow() {
  int64_t position = Inner().Position();
  if (position < 0) return -1;
  if (position < offset_) {
    if (!Inner().SetPosition(offset_)) return -1;
    position = offset_;
  }
  const int64_t end = offset_ + size_;
  return position >= end ? 0 : end - position;
}

int64_t TXCustomSubStream::Read(void* buffer, int64_t count) {
  const int64_t left = LeftInWindow();
  if (left < 0) return 0;
  count = std::min(count, left);
  if (count <= 0) return 0;
  return TXStreamWrapper::Read(buffer, count);
}

int64_t TXCustomSubStream::Write(const void* buffer, int64_t count) {
  const int64_t left = LeftInWindow();
  if (left < 0) return 0;
  count = std::min(count, left);
  if (count <= 0) return 0;
  return TXStreamWrapper::Write(buffer, count);
}

int64_t TXCustomSubStream::Seek(int64_t offset, SeekOrigin origin) {
  int64_t base = 0;
  switch (origin) {
    case SeekOrigin::kBeginning:
      base = 0;
      break;
    case SeekOrigin::kCurrent: {
      const int64_t inner = Inner().Position();
      if (inner < 0) return -1;
      base = std::max<int64_t>(inner - offset_, 0);
      break;
    }
    case SeekOrigin::kEnd:
      base = size_;
      break;
  }
  if (offset > 0 && base > std::numeric_limits<int64_t>::max() - offset_ - offset) return -1;
  const int64_t target = base + offset;
  if (target < 0) return -1;
  const int64_t reached = Inner().Seek(offset_ + target, SeekOrigin::kBeginning);
  return reached < 0 ? -1 : reached - offset_;
}

}  // namespace vantor
