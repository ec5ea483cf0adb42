// One RAII owner for every kind of Win32 handle. A traits type names the handle
// type, its invalid value and how it is closed:
//
//   struct KernelHandleTraits {
//     using pointer = HANDLE;
//     static pointer invalid() noexcept { return nullptr; }
//     static void close(pointer value) noexcept { ::CloseHandle(value); }
//   };
//   unique_handle<KernelHandleTraits> event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
//   if (!event) return false;
//
// Named after std::unique_ptr, whose interface it follows.
#pragma once

#include <windows.h>

#include <utility>

namespace vantor::platform {

template <class Traits>
class unique_handle {
 public:
  using pointer = typename Traits::pointer;

  unique_handle() noexcept : value_(Traits::invalid()) {}
  explicit unique_handle(pointer value) noexcept : value_(value) {}
  unique_handle(unique_handle&& other) noexcept : value_(other.release()) {}
  unique_handle& operator=(unique_handle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  unique_handle(const unique_handle&) = delete;
  unique_handle& operator=(const unique_handle&) = delete;
  ~unique_handle() { reset(); }

  pointer get() const noexcept { return value_; }
  explicit operator bool() const noexcept { return value_ != Traits::invalid(); }

  pointer release() noexcept { return std::exchange(value_, Traits::invalid()); }
  void reset(pointer value = Traits::invalid()) noexcept {
    pointer old = std::exchange(value_, value);
    if (old != Traits::invalid()) Traits::close(old);
  }
  // For APIs that hand a new handle back through an out parameter. Closes the
  // current one first.
  pointer* receive() noexcept {
    reset();
    return &value_;
  }

 private:
  pointer value_;
};

// Kernel objects whose failure value is NULL: events, threads, processes, mutexes.
struct KernelHandleTraits {
  using pointer = HANDLE;
  static pointer invalid() noexcept { return nullptr; }
  static void close(pointer value) noexcept { ::CloseHandle(value); }
};

// CreateFileW and friends fail with INVALID_HANDLE_VALUE.
struct FileHandleTraits {
  using pointer = HANDLE;
  static pointer invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static void close(pointer value) noexcept { ::CloseHandle(value); }
};

struct FindHandleTraits {
  using pointer = HANDLE;
  static pointer invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static void close(pointer value) noexcept { ::FindClose(value); }
};

struct RegKeyTraits {
  using pointer = HKEY;
  static pointer invalid() noexcept { return nullptr; }
  static void close(pointer value) noexcept { ::RegCloseKey(value); }
};

struct ModuleTraits {
  using pointer = HMODULE;
  static pointer invalid() noexcept { return nullptr; }
  static void close(pointer value) noexcept { ::FreeLibrary(value); }
};

// Only valid on the thread that created the window.
struct WindowTraits {
  using pointer = HWND;
  static pointer invalid() noexcept { return nullptr; }
  static void close(pointer value) noexcept { ::DestroyWindow(value); }
};

struct GdiObjectTraits {
  using pointer = HGDIOBJ;
  static pointer invalid() noexcept { return nullptr; }
  static void close(pointer value) noexcept { ::DeleteObject(value); }
};

using UniqueKernelHandle = unique_handle<KernelHandleTraits>;
using UniqueFileHandle = unique_handle<FileHandleTraits>;
using UniqueFindHandle = unique_handle<FindHandleTraits>;
using UniqueRegKey = unique_handle<RegKeyTraits>;
using UniqueModule = unique_handle<ModuleTraits>;
using UniqueWindow = unique_handle<WindowTraits>;
using UniqueGdiObject = unique_handle<GdiObjectTraits>;

}  // namespace vantor::platform
