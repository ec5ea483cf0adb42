// The machine root: the one folder below which the posix backend keeps
// everything that stands in for the machine's shared state (the user's
// folders, the registry store, named mutexes and the Windows initialisation
// file), so tests and tools run against a private machine instead of the
// real home folder.
//
// win32 works on the real machine and ignores the root for its services.
#pragma once

#include <string>

namespace vantor::platform {

// Sets the root (an absolute folder, created when missing). Empty returns to
// the default: the user's own folders. Call it before any service runs; a
// service that is busy at the time keeps the folder it started with.
void SetMachineRoot(const std::string& root);
// The root set by SetMachineRoot; empty when none is set.
std::string MachineRoot();
// Where the posix backend keeps the registry store, the named mutexes and the
// Windows initialisation file: "<root>/machine" with a root, else a folder of
// its own below the user's configuration folder. Without a trailing delimiter.
std::string MachineDataFolder();

}  // namespace vantor::platform
