// Streams over bytes in memory: TMemoryStream owns a growable buffer;
// TReadOnlyMemoryStream reads bytes that someone else keeps alive (embedded
// payloads, fuzz input) without copying them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "storage/stream.h"

namespace vantor {

class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // Never throws: a buffer that cannot grow makes Write answer -1.
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }
  // New bytes are zero; the position stays where it was (it may then lie past the end).
  bool SetSize(int64_t size) override;

  uint8_t* Memory() { return bytes_.data(); }
  const uint8_t* Memory() const { return bytes_.data(); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::span<const uint8_t> View() const { return bytes_; }
  bool IsEmpty() const { return bytes_.empty(); }
  // Empties the buffer and moves to position 0.
  void Clear();
  // Hands the buffer over; the stream is left empty at position 0.
  std::vector<uint8_t> TakeBytes();
  // Replaces the content (position 0).
  void Assign(std::vector<uint8_t> bytes);
  void Assign(std::span<const uint8_t> bytes);

  // Replaces the content with the whole source (read from its position 0); on
  // failure the stream is left empty. Never throws.
  bool LoadFromStream(TStream& source);
  // Writes the whole content at the destination's position. Never throws.
  bool SaveToStream(TStream& destination) const;
  bool LoadFromFile(const std::string& file_name);
  bool SaveToFile(const std::string& file_name) const;

 private:
  // Grows the capacity to at least needed; throws when it cannot.
  void Reserve(size_t needed);

  std::vector<uint8_t> bytes_;
  int64_t position_ = 0;
};

class TReadOnlyMemoryStream : public TStream {
 public:
  TReadOnlyMemoryStream(const void* data, size_t size)
      : data_(static_cast<const uint8_t*>(data)), size_(static_cast<int64_t>(size)) {}
  explicit TReadOnlyMemoryStream(std::span<const uint8_t> bytes)
      : TReadOnlyMemoryStream(bytes.data(), bytes.size()) {}

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;  // always -1
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size() override { return size_; }

 private:
  const uint8_t* data_;
  int64_t size_;
  int64_t position_ = 0;
};

}  // namespace vantor
