// A small seekable byte stream, the base of every stream the storage layer reads
// and writes (memory buffers, files, windows onto other streams, wrappers).
//
// Two levels of calls:
//   - Read / Write / Seek never throw: they answer a byte count or position, and
//     -1 when the stream failed. Read answers 0 at the end of the data.
//   - ReadBuffer / WriteBuffer / CopyFrom move exactly the bytes asked for and
//     throw EStreamError otherwise. Code that parses outside data uses these
//     inside a try block and maps the exception to its own error code.
//
// Positions and sizes are int64 everywhere, also in the 32-bit Windows build.
// A position may lie beyond the end: reading there gives 0 bytes, and writing
// there first extends the stream (memory streams fill the gap with zeros).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vantor {

// Thrown by the exact-count helpers when the stream delivered fewer bytes than
// asked for, could not seek, or could not be written.
class EStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class SeekOrigin { kBeginning, kCurrent, kEnd };

class TStream {
 public:
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;
  virtual ~TStream() = default;

  // Up to count bytes into buffer: the number read, 0 at the end, -1 on failure.
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  // Up to count bytes from buffer: the number written, -1 on failure.
  virtual int64_t Write(const void* buffer, int64_t count) = 0;
  // Moves the position; answers the new position, or -1 (position unchanged)
  // when the target is negative or the stream cannot seek.
  virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
  // The number of bytes in the stream, -1 when unknown. The default seeks to
  // the end and back.
  virtual int64_t Size();
  // Cuts or extends the stream; false when the stream cannot change its size.
  virtual bool SetSize(int64_t size);

  int64_t Position() { return Seek(0, SeekOrigin::kCurrent); }
  // True when the stream now stands at position.
  bool SetPosition(int64_t position) { return Seek(position, SeekOrigin::kBeginning) == position; }
  // Bytes between the position and the end (0 when the position is past it).
  int64_t Remaining();

  // Exactly count bytes, or EStreamError.
  void ReadBuffer(void* buffer, int64_t count);
  void WriteBuffer(const void* buffer, int64_t count);
  // Seeks to position, or EStreamError.
  void SeekTo(int64_t position);
  // Copies exactly count bytes from the source's position to this stream's
  // position through a 1 MiB buffer; EStreamError when either side falls short.
  // A count of 0 copies nothing. Answers count.
  int64_t CopyFrom(TStream& source, int64_t count);

  // Chunk size of CopyFrom and of the other plain copies of the storage layer.
  static constexpr int64_t kCopyChunk = 1 << 20;
};

}  // namespace vantor
