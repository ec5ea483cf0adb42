// A stream over a file on disk, owned by the object (closed by its destructor).
//
// Unbuffered: every Read/Write is one system call, so callers that parse small
// records should read them whole (ReadBuffer of the record size).
#pragma once

#include <cstdint>
#include <string>

#include "platform/file_handle.h"
#include "storage/stream.h"

namespace vantor {

// The open modes and share modes of the platform's files service.
using FileOpen = platform::FileOpen;
using FileShare = platform::FileShare;

class TFileStream : public TStream {
 public:
  TFileStream() = default;
  ~TFileStream() override;

  // UTF-8 file name. False (and closed) when the file cannot be opened; the
  // system's reason is in LastSystemError().
  bool Open(const std::string& file_name, FileOpen mode, FileShare share = FileShare::kDenyWrite);
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  const std::string& FileName() const { return file_name_; }
  int LastSystemError() const { return file_.LastSystemError(); }

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size() override;
  bool SetSize(int64_t size) override;

 private:
  platform::FileHandle file_;
  std::string file_name_;
};

}  // namespace vantor
