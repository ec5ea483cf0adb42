#include "platform/file_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vantor::platform {
namespace {

// Stay well below what one system call takes.
constexpr int64_t kMaxIo = 1 << 30;

int OpenFlags(FileOpen mode) {
  switch (mode) {
    case FileOpen::kRead:
      return O_RDONLY;
    case FileOpen::kReadWrite:
      return O_RDWR;
    case FileOpen::kCreate:
      return O_RDWR | O_CREAT | O_TRUNC;
    case FileOpen::kOpenOrCreate:
      return O_RDWR | O_CREAT;
    case FileOpen::kCreateNew:
      return O_RDWR | O_CREAT | O_EXCL;
  }
  return O_RDONLY;
}

}  // namespace

bool FileHandle::Open(const std::string& file_name, FileOpen mode, FileShare /*share*/) {
  Close();
  fd_ = ::open(file_name.c_str(), OpenFlags(mode) | O_CLOEXEC, 0666);
  last_errno_ = fd_ < 0 ? errno : 0;
  return fd_ >= 0;
}

bool FileHandle::Close() {
  if (fd_ < 0) return true;
  const int result = ::close(fd_);
  fd_ = -1;
  if (result != 0) last_errno_ = errno;
  return result == 0;
}

int64_t FileHandle::Read(void* buffer, int64_t count) {
  if (fd_ < 0) return -1;
  if (count <= 0) return 0;
  int64_t n;
  do {
    n = ::read(fd_, buffer, static_cast<size_t>(std::min(count, kMaxIo)));
  } while (n < 0 && errno == EINTR);
  if (n < 0) last_errno_ = errno;
  return n < 0 ? -1 : n;
}

int64_t FileHandle::Write(const void* buffer, int64_t count) {
  if (fd_ < 0) return -1;
  if (count <= 0) return 0;
  int64_t n;
  do {
    n = ::write(fd_, buffer, static_cast<size_t>(std::min(count, kMaxIo)));
  } while (n < 0 && errno == EINTR);
  if (n < 0) last_errno_ = errno;
  return n < 0 ? -1 : n;
}

int64_t FileHandle::Seek(int64_t offset, FileSeek origin) {
  if (fd_ < 0) return -1;
  int whence = SEEK_SET;
  if (origin == FileSeek::kCurrent) whence = SEEK_CUR;
  if (origin == FileSeek::kEnd) whence = SEEK_END;
  const int64_t position = ::lseek(fd_, offset, whence);
  if (position < 0) last_errno_ = errno;
  return position < 0 ? -1 : position;
}

int64_t FileHandle::Size() {
  if (fd_ < 0) return -1;
  struct stat info {};
  return ::fstat(fd_, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

bool FileHandle::SetSize(int64_t size) {
  if (fd_ < 0 || size < 0) return false;
  if (::ftruncate(fd_, size) != 0) {
    last_errno_ = errno;
    return false;
  }
  return true;
}

bool FileHandle::Flush() {
  if (fd_ < 0) return false;
  if (::fsync(fd_) != 0) {
    last_errno_ = errno;
    return false;
  }
  return true;
}

}  // namespace vantor::platform
