// Pictures through the imaging component: PNG and JPEG go to their own
// decoder at once, other formats to the component's search, and bytes that
// only start like a known format are refused rather than drawn.
#ifdef _WIN32
#include <windows.h>

#include <objbase.h>
#include <wincodec.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ui/win32/picture.h"

namespace vantor::ui {
namespace {

constexpr int kSide = 8;

// The test picture: four quarters, red, green, blue and white, so a decoder
// that mixes up rows, columns or channels shows it.
COLORREF QuarterColor(int x, int y) {
  const bool right = x >= kSide / 2;
  const bool bottom = y >= kSide / 2;
  if (!bottom) return right ? RGB(0, 255, 0) : RGB(255, 0, 0);
  return right ? RGB(255, 255, 255) : RGB(0, 0, 255);
}

// The test picture encoded by the imaging component's own encoder.
std::vector<uint8_t> Encode(const GUID& container) {
  std::vector<uint8_t> out;
  IWICImagingFactory* factory = nullptr;
  if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))))
    return out;
  IStream* stream = nullptr;
  IWICBitmapEncoder* encoder = nullptr;
  IWICBitmapFrameEncode* frame = nullptr;
  IPropertyBag2* options = nullptr;
  bool ok = SUCCEEDED(::CreateStreamOnHGlobal(nullptr, TRUE, &stream)) &&
            SUCCEEDED(factory->CreateEncoder(container, nullptr, &encoder)) &&
            SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
            SUCCEEDED(encoder->CreateNewFrame(&frame, &options)) &&
            SUCCEEDED(frame->Initialize(options)) && SUCCEEDED(frame->SetSize(kSide, kSide));
  if (ok) {
    std::vector<uint8_t> pixels(kSide * kSide * 3);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const COLORREF color = QuarterColor(x, y);
        uint8_t* pixel = &pixels[static_cast<size_t>((y * kSide + x) * 3)];
        pixel[0] = GetBValue(color);
        pixel[1] = GetGValue(color);
        pixel[2] = GetRValue(color);
      }
    }
    // A GIF encoder takes only indexed pixels: the colours go through a
    // palette made from the picture.
    IWICBitmap* bitmap = nullptr;
    IWICPalette* palette = nullptr;
    ok = SUCCEEDED(factory->CreateBitmapFromMemory(kSide, kSide, GUID_WICPixelFormat24bppBGR,
                                                   kSide * 3, static_cast<UINT>(pixels.size()),
                                                   pixels.data(), &bitmap));
    if (ok && container == GUID_ContainerFormatGif) {
      ok = SUCCEEDED(factory->CreatePalette(&palette)) &&
           SUCCEEDED(palette->InitializeFromBitmap(bitmap, 4, FALSE)) &&
           SUCCEEDED(frame->SetPalette(palette));
    }
    ok = ok && SUCCEEDED(frame->WriteSource(bitmap, nullptr)) && SUCCEEDED(frame->Commit()) &&
         SUCCEEDED(encoder->Commit());
    if (palette != nullptr) palette->Release();
    if (bitmap != nullptr) bitmap->Release();
  }
  if (ok) {
    HGLOBAL memory = nullptr;
    STATSTG stat{};
    if (SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME)) &&
        SUCCEEDED(::GetHGlobalFromStream(stream, &memory))) {
      const auto* bytes = static_cast<const uint8_t*>(::GlobalLock(memory));
      if (bytes != nullptr) {
        out.assign(bytes, bytes + stat.cbSize.QuadPart);
        ::GlobalUnlock(memory);
      }
    }
  }
  for (IUnknown* object :
       std::initializer_list<IUnknown*>{options, frame, encoder, stream, factory})
    if (object != nullptr) object->Release();
  return out;
}

// The colour the picture draws at (x, y) over black.
COLORREF DrawnColor(const TXPicture& picture, int x, int y) {
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP target = ::CreateCompatibleBitmap(screen, picture.Width(), picture.Height());
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ old = ::SelectObject(dc, target);
  RECT all{0, 0, picture.Width(), picture.Height()};
  ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  picture.Draw(dc, 0, 0);
  const COLORREF color = ::GetPixel(dc, x, y);
  ::SelectObject(dc, old);
  ::DeleteObject(target);
  ::DeleteDC(dc);
  return color;
}

bool Near(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override { com_ = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)); }
  void TearDown() override {
    if (com_) ::CoUninitialize();
  }
  bool com_ = false;
};

TEST_F(PictureTest, DecodesEachFormatWithItsColoursInPlace) {
  struct Case {
    const char* name;
    GUID container;
    int tolerance;  // JPEG is lossy
  };
  const Case cases[] = {
      {"png", GUID_ContainerFormatPng, 0},
      {"jpeg", GUID_ContainerFormatJpeg, 40},
      // No decoder of its own: the search finds it. Its palette is made from
      // the picture and may round the colours.
      {"gif", GUID_ContainerFormatGif, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> bytes = Encode(c.container);
    ASSERT_FALSE(bytes.empty());
    TXPicture picture;
    ASSERT_TRUE(picture.Load(bytes, kSide, kSide));
    EXPECT_EQ(picture.Width(), kSide);
    EXPECT_EQ(picture.Height(), kSide);
    for (const POINT at :
         {POINT{1, 1}, POINT{kSide - 2, 1}, POINT{1, kSide - 2}, POINT{kSide - 2, kSide - 2}}) {
      const COLORREF want = QuarterColor(at.x, at.y);
      const COLORREF got = DrawnColor(picture, at.x, at.y);
      EXPECT_TRUE(Near(got, want, c.tolerance))
          << "at " << at.x << "," << at.y << ": got " << std::hex << got << ", want " << want;
    }
    // Resampled to the size it is shown at.
    ASSERT_TRUE(picture.Load(bytes, kSide * 2, kSide * 3));
    EXPECT_EQ(picture.Width(), kSide * 2);
    EXPECT_EQ(picture.Height(), kSide * 3);
  }
}

TEST_F(PictureTest, RefusesBytesThatOnlyStartLikeAKnownFormat) {
  const std::vector<uint8_t> png = Encode(GUID_ContainerFormatPng);
  const std::vector<uint8_t> jpeg = Encode(GUID_ContainerFormatJpeg);
  ASSERT_GT(png.size(), 40u);
  ASSERT_GT(jpeg.size(), 40u);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
      {"png cut in its header", std::vector<uint8_t>(png.begin(), png.begin() + 20)},
      {"jpeg signature, then noise", {0xFF, 0xD8, 0xFF, 0x00, 0x01, 0x02, 0x03, 0x04}},
      {"no known signature", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TXPicture picture;
    EXPECT_FALSE(picture.Load(c.bytes, kSide, kSide));
    EXPECT_TRUE(picture.Empty());
  }
  // A refused load leaves no earlier picture behind either.
  TXPicture picture;
  ASSERT_TRUE(picture.Load(png, kSide, kSide));
  EXPECT_FALSE(picture.Load(cases[1].bytes, kSide, kSide));
  EXPECT_TRUE(picture.Empty());
}

}  // namespace
}  // namespace vantor::ui
#endif
