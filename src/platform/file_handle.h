// An open file, owned by the object (closed by its destructor): the one place
// that talks to the system about reading and writing file contents.
//
// Unbuffered: every Read/Write is one system call.
#pragma once

#include <cstdint>
#include <string>

namespace vantor::platform {

enum class FileOpen {
  kRead,          // existing file, read only
  kReadWrite,     // existing file, read and write
  kCreate,        // create or truncate, read and write
  kOpenOrCreate,  // open for read and write, create when missing, never truncate
  kCreateNew,     // create, read and write; fails when the file exists
};

// What other openers may do while this file is open. Honoured on Windows;
// posix has no mandatory share modes and opens the file regardless.
enum class FileShare { kDenyNone, kDenyWrite, kExclusive };

enum class FileSeek { kBeginning, kCurrent, kEnd };

class FileHandle {
 public:
  FileHandle() = default;
  ~FileHandle();
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  // UTF-8 file name. False (and closed) when the file cannot be opened; the
  // system's reason (an errno value) is in LastSystemError().
  bool Open(const std::string& file_name, FileOpen mode, FileShare share = FileShare::kDenyWrite);
  // False when closing reported an error (for a written file: data may be lost).
  bool Close();
  bool IsOpen() const { return fd_ >= 0; }
  int LastSystemError() const { return last_errno_; }

  // The number of bytes moved, -1 on failure.
  int64_t Read(void* buffer, int64_t count);
  int64_t Write(const void* buffer, int64_t count);
  // All of `count` bytes, retrying short writes; false on failure.
  bool WriteAll(const void* buffer, int64_t count);
  // The new position, -1 on failure.
  int64_t Seek(int64_t offset, FileSeek origin);
  int64_t Size();
  bool SetSize(int64_t size);
  // Pushes written data to the disk; false when the system reports a failure.
  bool Flush();

 private:
  int fd_ = -1;
  int last_errno_ = 0;
};

}  // namespace vantor::platform
