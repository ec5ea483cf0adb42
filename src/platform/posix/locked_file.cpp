#include "platform/posix/locked_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace vantor::platform::posix {
namespace {

// The lock lives in a file of its own: the store itself is replaced by rename,
// and a lock on a replaced inode would guard nothing.
class FileLock {
 public:
  FileLock(const std::string& path, int operation) {
    CreateFolders(ExtractFilePath(path));
    fd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return;
    int result;
    do {
      result = ::flock(fd_, operation);
    } while (result != 0 && errno == EINTR);
    locked_ = result == 0;
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool Locked() const { return locked_; }

 private:
  int fd_ = -1;
  bool locked_ = false;
};

bool ReadWhole(const std::string& path, std::string& content) {
  content.clear();
  FileHandle file;
  if (!file.Open(path, FileOpen::kRead, FileShare::kDenyNone)) {
    return file.LastSystemError() == ENOENT;
  }
  char buffer[1 << 14];
  for (;;) {
    const int64_t n = file.Read(buffer, sizeof buffer);
    if (n < 0) return false;
    if (n == 0) return true;
    content.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

bool ReadLocked(const std::string& path, const std::function<void(const std::string&)>& read) {
  FileLock lock(path, LOCK_SH);
  if (!lock.Locked()) return false;
  std::string content;
  if (!ReadWhole(path, content)) return false;
  read(content);
  return true;
}

bool ChangeLocked(const std::string& path, const std::function<bool(std::string&)>& change) {
  FileLock lock(path, LOCK_EX);
  if (!lock.Locked()) return false;
  std::string content;
  if (!ReadWhole(path, content)) return false;
  if (!change(content)) return false;
  return WriteFileReplacing(
      path,
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(content.data()), content.size()));
}

}  // namespace vantor::platform::posix
