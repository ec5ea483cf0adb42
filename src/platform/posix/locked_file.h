// A whole-file store shared between processes: read under a shared lock,
// changed under an exclusive one (both on the file's folder) and replaced by
// rename, so a reader never sees
// a half-written file and two writers never lose each other's changes.
#pragma once

#include <functional>
#include <string>

namespace vantor::platform::posix {

// Runs `read` with the file's content ("" when it does not exist yet) under a
// shared lock. False when the lock cannot be taken or the file not read.
bool ReadLocked(const std::string& path, const std::function<void(const std::string&)>& read);
// Runs `change` on the content under an exclusive lock; when it answers true,
// the changed content replaces the file. False when the lock, the read or the
// replacement fails, or `change` answers false.
bool ChangeLocked(const std::string& path, const std::function<bool(std::string&)>& change);

}  // namespace vantor::platform::posix
