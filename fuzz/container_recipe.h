// Recipe mode for fuzz targets that load a whole file through a filer. Raw
// container bytes keep their CRCs only by luck, so a mutation nearly always
// stops at the first check; a recipe is turned into a valid container by the
// real writer instead, so mutations reach the item tables, the object forms
// and the data inside them. Layout, repeated while bytes remain:
//
//   group byte (index into the target's group names), kind byte, item count
//   byte (taken modulo 8), then per item: the id as a signed byte and a
//   two-byte little-endian length followed by that many bytes.
//
// Negative ids are stored compressed, as the writer does for real files.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "storage/container_stream.h"
#include "storage/memory_stream.h"

namespace vantor::fuzz {

inline void WriteRecipe(const uint8_t* data, size_t size,
                        std::initializer_list<std::string_view> groups,
                        const TXRFileHeader& identity, TMemoryStream& out) {
  TXQStream container;
  container.SetIdentity(identity);
  if (!container.Open(out, rmCreate | rmWrite)) return;
  for (std::string_view group : groups) container.AddGroup(group);
  size_t at = 0;
  auto next = [&]() -> int { return at < size ? data[at++] : -1; };
  while (at + 3 <= size) {
    const std::string_view group = groups.begin()[static_cast<size_t>(next()) % groups.size()];
    const auto kind = static_cast<uint32_t>(next());
    const int count = next() % 8;
    if (!container.BeginHeader(group, kind, false, nullptr, count)) return;
    for (int i = 0; i < count; ++i) {
      const int id = next();
      const int low = next();
      const int high = next();
      if (id < 0 || low < 0 || high < 0) break;
      const size_t take = std::min<size_t>(static_cast<size_t>(low | high << 8), size - at);
      TReadOnlyMemoryStream item(data + at, take);
      at += take;
      container.WriteItem(static_cast<int8_t>(id), item);
    }
    container.EndHeader();
  }
}

}  // namespace vantor::fuzz
