// Stored blocks: a run of bytes kept raw or zlib-compressed, always described
// by the CRC-32 of its uncompressed bytes and by where and how long it is
// stored. Containers and compressed data objects keep their payloads this way.
//
// The helpers record failures in the last-error store (40 the source could not
// be read for its CRC, 41 CRC mismatch, 44 read or decompression failure, 45
// write or compression failure), answer false, and raise EXError only when
// raise is set. They do not clear earlier errors.
#pragma once

#include <cstdint>

#include "storage/percent_progress.h"
#include "storage/stream.h"
#include "storage/zlib_stream.h"

namespace vantor {

// What a writer records about a stored block.
struct TXBlockInfo {
  uint32_t crc = 0;         // CRC-32 of the uncompressed bytes (0 when empty)
  int64_t position = 0;     // destination position of the first stored byte
  int64_t stored_size = 0;  // bytes stored (compressed size when compressed)
};

// Writes count bytes of the source, from start, at the destination's position:
// raw when level is clNone, otherwise as one zlib stream at that level. An
// empty block stores nothing at all (no zlib stream either).
bool WriteBlock(TStream& destination, TStream& source, int64_t start, int64_t count,
                TXCompressionLevel level, TXBlockInfo& info, const TXPercentProgress& progress = {},
                bool raise = false);
bool WriteBlockBuffer(TStream& destination, const void* bytes, int64_t count,
                      TXCompressionLevel level, TXBlockInfo& info,
                      const TXPercentProgress& progress = {}, bool raise = false);

// Reads the block stored at stored_position (an absolute source position) into
// the destination from its start, inflating it when compressed, then checks
// the CRC-32 of the whole destination against expected_crc (so callers pass an
// empty destination). A compressed block is read through a window of exactly
// stored_size bytes; it must end inside that window. A block whose range runs
// past the end of the source fails with 44 before anything is read. max_size,
// when not negative, refuses (44) a block that would come out larger.
bool ReadBlock(TStream& source, TStream& destination, uint32_t expected_crc, bool compressed,
               int64_t stored_size, int64_t stored_position, const TXPercentProgress& progress = {},
               bool raise = false, int64_t max_size = -1);

}  // namespace vantor
