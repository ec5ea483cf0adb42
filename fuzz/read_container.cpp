// Opens arbitrary bytes as a container and reads every item of every header,
// then compacts what was found and appends to a copy. Compaction keeps what it
// promises: when the group names are distinct, the compacted copy opens
// complete and every kept header's items read back exactly as they read from
// the original (same bytes, or the same failure). Reads run under a small
// inflate budget (fuzz_budget.h).
//
// Mutated records rarely keep a matching CRC, which would hide everything
// behind the first check; when the first input byte is odd, the rest of the
// input first gets its record CRCs recomputed along the link chain, so the
// fuzzer also reaches tables, sizes and item data.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/error_store.h"
#include "fuzz_budget.h"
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

// What each kept header reads as: its group's name and, per item, the bytes or
// a marker for a failed read. A header is kept when it and its group are valid
// and not deleted (what Compact copies); `all` takes every header.
using Reads = std::vector<std::pair<std::string, std::vector<std::string>>>;

Reads ReadAll(TXQStream& container, bool all) {
  Reads reads;
  for (const auto& group : container.Groups()) {
    if (!all && (!group->Valid() || group->Deleted)) continue;
    const std::string name = group->NameText();
    for (size_t h = 0; h < group->Headers.size(); ++h) {
      const TXRHeaderObject& header = *group->Headers[h];
      if (!all && (!header.Valid() || header.Deleted)) continue;
      std::vector<std::string> items;
      for (int64_t i = 0; i < header.ItemCount(); ++i) {
        std::string text;
        if (!container.ReadItemText(name, static_cast<int64_t>(h), i, false, nullptr, text)) {
          text = std::string(1, '\x01') + "failed";
        }
        items.push_back(std::move(text));
      }
      reads.emplace_back(name, std::move(items));
    }
  }
  return reads;
}

bool DistinctNames(const TXQStream& container) {
  std::set<std::string> names;
  for (const auto& group : container.Groups()) {
    if (!names.insert(group->NameText()).second) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<uint8_t> bytes(data + 1, data + size);
  if (data[0] & 1) FixCrcs(bytes);

  TReadOnlyMemoryStream input(bytes.data(), bytes.size());
  TXQStream container;
  if (fuzz::WithBudget([&] { return container.Open(input, rmRead); })) {
    for (const auto& group : container.Groups()) {
      const std::string name = group->NameText();
      for (size_t h = 0; h < group->Headers.size(); ++h) {
        for (int64_t i = 0; i < group->Headers[h]->ItemCount(); ++i) {
          TMemoryStream out;
          fuzz::WithBudget([&] {
            return container.ReadItem(name, static_cast<int64_t>(h), i, false, nullptr, out);
          });
        }
      }
    }
    const Reads kept = fuzz::WithBudget([&] { return ReadAll(container, false); });
    TMemoryStream compacted;
    if (container.Compact(compacted) && DistinctNames(container)) {
      TXQStream again;
      if (!fuzz::WithBudget([&] { return again.Open(compacted, rmRead); }) || !again.Complete()) {
        __builtin_trap();
      }
      if (fuzz::WithBudget([&] { return ReadAll(again, true); }) != kept) __builtin_trap();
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
