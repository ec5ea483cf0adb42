#include "platform/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/machine_root.h"

extern char** environ;

namespace vantor::platform {

bool RunProcessAndWait(const ProcessStart& start) {
  std::vector<std::string> args =
      SplitCommandLine(QuotedCommandLine(start.program, start.parameters));
  if (args.empty() || start.program.empty()) return false;
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string folder =
      start.working_folder.empty() ? DefaultWorkingFolder(start.program) : start.working_folder;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  // No shell and no search of PATH: the path names the program, as on Windows
  // where it is quoted.
  const int result =
      posix_spawn(&pid, start.program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // The exit code is not the installer's business; glibc's posix_spawn has
  // already answered an error when the program or its folder was unusable.
  return true;
}

namespace {

std::string MutexPath(const std::string& name) {
  const std::string folder = MachineDataFolder();
  if (folder.empty() || name.empty()) return {};
  // Backslashes ("Global\\Name") and slashes may not reach the file system.
  std::string file;
  for (const char c : name) file += (c == '/' || c == '\\' || c == '\0') ? '_' : c;
  return folder + "/mutexes/" + file;
}

struct flock WholeFile(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return lock;  // l_start 0, l_len 0: the whole file; l_pid 0 as these locks need
}

bool WholeFileLock(int fd, int command, short type) {
  struct flock lock = WholeFile(type);
  return ::fcntl(fd, command, &lock) == 0;
}

}  // namespace

struct NamedMutex::Impl {
  int fd = -1;
  bool held = false;
  bool existed = false;
};

NamedMutex::NamedMutex(const std::string& name) : impl_(std::make_unique<Impl>()) {
  const std::string path = MutexPath(name);
  if (path.empty() || !CreateFolders(ExtractFilePath(path))) return;
  impl_->fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (impl_->fd < 0) return;
  // A lock held elsewhere is a mutex that exists. Windows would hand this
  // process a handle to it as well; here the object just does not hold it.
  if (WholeFileLock(impl_->fd, F_OFD_SETLK, F_WRLCK)) {
    impl_->held = true;
  } else {
    impl_->existed = true;
    ::close(impl_->fd);
    impl_->fd = -1;
  }
}

NamedMutex::~NamedMutex() {
  if (impl_->fd >= 0) ::close(impl_->fd);
}

bool NamedMutex::Held() const {
  return impl_->held;
}

bool NamedMutex::AlreadyExisted() const {
  return impl_->existed;
}

bool NamedMutexExists(const std::string& name) {
  const std::string path = MutexPath(name);
  if (path.empty()) return false;
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;  // never created
  // Only asks, as OpenMutex does: taking the lock to test it, however
  // briefly, would let an owner starting at that moment find it taken. Open
  // file description locks belong to the open file, so a lock this process
  // holds through another descriptor is found as well.
  struct flock lock = WholeFile(F_WRLCK);
  const bool asked = ::fcntl(fd, F_OFD_GETLK, &lock) == 0;
  ::close(fd);
  return asked && lock.l_type != F_UNLCK;
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace vantor::platform
