// A stream over a file on disk, owned by the object (closed by its destructor).
//
// Unbuffered: every Read/Write is one system call, so callers that parse small
// records should read them whole (ReadBuffer of the record size).
#pragma once

#include <cstdint>
#include <string>

#include "storage/stream.h"

namespace vantor {

enum class FileOpen {
  kRead,          // existing file, read only
  kReadWrite,     // existing file, read and write
  kCreate,        // create or truncate, read and write
  kOpenOrCreate,  // open for read and write, create when missing, never truncate
  kCreateNew,     // create, read and write; fails when the file exists
};

// What other openers may do while this stream is open. Honoured on Windows;
// POSIX has no mandatory share modes and opens the file regardless.
enum class FileShare { kDenyNone, kDenyWrite, kExclusive };

class TFileStream : public TStream {
 public:
  TFileStream() = default;
  ~TFileStream() override;

  // UTF-8 file name. False (and closed) when the file cannot be opened; the
  // system's reason is in LastSystemError().
  bool Open(const std::string& file_name, FileOpen mode, FileShare share = FileShare::kDenyWrite);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& FileName() const { return file_name_; }
  int LastSystemError() const { return last_errno_; }

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size() override;
  bool SetSize(int64_t size) override;

 private:
  int fd_ = -1;
  int last_errno_ = 0;
  std::string file_name_;
};

}  // namespace vantor
