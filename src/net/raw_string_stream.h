// The stream a form answer is collected in: one byte string (UTF-8 text) and a
// position. Unlike a memory stream, writing cuts the string at the end of what
// was written, and seeking clamps instead of failing.
#pragma once

#include <cstdint>
#include <string>

#include "storage/stream.h"

namespace vantor {

class TNxRawStringStream : public TStream {
 public:
  TNxRawStringStream() = default;
  explicit TNxRawStringStream(std::string data) : data_(std::move(data)) {}

  // Copies up to the remaining bytes.
  int64_t Read(void* buffer, int64_t count) override;
  // The string becomes exactly position+count long: anything after the written
  // range is cut off. A position past the end fills the gap with zeros.
  int64_t Write(const void* buffer, int64_t count) override;
  // Clamped to 0..length from every origin.
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size() override { return static_cast<int64_t>(data_.size()); }
  // Truncates or extends (with zeros); pulls the position back to the new end.
  bool SetSize(int64_t size) override;

  // Empties the string and moves to position 0.
  void Clear();
  const std::string& DataString() const { return data_; }

 private:
  std::string data_;
  int64_t position_ = 0;
};

}  // namespace vantor
