// Test helpers for container streams: a byte-level builder that writes records
// on its own (plain zlib CRC and little-endian packing, not the production
// encoder), so tests can craft damaged or unusual containers and check the
// writer's output against an independent reading of the format.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::container_test {

using Bytes = std::vector<uint8_t>;

inline uint32_t Crc(const uint8_t* data, size_t size) {
  return static_cast<uint32_t>(::crc32(0, data, static_cast<uInt>(size)));
}
inline uint32_t Crc(const Bytes& data) {
  return Crc(data.data(), data.size());
}
inline uint32_t Crc(std::string_view text) {
  return Crc(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

inline void Le(Bytes& out, uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(i < 8 ? static_cast<uint8_t>(value >> (8 * i)) : 0);
}
inline uint32_t ReadLe32(const Bytes& in, size_t at) {
  return in[at] | (in[at + 1] << 8) | (in[at + 2] << 16) |
         (static_cast<uint32_t>(in[at + 3]) << 24);
}
inline Bytes ShortString(std::string_view text) {
  Bytes out(51, 0);
  out[0] = static_cast<uint8_t>(text.size());
  if (!text.empty()) std::memcpy(out.data() + 1, text.data(), text.size());
  return out;
}
inline Bytes ToBytes(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

inline Bytes Deflate(std::string_view text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  Bytes out(size);
  compress2(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()),
            static_cast<uLong>(text.size()), Z_DEFAULT_COMPRESSION);
  out.resize(size);
  return out;
}

struct CraftItem {
  int32_t id = 0;
  Bytes stored;      // bytes as they sit in the file
  uint32_t crc = 0;  // of the uncompressed bytes
};

inline CraftItem RawItem(int32_t id, std::string_view text) {
  return {id, ToBytes(text), Crc(text)};
}
inline CraftItem PackedItem(int32_t id, std::string_view text) {
  return {id, text.empty() ? Bytes{} : Deflate(text), Crc(text)};
}

// Appends records one after another; positions are offsets into `bytes`.
class ContainerCrafter {
 public:
  explicit ContainerCrafter(uint32_t kind = 0, uint32_t version = 1, std::string_view title = {}) {
    Bytes body;
    Le(body, version, 4);
    Le(body, kind, 4);
    Le(body, 0, 16);
    Bytes title_bytes = ShortString(title);
    body.insert(body.end(), title_bytes.begin(), title_bytes.end());
    Put("XXFQ");
    Le(bytes, Crc(body), 4);
    bytes.insert(bytes.end(), body.begin(), body.end());
    bytes.resize(bytes.size() + 24, 0);
  }

  // A link whose next position is filled in by the following payload call.
  size_t Link() {
    size_t at = bytes.size();
    Put("XXNQ");
    Le(bytes, 0, 12);
    pending_link_ = at;
    return at;
  }
  // A link with an explicit next position (0 ends the chain).
  void RawLink(int64_t next, bool good_crc = true) {
    Bytes n;
    Le(n, static_cast<uint64_t>(next), 8);
    Put("XXNQ");
    Le(bytes, good_crc ? Crc(n) : Crc(n) ^ 1, 4);
    bytes.insert(bytes.end(), n.begin(), n.end());
  }
  void Group(uint32_t id, std::string_view name, std::string_view data = {}, bool good_crc = true) {
    Bytes packed = data.empty() ? Bytes{} : Deflate(data);
    Bytes body;
    Le(body, Crc(data), 4);
    Le(body, id, 4);
    Bytes name_bytes = ShortString(name);
    body.insert(body.end(), name_bytes.begin(), name_bytes.end());
    Le(body, 0, 18);
    Le(body, packed.size(), 8);
    Put("XXGQ");
    Le(bytes, good_crc ? Crc(body) : Crc(body) ^ 1, 4);
    bytes.insert(bytes.end(), body.begin(), body.end());
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    CloseLink();
  }
  void Header(uint32_t group_id, uint32_t kind, const std::vector<CraftItem>& items,
              bool good_crc = true, bool good_table = true) {
    Bytes table;
    for (const auto& item : items) {
      Le(table, item.crc, 4);
      Le(table, static_cast<uint32_t>(item.id), 4);
      Le(table, item.stored.size(), 8);
    }
    Bytes body;
    Le(body, good_table ? Crc(table) : Crc(table) ^ 1, 4);
    Le(body, group_id, 4);
    Le(body, kind, 4);
    Le(body, 0, 6);
    Le(body, items.size(), 2);
    Le(body, 0, 8);
    Put("XXHQ");
    Le(bytes, good_crc ? Crc(body) : Crc(body) ^ 1, 4);
    bytes.insert(bytes.end(), body.begin(), body.end());
    bytes.insert(bytes.end(), table.begin(), table.end());
    for (const auto& item : items)
      bytes.insert(bytes.end(), item.stored.begin(), item.stored.end());
    CloseLink();
  }
  void End() {
    Put("XXEQ");
    Le(bytes, 0, 12);
  }

  Bytes bytes;

 private:
  void Put(std::string_view signature) {
    bytes.insert(bytes.end(), signature.begin(), signature.end());
  }
  // Points the pending link at the end of the payload just written.
  void CloseLink() {
    if (pending_link_ == SIZE_MAX) return;
    Bytes n;
    Le(n, bytes.size(), 8);
    Bytes crc;
    Le(crc, Crc(n), 4);
    std::memcpy(bytes.data() + pending_link_ + 4, crc.data(), 4);
    std::memcpy(bytes.data() + pending_link_ + 8, n.data(), 8);
    pending_link_ = SIZE_MAX;
  }
  size_t pending_link_ = SIZE_MAX;
};

}  // namespace vantor::container_test
