// Memory in the process that owns a window: common-control messages that carry
// a structure read and write it in their own process, so the structure (and
// any buffer it points at) has to be placed there.
#pragma once

#include <windows.h>

#include <cstddef>

#include "platform/win32/unique_handle.h"

namespace vantor::uidriver {

class RemoteBlock {
 public:
  RemoteBlock(HWND window, size_t size);
  ~RemoteBlock();
  RemoteBlock(const RemoteBlock&) = delete;
  RemoteBlock& operator=(const RemoteBlock&) = delete;

  bool Valid() const { return at_ != nullptr; }
  // An address in the other process: only to hand over in a message.
  char* At(size_t offset = 0) const { return static_cast<char*>(at_) + offset; }
  bool Write(size_t offset, const void* data, size_t size) const;
  bool Read(size_t offset, void* data, size_t size) const;

 private:
  platform::UniqueKernelHandle process_;
  void* at_ = nullptr;
};

}  // namespace vantor::uidriver
