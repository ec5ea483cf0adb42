// Opens arbitrary bytes as a container and reads every item of every header,
// then compacts what was found and appends to a copy: none of it may crash,
// read out of bounds or allocate without bound.
//
// Mutated records rarely keep a matching CRC, which would hide everything
// behind the first check; when the first input byte is odd, the rest of the
// input first gets its record CRCs recomputed along the link chain, so the
// fuzzer also reaches tables, sizes and item data.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/error_store.h"
#include "storage/container_records.h"
#include "storage/container_stream.h"
#include "storage/memory_stream.h"

using namespace vantor;

namespace {

void SetCrc(std::vector<uint8_t>& bytes, size_t crc_at, size_t from, size_t count) {
  if (from > bytes.size() || count > bytes.size() - from || crc_at + 4 > bytes.size()) return;
  PutU32(bytes.data() + crc_at,
         static_cast<uint32_t>(::crc32(0, bytes.data() + from, static_cast<uInt>(count))));
}

void FixCrcs(std::vector<uint8_t>& bytes) {
  SetCrc(bytes, 4, 8, 75);
  size_t position = 107;
  for (int steps = 0; steps < 1000 && position + 16 <= bytes.size(); ++steps) {
    SetCrc(bytes, position + 4, position + 8, 8);
    const int64_t next = GetI64(bytes.data() + position + 8);
    const size_t payload = position + 16;
    if (payload + 8 <= bytes.size()) {
      const uint8_t kind = bytes[payload + 2];
      if (kind == 'G') SetCrc(bytes, payload + 4, payload + 8, 85);
      if (kind == 'H' && payload + 36 <= bytes.size()) {
        const size_t count = GetU16(bytes.data() + payload + 8 + 18);
        SetCrc(bytes, payload + 8, payload + 36, 16 * count);
        SetCrc(bytes, payload + 4, payload + 8, 28);
      }
    }
    if (next <= static_cast<int64_t>(position) || next > static_cast<int64_t>(bytes.size())) break;
    position = static_cast<size_t>(next);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<uint8_t> bytes(data + 1, data + size);
  if (data[0] & 1) FixCrcs(bytes);

  TReadOnlyMemoryStream input(bytes.data(), bytes.size());
  TXQStream container;
  if (container.Open(input, rmRead)) {
    for (const auto& group : container.Groups()) {
      const std::string name = group->NameText();
      for (size_t h = 0; h < group->Headers.size(); ++h) {
        for (int64_t i = 0; i < group->Headers[h]->ItemCount(); ++i) {
          TMemoryStream out;
          container.ReadItem(name, static_cast<int64_t>(h), i, false, nullptr, out);
          std::string text;
          container.ReadItemText(name, static_cast<int64_t>(h), i, false, nullptr, text);
        }
      }
    }
    TMemoryStream compacted;
    if (container.Compact(compacted)) {
      TXQStream again;
      again.Open(compacted, rmRead);
    }
  }
  // Appending to a copy: finds the tail of whatever chain is there.
  TMemoryStream copy(bytes);
  TXQStream appender;
  if (appender.OpenAppend(copy, rmRead | rmWrite) && appender.AddGroup("fuzz", "data")) {
    TXQStream reread;
    reread.Open(copy, rmRead);
  }
  ClearError();
  return 0;
}
