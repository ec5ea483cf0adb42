#include "ui/win32/picture.h"

#include <wincodec.h>

#include <cstring>

namespace vantor::ui {
namespace {

template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (p_ != nullptr) p_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  T** Out() { return &p_; }
  T* operator->() const { return p_; }
  T* Get() const { return p_; }

 private:
  T* p_ = nullptr;
};

// The best filter this WIC offers: high-quality cubic appeared with Windows 10,
// Fant (a box filter that averages on reduction) is everywhere.
HRESULT Scale(IWICImagingFactory* factory, IWICBitmapSource* source, UINT width, UINT height,
              IWICBitmapScaler** out) {
  HRESULT result = factory->CreateBitmapScaler(out);
  if (FAILED(result)) return result;
  for (WICBitmapInterpolationMode mode :
       {static_cast<WICBitmapInterpolationMode>(4) /* HighQualityCubic */,
        WICBitmapInterpolationModeFant, WICBitmapInterpolationModeLinear}) {
    result = (*out)->Initialize(source, width, height, mode);
    if (SUCCEEDED(result)) return result;
  }
  return result;
}

// The decoder of the bytes' own format, made directly when they are PNG or
// JPEG: asking the factory to find one reads every installed decoder's
// registration and tries each on the bytes, the slowest part of showing the
// window's first picture. Anything else, or a decoder that refuses the bytes,
// goes to the factory's own search.
HRESULT MakeDecoder(IWICImagingFactory* factory, IWICStream* stream, std::span<const uint8_t> bytes,
                    IWICBitmapDecoder** out) {
  static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr uint8_t kJpeg[] = {0xFF, 0xD8, 0xFF};
  const CLSID* known = nullptr;
  if (bytes.size() >= sizeof(kPng) && std::memcmp(bytes.data(), kPng, sizeof(kPng)) == 0)
    known = &CLSID_WICPngDecoder;
  else if (bytes.size() >= sizeof(kJpeg) && std::memcmp(bytes.data(), kJpeg, sizeof(kJpeg)) == 0)
    known = &CLSID_WICJpegDecoder;
  if (known != nullptr &&
      SUCCEEDED(::CoCreateInstance(*known, nullptr, CLSCTX_INPROC_SERVER, IID_IWICBitmapDecoder,
                                   reinterpret_cast<void**>(out)))) {
    if (SUCCEEDED((*out)->Initialize(stream, WICDecodeMetadataCacheOnDemand))) return S_OK;
    (*out)->Release();
    *out = nullptr;
    LARGE_INTEGER start{};
    if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) return E_FAIL;
  }
  return factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, out);
}

}  // namespace

void TXPicture::Reset() {
  if (bitmap_ != nullptr) ::DeleteObject(bitmap_);
  bitmap_ = nullptr;
  width_ = height_ = 0;
}

bool TXPicture::Load(std::span<const uint8_t> bytes, int width, int height) {
  Reset();
  if (bytes.empty() || width <= 0 || height <= 0 || bytes.size() > 0x7FFFFFFF) return false;
  ComPtr<IWICImagingFactory> factory;
  if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Out()))))
    return false;
  ComPtr<IWICStream> stream;
  if (FAILED(factory->CreateStream(stream.Out())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                          static_cast<DWORD>(bytes.size()))))
    return false;
  ComPtr<IWICBitmapDecoder> decoder;
  if (FAILED(MakeDecoder(factory.Get(), stream.Get(), bytes, decoder.Out()))) return false;
  ComPtr<IWICBitmapFrameDecode> frame;
  if (FAILED(decoder->GetFrame(0, frame.Out()))) return false;
  // Premultiplied first: filtering straight alpha bleeds the colour of
  // transparent pixels into the edges.
  ComPtr<IWICFormatConverter> converter;
  if (FAILED(factory->CreateFormatConverter(converter.Out())) ||
      FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA,
                                   WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom)))
    return false;
  ComPtr<IWICBitmapScaler> scaler;
  if (FAILED(Scale(factory.Get(), converter.Get(), static_cast<UINT>(width),
                   static_cast<UINT>(height), scaler.Out())))
    return false;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down, as WIC writes rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) {
    if (bitmap != nullptr) ::DeleteObject(bitmap);
    return false;
  }
  const UINT stride = static_cast<UINT>(width) * 4;
  if (FAILED(scaler->CopyPixels(nullptr, stride, stride * static_cast<UINT>(height),
                                static_cast<BYTE*>(bits)))) {
    ::DeleteObject(bitmap);
    return false;
  }
  bitmap_ = bitmap;
  width_ = width;
  height_ = height;
  return true;
}

void TXPicture::Draw(HDC dc, int x, int y) const {
  if (bitmap_ == nullptr) return;
  HDC source = ::CreateCompatibleDC(dc);
  if (source == nullptr) return;
  HGDIOBJ old = ::SelectObject(source, bitmap_);
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ::GdiAlphaBlend(dc, x, y, width_, height_, source, 0, 0, width_, height_, blend);
  ::SelectObject(source, old);
  ::DeleteDC(source);
}

}  // namespace vantor::ui
