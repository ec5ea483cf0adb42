#include "screenshot.h"

#include <wincodec.h>

#include <cstdint>
#include <vector>

#include "platform/win32/unique_handle.h"
#include "window_search.h"

namespace vantor::uidriver {
namespace {

using platform::UniqueGdiObject;

// The screen's DC is borrowed, not made, so it goes back with ReleaseDC.
class ScreenDc {
 public:
  ScreenDc() : dc_(::GetDC(nullptr)) {}
  ~ScreenDc() {
    if (dc_ != nullptr) ::ReleaseDC(nullptr, dc_);
  }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

struct MemoryDcTraits {
  using pointer = HDC;
  static pointer invalid() noexcept { return nullptr; }
  static void close(pointer value) noexcept { ::DeleteDC(value); }
};
using UniqueMemoryDc = platform::unique_handle<MemoryDcTraits>;

// A bitmap is only drawn into while selected into a DC; the DC's own object
// goes back before either is deleted.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(::SelectObject(dc, object)) {}
  ~Selection() {
    if (old_ != nullptr && old_ != HGDI_ERROR) ::SelectObject(dc_, old_);
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

template <class Interface>
class ComRef {
 public:
  ComRef() = default;
  ~ComRef() {
    if (pointer_ != nullptr) pointer_->Release();
  }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  Interface* operator->() const { return pointer_; }
  Interface* get() const { return pointer_; }
  Interface** receive() { return &pointer_; }

 private:
  Interface* pointer_ = nullptr;
};

// What the screen shows in `bounds`, as opaque 32-bit pixels; empty on failure.
std::vector<uint32_t> CopyScreen(const RECT& bounds) {
  const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  ScreenDc screen;
  if (screen.get() == nullptr) return {};
  UniqueMemoryDc memory(::CreateCompatibleDC(screen.get()));
  if (!memory) return {};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first, as the PNG wants it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueGdiObject bitmap(
      ::CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || bits == nullptr) return {};
  bool copied = false;
  {
    Selection selected(memory.get(), bitmap.get());
    copied = ::BitBlt(memory.get(), 0, 0, width, height, screen.get(), bounds.left, bounds.top,
                      SRCCOPY) != FALSE;
    ::GdiFlush();
  }
  if (!copied) return {};
  const auto* from = static_cast<const uint32_t*>(bits);
  std::vector<uint32_t> pixels(from,
                               from + static_cast<size_t>(width) * static_cast<size_t>(height));
  // The screen leaves the alpha byte undefined; the PNG would show it as holes.
  for (uint32_t& pixel : pixels) pixel |= 0xFF000000u;
  return pixels;
}

bool WritePng(const std::wstring& path, int width, int height, std::vector<uint32_t>& pixels) {
  ComRef<IWICImagingFactory> factory;
  ComRef<IWICStream> stream;
  ComRef<IWICBitmapEncoder> encoder;
  ComRef<IWICBitmapFrameEncode> frame;
  if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory,
                                reinterpret_cast<void**>(factory.receive()))) ||
      FAILED(factory->CreateStream(stream.receive())) ||
      FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) ||
      FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.receive())) ||
      FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(frame.receive(), nullptr)) ||
      FAILED(frame->Initialize(nullptr)) ||
      FAILED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height))))
    return false;
  // The encoder may answer with another format it would rather take; the
  // pixels here are only ever BGRA, so anything else is a failure.
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  return SUCCEEDED(frame->SetPixelFormat(&format)) && format == GUID_WICPixelFormat32bppBGRA &&
         SUCCEEDED(frame->WritePixels(static_cast<UINT>(height), static_cast<UINT>(width * 4),
                                      static_cast<UINT>(width * height * 4),
                                      reinterpret_cast<BYTE*>(pixels.data()))) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

}  // namespace

bool SaveWindowPng(HWND window, const std::wstring& path) {
  RECT bounds{};
  if (!::GetWindowRect(window, &bounds)) return false;
  const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  if (width <= 0 || height <= 0) return false;
  // The window is drawn by its own process, when it gets to it: a window
  // just shown, or the redraw asked for here, may still be half painted. The
  // screen is copied until it stays the same for a moment (bounded; a
  // blinking caret may keep it changing, and then the last copy is saved).
  ::RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
  std::vector<uint32_t> pixels = CopyScreen(bounds);
  int unchanged = 0;
  WaitFor(3000, [&] {
    std::vector<uint32_t> again = CopyScreen(bounds);
    unchanged = !again.empty() && again == pixels ? unchanged + 1 : 0;
    pixels = std::move(again);
    return unchanged >= 5;
  });
  return !pixels.empty() && WritePng(path, width, height, pixels);
}

}  // namespace vantor::uidriver
