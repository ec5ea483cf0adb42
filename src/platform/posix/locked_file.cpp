#include "platform/posix/locked_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace vantor::platform::posix {
namespace {

// The lock is taken on the file's folder: the file itself is replaced by
// rename, and a lock on a replaced inode would guard nothing, while a lock file
// of its own would be litter beside a user's initialisation file. Writers of
// other files in the same folder wait for each other, which costs nothing at
// the rate these files change.
class FileLock {
 public:
  FileLock(const std::string& path, int operation) {
    std::string folder = ExtractFilePath(path);
    if (folder.empty()) folder = ".";
    CreateFolders(folder);
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
