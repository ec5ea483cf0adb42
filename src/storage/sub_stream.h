// A window of a fixed size onto a region of another stream.
//
// Decompressing one stored block through a window guarantees that nothing
// behind the block is read, however much data the compressed bytes claim.
// Positions seen through the window are relative to its offset.
#pragma once

#include <cstdint>
#include <memory>

#include "storage/stream_wrapper.h"

namespace vantor {

class TXCustomSubStream : public TXStreamWrapper {
 public:
  // Reads first move the inner stream up to the window's start when it stands
  // before it, and never go past the window's end.
  int64_t Read(void* buffer, int64_t count) override;
  // Writes stay inside the window as well.
  int64_t Write(const void* buffer, int64_t count) override;
  // From the beginning and from the current position: relative to the window.
  // From the end: relative to the window's end. Targets before the window
  // fail (-1). A position reported while the inner stream stands before the
  // window is 0, where the next read starts.
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size() override { return size_; }
  bool SetSize(int64_t /*size*/) override { return false; }

  int64_t Offset() const { return offset_; }

 protected:
  TXCustomSubStream(TStream& inner, int64_t size, int64_t offset);
  TXCustomSubStream(std::unique_ptr<TStream> inner, int64_t size, int64_t offset);

 private:
  void Fit(int64_t size);
  // Bytes between the inner position and the window's end, after moving the
  // inner stream to the window's start if needed; -1 when the inner stream fails.
  int64_t LeftInWindow();

  int64_t offset_ = 0;
  int64_t size_ = 0;
};

class TXSubStream : public TXCustomSubStream {
 public:
  // A negative size becomes 0; a window reaching past the inner stream's end
  // is cut to it.
  TXSubStream(TStream& inner, int64_t size, int64_t offset)
      : TXCustomSubStream(inner, size, offset) {}
  TXSubStream(std::unique_ptr<TStream> inner, int64_t size, int64_t offset)
      : TXCustomSubStream(std::move(inner), size, offset) {}
};

}  // namespace vantor
