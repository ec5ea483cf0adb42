#include "remote_memory.h"

namespace vantor::uidriver {

RemoteBlock::RemoteBlock(HWND window, size_t size) {
  DWORD process_id = 0;
  ::GetWindowThreadProcessId(window, &process_id);
  process_.reset(
      ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE | PROCESS_VM_READ, FALSE, process_id));
  if (process_) at_ = ::VirtualAllocEx(process_.get(), nullptr, size, MEM_COMMIT, PAGE_READWRITE);
}

RemoteBlock::~RemoteBlock() {
  // The process handle is still open here: members go after the body.
  if (at_ != nullptr) ::VirtualFreeEx(process_.get(), at_, 0, MEM_RELEASE);
}

bool RemoteBlock::Write(size_t offset, const void* data, size_t size) const {
  return ::WriteProcessMemory(process_.get(), At(offset), data, size, nullptr) != FALSE;
}

bool RemoteBlock::Read(size_t offset, void* data, size_t size) const {
  return ::ReadProcessMemory(process_.get(), At(offset), data, size, nullptr) != FALSE;
}

}  // namespace vantor::uidriver
