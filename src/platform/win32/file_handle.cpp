#include "platform/file_handle.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/win32/wide_text.h"

namespace vantor::platform {
namespace {

// The C runtime takes at most an unsigned int per call; stay well below it.
constexpr int64_t kMaxIo = 1 << 30;

int OpenFlags(FileOpen mode) {
  switch (mode) {
    case FileOpen::kRead:
      return _O_RDONLY;
    case FileOpen::kReadWrite:
      return _O_RDWR;
    case FileOpen::kCreate:
      return _O_RDWR | _O_CREAT | _O_TRUNC;
    case FileOpen::kOpenOrCreate:
      return _O_RDWR | _O_CREAT;
    case FileOpen::kCreateNew:
      return _O_RDWR | _O_CREAT | _O_EXCL;
  }
  return _O_RDONLY;
}

}  // namespace

bool FileHandle::Open(const std::string& file_name, FileOpen mode, FileShare share) {
  Close();
  int share_flag = _SH_DENYNO;
  if (share == FileShare::kDenyWrite) share_flag = _SH_DENYWR;
  if (share == FileShare::kExclusive) share_flag = _SH_DENYRW;
  const std::wstring wide = win32::Utf8ToWide(file_name);
  fd_ = _wsopen(wide.c_str(), OpenFlags(mode) | _O_BINARY | _O_NOINHERIT, share_flag,
                _S_IREAD | _S_IWRITE);
  last_errno_ = fd_ < 0 ? errno : 0;
  return fd_ >= 0;
}

bool FileHandle::Close() {
  if (fd_ < 0) return true;
  const int result = _close(fd_);
  fd_ = -1;
  if (result != 0) last_errno_ = errno;
  return result == 0;
}

int64_t FileHandle::Read(void* buffer, int64_t count) {
  if (fd_ < 0) return -1;
  if (count <= 0) return 0;
  const int n = _read(fd_, buffer, static_cast<unsigned>(std::min(count, kMaxIo)));
  if (n < 0) last_errno_ = errno;
  return n < 0 ? -1 : n;
}

int64_t FileHandle::Write(const void* buffer, int64_t count) {
  if (fd_ < 0) return -1;
  if (count <= 0) return 0;
  const int n = _write(fd_, buffer, static_cast<unsigned>(std::min(count, kMaxIo)));
  if (n < 0) last_errno_ = errno;
  return n < 0 ? -1 : n;
}

int64_t FileHandle::Seek(int64_t offset, FileSeek origin) {
  if (fd_ < 0) return -1;
  int whence = SEEK_SET;
  if (origin == FileSeek::kCurrent) whence = SEEK_CUR;
  if (origin == FileSeek::kEnd) whence = SEEK_END;
  const int64_t position = _lseeki64(fd_, offset, whence);
  if (position < 0) last_errno_ = errno;
  return position < 0 ? -1 : position;
}

int64_t FileHandle::Size() {
  return fd_ < 0 ? -1 : _filelengthi64(fd_);
}

bool FileHandle::SetSize(int64_t size) {
  if (fd_ < 0 || size < 0) return false;
  const errno_t result = _chsize_s(fd_, size);
  if (result != 0) {
    last_errno_ = result;
    return false;
  }
  return true;
}

bool FileHandle::Flush() {
  if (fd_ < 0) return false;
  if (_commit(fd_) != 0) {
    last_errno_ = errno;
    return false;
  }
  return true;
}

}  // namespace vantor::platform
