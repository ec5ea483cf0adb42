// Processes and named mutexes.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vantor::platform {

// The command line that starts `program`: its path always in double quotes,
// a space, then the parameters (the space is there even without parameters).
std::string QuotedCommandLine(const std::string& program, const std::string& parameters);
// The folder a program starts in when none is given: its own folder without
// the trailing delimiter, or empty (the caller's current folder) when the path
// has no folder part.
std::string DefaultWorkingFolder(const std::string& program);

struct ProcessStart {
  std::string program;
  std::string parameters;
  std::string working_folder;  // empty: DefaultWorkingFolder(program)
  bool minimized = false;
};

// Starts the program and waits until it has ended; false when it could not be
// started. win32: the waiting thread keeps handling its window messages.
// posix: the command line is split by the Windows rules and run directly,
// without a shell.
bool RunProcessAndWait(const ProcessStart& start);

// Splits a command line as Windows programs split theirs (CommandLineToArgvW).
std::vector<std::string> SplitCommandLine(const std::string& command_line);

// The program's own arguments in UTF-8, the program name first. posix: argv
// as given. win32: the wide command line, split by the same rules, since
// argv only carries the ANSI code page.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// A named mutex held by this process while the object lives.
// posix: an exclusively locked file below the machine root.
class NamedMutex {
 public:
  explicit NamedMutex(const std::string& name);
  ~NamedMutex();
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  // Whether this object holds the mutex (win32: created or opened it;
  // posix: holds the lock).
  bool Held() const;
  // Whether someone had it before this object was made.
  bool AlreadyExisted() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Whether any process holds a mutex of that name.
bool NamedMutexExists(const std::string& name);

}  // namespace vantor::platform
