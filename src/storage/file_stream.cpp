#include "storage/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#ifdef _WIN32
#include <io.h>
#include <share.h>
#else
#include <unistd.h>
#endif

namespace vantor {
namespace {

// The C runtimes take at most an unsigned int per call; stay well below it.
constexpr int64_t kMaxIo = 1 << 30;

#ifdef _WIN32
int OpenFd(const std::string& file_name, int flags, FileShare share) {
  const std::filesystem::path path(
      std::u8string(reinterpret_cast<const char8_t*>(file_name.data()), file_name.size()));
  int share_flag = _SH_DENYNO;
  if (share == FileShare::kDenyWrite) share_flag = _SH_DENYWR;
  if (share == FileShare::kExclusive) share_flag = _SH_DENYRW;
  return _wsopen(path.c_str(), flags | _O_BINARY | _O_NOINHERIT, share_flag, _S_IREAD | _S_IWRITE);
}
int64_t SeekFd(int fd, int64_t offset, int whence) {
  return _lseeki64(fd, offset, whence);
}
int64_t ReadFd(int fd, void* buffer, int64_t count) {
  return _read(fd, buffer, static_cast<unsigned>(count));
}
int64_t WriteFd(int fd, const void* buffer, int64_t count) {
  return _write(fd, buffer, static_cast<unsigned>(count));
}
int64_t SizeFd(int fd) {
  return _filelengthi64(fd);
}
bool TruncateFd(int fd, int64_t size) {
  return _chsize_s(fd, size) == 0;
}
int CloseFd(int fd) {
  return _close(fd);
}
#else
int OpenFd(const std::string& file_name, int flags, FileShare /*share*/) {
  return ::open(file_name.c_str(), flags | O_CLOEXEC, 0666);
}
int64_t SeekFd(int fd, int64_t offset, int whence) {
  return ::lseek(fd, offset, whence);
}
int64_t ReadFd(int fd, void* buffer, int64_t count) {
  int64_t n;
  do {
    n = ::read(fd, buffer, static_cast<size_t>(count));
  } while (n < 0 && errno == EINTR);
  return n;
}
int64_t WriteFd(int fd, const void* buffer, int64_t count) {
  int64_t n;
  do {
    n = ::write(fd, buffer, static_cast<size_t>(count));
  } while (n < 0 && errno == EINTR);
  return n;
}
int64_t SizeFd(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}
bool TruncateFd(int fd, int64_t size) {
  return ::ftruncate(fd, size) == 0;
}
int CloseFd(int fd) {
  return ::close(fd);
}
#endif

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

TFileStream::~TFileStream() {
  Close();
}

bool TFileStream::Open(const std::string& file_name, FileOpen mode, FileShare share) {
  Close();
  file_name_ = file_name;
  fd_ = OpenFd(file_name, OpenFlags(mode), share);
  last_errno_ = fd_ < 0 ? errno : 0;
  return fd_ >= 0;
}

void TFileStream::Close() {
  if (fd_ >= 0) CloseFd(fd_);
  fd_ = -1;
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
  if (fd_ < 0) return -1;
  if (count <= 0) return 0;
  const int64_t n = ReadFd(fd_, buffer, std::min(count, kMaxIo));
  if (n < 0) last_errno_ = errno;
  return n < 0 ? -1 : n;
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
  if (fd_ < 0) return -1;
  if (count <= 0) return 0;
  const int64_t n = WriteFd(fd_, buffer, std::min(count, kMaxIo));
  if (n < 0) last_errno_ = errno;
  return n < 0 ? -1 : n;
}

int64_t TFileStream::Seek(int64_t offset, SeekOrigin origin) {
  if (fd_ < 0) return -1;
  int whence = SEEK_SET;
  if (origin == SeekOrigin::kCurrent) whence = SEEK_CUR;
  if (origin == SeekOrigin::kEnd) whence = SEEK_END;
  const int64_t position = SeekFd(fd_, offset, whence);
  if (position < 0) last_errno_ = errno;
  return position < 0 ? -1 : position;
}

int64_t TFileStream::Size() {
  return fd_ < 0 ? -1 : SizeFd(fd_);
}

bool TFileStream::SetSize(int64_t size) {
  if (fd_ < 0 || size < 0) return false;
  if (!TruncateFd(fd_, size)) {
    last_errno_ = errno;
    return false;
  }
  return true;
}

}  // namespace vantor
