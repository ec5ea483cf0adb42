// Where the program looks for the DLLs it loads at run time. A downloaded
// installer starts from the user's Downloads folder, where anybody's web page
// may have left a file named like a system DLL; the program's own folder and the
// current folder must therefore never be searched.
#pragma once

#include <cstdint>
#include <string>

namespace vantor::platform {

// Restricts the DLL search of this process to the system folder: the default
// search directories become System32 only and the current folder leaves the
// search order. Every program calls this first thing at start-up, before any
// code that may load a DLL. Returns false when the system offers no way to
// restrict the default directories (a Windows 7 without KB2533623); the
// current folder is still removed then. posix: nothing to do, returns true.
bool LockDllSearchToSystem32();

// Loads a DLL from the system folder only, whatever the search order; the
// returned module is never freed (it lives as long as the process). Null when
// it is missing there. posix: always null.
void* LoadSystemLibrary(const std::string& name);

// Registers the common control classes `classes` (ICC_* flags) through the
// system folder's comctl32. comctl32 is no KnownDLL, so a program started
// from a folder others can write to must not import it statically. False when
// it is missing or refuses. posix: always false.
bool InitCommonControlsFromSystem(uint32_t classes);

}  // namespace vantor::platform
