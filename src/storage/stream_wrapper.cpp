#include "storage/stream_wrapper.h"

#include <algorithm>

namespace vantor {

int64_t TXStreamWrapper::Read(void* buffer, int64_t count) {
  return std::max<int64_t>(inner_->Read(buffer, count), 0);
}

int64_t TXStreamWrapper::Write(const void* buffer, int64_t count) {
  return std::max<int64_t>(inner_->Write(buffer, count), 0);
}

int64_t TXStreamWrapper::Seek(int64_t offset, SeekOrigin origin) {
  return inner_->Seek(offset, origin);
}

}  // namespace vantor
