#include "platform/files.h"

#include <windows.h>

#include <cerrno>

#include "platform/file_time.h"
#include "platform/system_folders.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

namespace vantor::platform {
namespace {

using win32::Utf8ToWide;
using win32::WideToUtf8;

DWORD Attributes(const std::string& path) {
  return path.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(Utf8ToWide(path).c_str());
}

// For callers that report errno values (the filer's messages).
void KeepErrno() {
  switch (::GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      errno = ENOENT;
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      errno = EACCES;
      break;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      errno = EEXIST;
      break;
    default:
      errno = EIO;
  }
}

}  // namespace

bool FileExists(const std::string& path) {
  const DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FolderExists(const std::string& path) {
  const DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool PathExists(const std::string& path) {
  return Attributes(path) != INVALID_FILE_ATTRIBUTES;
}

bool FileCopy(const std::string& source, const std::string& dest, bool fail_if_exists) {
  if (fail_if_exists && PathExists(dest)) return false;
  if (!FileExists(source)) return false;
  std::string folder = ExtractFilePath(dest);
  if (folder.empty()) folder = ".";
  const std::string temporary = TempFileName(folder, "~vt");
  if (temporary.empty()) return false;
  // Copied beside the destination, then moved over it: a failed copy never
  // leaves half a file where the old one was.
  if (!::CopyFileW(Utf8ToWide(source).c_str(), Utf8ToWide(temporary).c_str(), FALSE) ||
      !FileMove(temporary, dest, true)) {
    ::SetFileAttributesW(Utf8ToWide(temporary).c_str(), FILE_ATTRIBUTE_NORMAL);
    FileDelete(temporary);
    return false;
  }
  return true;
}

bool FileMove(const std::string& source, const std::string& dest, bool replace) {
  if (source.empty() || dest.empty()) return false;
  const DWORD flags = MOVEFILE_COPY_ALLOWED | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (::MoveFileExW(Utf8ToWide(source).c_str(), Utf8ToWide(dest).c_str(), flags)) return true;
  KeepErrno();
  return false;
}

bool IsSameFile(const std::string& a, const std::string& b) {
  const auto identity = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    if (path.empty()) return false;
    // No access rights are needed to read a file's identity, and no sharing
    // is refused, so an open or read-only file can still be compared.
    UniqueFileHandle file(::CreateFileW(
        Utf8ToWide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file && ::GetFileInformationByHandle(file.get(), &info) != 0;
  };
  BY_HANDLE_FILE_INFORMATION first{}, second{};
  return identity(a, first) && identity(b, second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

bool FileDelete(const std::string& path) {
  return !path.empty() && ::DeleteFileW(Utf8ToWide(path).c_str()) != 0;
}

bool ReadFileAttributes(const std::string& path, uint32_t& attributes) {
  const DWORD a = Attributes(path);
  if (a == INVALID_FILE_ATTRIBUTES) return false;
  attributes = a;
  return true;
}

bool WriteFileAttributes(const std::string& path, uint32_t attributes) {
  if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;
  return !path.empty() && ::SetFileAttributesW(Utf8ToWide(path).c_str(), attributes) != 0;
}

bool GetFileWriteTime(const std::string& path, double& local_days) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (path.empty() ||
      !::GetFileAttributesExW(Utf8ToWide(path).c_str(), GetFileExInfoStandard, &data)) {
    return false;
  }
  FILETIME local{};
  SYSTEMTIME parts{};
  if (!::FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) ||
      !::FileTimeToSystemTime(&local, &parts)) {
    return false;
  }
  local_days = LocalDateTimeToDays(ToFileDateResolution(
      {parts.wYear, parts.wMonth, parts.wDay, parts.wHour, parts.wMinute, parts.wSecond, 0}));
  return true;
}

bool SetFileWriteTime(const std::string& path, double local_days) {
  const LocalDateTime t = ToFileDateResolution(DaysToLocalDateTime(local_days));
  SYSTEMTIME parts{};
  parts.wYear = static_cast<WORD>(t.year);
  parts.wMonth = static_cast<WORD>(t.month);
  parts.wDay = static_cast<WORD>(t.day);
  parts.wHour = static_cast<WORD>(t.hour);
  parts.wMinute = static_cast<WORD>(t.minute);
  parts.wSecond = static_cast<WORD>(t.second);
  FILETIME local{}, utc{};
  if (!::SystemTimeToFileTime(&parts, &local) || !::LocalFileTimeToFileTime(&local, &utc)) {
    return false;
  }
  UniqueFileHandle file(::CreateFileW(Utf8ToWide(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return file && ::SetFileTime(file.get(), nullptr, nullptr, &utc) != 0;
}

bool CreateFolders(const std::string& path) {
  std::string folder = path;
  while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  if (folder.empty()) return false;
  if (FolderExists(folder)) return true;
  // Every prefix that ends before a delimiter, shortest first; the drive or
  // share root and existing parents simply fail to be created again.
  const size_t skip = DriveRoot(folder).size();
  for (size_t i = skip; i < folder.size(); ++i) {
    if (folder[i] == '\\' || folder[i] == '/') {
      ::CreateDirectoryW(Utf8ToWide(folder.substr(0, i)).c_str(), nullptr);
    }
  }
  ::CreateDirectoryW(Utf8ToWide(folder).c_str(), nullptr);
  return FolderExists(folder);
}

bool RemoveFolder(const std::string& path) {
  return !path.empty() && ::RemoveDirectoryW(Utf8ToWide(path).c_str()) != 0;
}

bool RemoveLink(const std::string& path) {
  const DWORD a = Attributes(path);
  if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return false;
  // A folder link goes with RemoveDirectory, which leaves its target alone.
  const std::wstring wide = Utf8ToWide(path);
  return (a & FILE_ATTRIBUTE_DIRECTORY) != 0 ? ::RemoveDirectoryW(wide.c_str()) != 0
                                             : ::DeleteFileW(wide.c_str()) != 0;
}

std::vector<FoundFile> FindFiles(const std::string& folder, const std::string& mask) {
  std::vector<FoundFile> found;
  const std::string pattern =
      (folder.empty() ? std::string() : WithTrailingDelimiter(folder)) + mask;
  WIN32_FIND_DATAW data{};
  UniqueFindHandle find(::FindFirstFileW(Utf8ToWide(pattern).c_str(), &data));
  if (!find) return found;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    found.push_back({WideToUtf8(name), data.dwFileAttributes});
  } while (::FindNextFileW(find.get(), &data));
  return found;
}

std::string ToSystemCodePage(const std::string& text) {
  const std::wstring wide = Utf8ToWide(text);
  if (wide.empty()) return {};
  const int size = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<size_t>(size), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), result.data(), size,
                        nullptr, nullptr);
  return result;
}

}  // namespace vantor::platform
