// Files and folders: copy, move, delete, attributes, write times, folder
// creation and removal, mask search, temporary names and whole-file writes
// that never leave a destination half-written.
//
// Paths are UTF-8. Failures answer false (or an empty result); the platform
// layer keeps no error store, callers record what their operation means.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/file_handle.h"

namespace vantor::platform {

// The Win32 attribute bits. posix keeps read-only in the write permission and
// takes hidden from a leading "."; it has no system files.
enum FileAttribute : uint32_t {
  kAttrReadOnly = 0x01,
  kAttrHidden = 0x02,
  kAttrSystem = 0x04,
  kAttrDirectory = 0x10,
  kAttrNormal = 0x80,
  // A symbolic link or junction (posix: a symbolic link, with the other bits
  // taken from what it points to).
  kAttrReparsePoint = 0x400,
};

bool FileExists(const std::string& path);    // a file, not a folder
bool FolderExists(const std::string& path);  // a folder
bool PathExists(const std::string& path);    // either

// Copies over an existing destination unless `fail_if_exists`. The copy is
// made beside the destination and moved over it once complete, so a failed
// copy leaves the old destination as it was.
bool FileCopy(const std::string& source, const std::string& dest, bool fail_if_exists);
// Moves or renames a file; `replace` lets it take the place of an existing file.
bool FileMove(const std::string& source, const std::string& dest, bool replace);
bool FileDelete(const std::string& path);
// Whether both paths name one existing file: the same name in another case on
// win32, or the same file through "." parts, doubled delimiters or a link.
bool IsSameFile(const std::string& a, const std::string& b);

// False when the path does not exist.
bool ReadFileAttributes(const std::string& path, uint32_t& attributes);
// kAttrNormal (or 0) clears read-only, hidden and system. posix: only the
// read-only bit has an effect.
bool WriteFileAttributes(const std::string& path, uint32_t attributes);

// The last-write time as a local date-time (days since 30 December 1899) in
// the two-second resolution of file dates: seconds are rounded down to even.
bool GetFileWriteTime(const std::string& path, double& local_days);
// Sets the last-write time from a local date-time, rounded down to two seconds
// like a file date, converted from local time by the rules of that date.
bool SetFileWriteTime(const std::string& path, double local_days);

// Creates the folder and every missing parent; true when it exists afterwards.
// A trailing delimiter is ignored; an empty path fails.
bool CreateFolders(const std::string& path);
// Removes an empty folder; false when it is not empty or does not exist.
bool RemoveFolder(const std::string& path);
// Removes a symbolic link or junction itself, never what it points at; false
// when `path` is no link.
bool RemoveLink(const std::string& path);

struct FoundFile {
  std::string name;  // without the folder
  uint32_t attributes = 0;
  bool IsFolder() const { return (attributes & kAttrDirectory) != 0; }
};

// The entries of `folder` whose names match `mask` ("*", "?"; win32 compares
// ignoring case, posix exactly), "." and ".." left out, in the order the system
// lists them. Empty when the folder cannot be read.
std::vector<FoundFile> FindFiles(const std::string& folder, const std::string& mask);
// The portable mask rule: "*" any run, "?" one character; "*.*" matches every
// name, with or without a dot, as on Windows.
bool MatchesMask(const std::string& name, const std::string& mask, bool ignore_case);

// A name for a new file in `folder` that no file has yet; the file is created
// empty so nobody else takes the name. Empty on failure.
std::string TempFileName(const std::string& folder, const std::string& prefix);

// Writes a whole file through `write`, into a temporary file beside `path`
// that replaces `path` only when everything was written and flushed. On any
// failure the temporary file is removed and `path` stays as it was.
bool WriteFileReplacing(const std::string& path, const std::function<bool(FileHandle&)>& write,
                        FileShare share = FileShare::kDenyWrite);
bool WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes);

// UTF-8 text in the system's ANSI code page (posix: unchanged).
std::string ToSystemCodePage(const std::string& text);

// Folder part of a path with its trailing delimiter ("" without one), and the
// name after the last delimiter. Both slashes count on win32.
std::string ExtractFilePath(const std::string& path);
std::string ExtractFileName(const std::string& path);
// The extension with its dot ("" without one).
std::string ExtractFileExt(const std::string& path);

}  // namespace vantor::platform
