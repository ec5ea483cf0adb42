// Minimal picture files built in code: just the headers the size reader
// looks at, valid as far as they go.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "storage/crc32.h"

namespace vantor::testing {

inline void PutBE32(std::vector<uint8_t>& b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}
inline void PutLE16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutLE32(std::vector<uint8_t>& b, uint32_t v) {
  PutLE16(b, v & 0xFFFF);
  PutLE16(b, v >> 16);
}

inline std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height) {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutBE32(b, 13);
  const size_t type = b.size();
  b.insert(b.end(), {'I', 'H', 'D', 'R'});
  PutBE32(b, width);
  PutBE32(b, height);
  b.insert(b.end(), {8, 6, 0, 0, 0});
  PutBE32(b, Crc32Buffer(b.data() + type, 17));
  PutBE32(b, 0);
  b.insert(b.end(), {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
  return b;
}

// An icon directory with one entry per (width, height); 0 stands for 256.
inline std::vector<uint8_t> IcoFile(std::initializer_list<std::pair<int, int>> sizes) {
  std::vector<uint8_t> b;
  PutLE16(b, 0);
  PutLE16(b, 1);
  PutLE16(b, static_cast<uint32_t>(sizes.size()));
  const uint32_t image_bytes = 40;
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(sizes.size());
  for (const auto& [w, h] : sizes) {
    b.push_back(static_cast<uint8_t>(w));
    b.push_back(static_cast<uint8_t>(h));
    b.insert(b.end(), {0, 0});
    PutLE16(b, 1);
    PutLE16(b, 32);
    PutLE32(b, image_bytes);
    PutLE32(b, offset);
    offset += image_bytes;
  }
  b.resize(offset, 0);
  return b;
}

inline std::vector<uint8_t> JpegHeader(uint32_t width, uint32_t height, uint8_t sof = 0xC0) {
  std::vector<uint8_t> b = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F',
                            0,    1,    1,    0,    0, 1,  0,   1,   0,   0};
  b.insert(b.end(), {0xFF, 0xFF, 0xDB, 0, 4, 0, 0});  // a fill byte, then a short table
  b.insert(b.end(), {0xFF, sof, 0, 11, 8});
  b.push_back(static_cast<uint8_t>(height >> 8));
  b.push_back(static_cast<uint8_t>(height));
  b.push_back(static_cast<uint8_t>(width >> 8));
  b.push_back(static_cast<uint8_t>(width));
  b.insert(b.end(), {1, 1, 0x11, 0, 0xFF, 0xD9});
  return b;
}

inline std::vector<uint8_t> BmpHeader(int32_t width, int32_t height) {
  std::vector<uint8_t> b = {'B', 'M'};
  PutLE32(b, 54);
  PutLE32(b, 0);
  PutLE32(b, 54);
  PutLE32(b, 40);
  PutLE32(b, static_cast<uint32_t>(width));
  PutLE32(b, static_cast<uint32_t>(height));
  PutLE16(b, 1);
  PutLE16(b, 24);
  b.resize(54, 0);
  return b;
}

}  // namespace vantor::testing
