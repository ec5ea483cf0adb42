// A stream that forwards to an inner stream, owning it or not.
#pragma once

#include <memory>

#include "storage/stream.h"

namespace vantor {

class TXStreamWrapper : public TStream {
 public:
  // Borrows inner: the caller keeps it alive longer than the wrapper.
  explicit TXStreamWrapper(TStream& inner) : inner_(&inner) {}
  // Owns inner: freed with the wrapper.
  explicit TXStreamWrapper(std::unique_ptr<TStream> inner)
      : inner_(inner.get()), owned_(std::move(inner)) {}

  // A failing inner read or write (-1) is reported as 0 bytes moved.
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size() override { return inner_->Size(); }
  bool SetSize(int64_t size) override { return inner_->SetSize(size); }

  TStream& Inner() const { return *inner_; }
  bool OwnsInner() const { return owned_ != nullptr; }

 private:
  TStream* inner_;
  std::unique_ptr<TStream> owned_;
};

}  // namespace vantor
