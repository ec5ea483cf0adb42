#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>

#include "platform/file_time.h"

namespace vantor::platform {
namespace {

bool Stat(const std::string& path, struct stat& info) {
  return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

uint32_t AttributesOf(const std::string& name, const struct stat& info) {
  uint32_t attributes = 0;
  if (S_ISDIR(info.st_mode)) attributes |= kAttrDirectory;
  if ((info.st_mode & S_IWUSR) == 0) attributes |= kAttrReadOnly;
  if (!name.empty() && name.front() == '.') attributes |= kAttrHidden;
  return attributes == 0 ? kAttrNormal : attributes;
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

bool FileExists(const std::string& path) {
  struct stat info {};
  return Stat(path, info) && !S_ISDIR(info.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat info {};
  return Stat(path, info) && S_ISDIR(info.st_mode);
}

bool PathExists(const std::string& path) {
  struct stat info {};
  return Stat(path, info);
}

bool FileCopy(const std::string& source, const std::string& dest, bool fail_if_exists) {
  if (fail_if_exists && PathExists(dest)) return false;
  FileHandle in;
  if (!in.Open(source, FileOpen::kRead, FileShare::kDenyNone)) return false;
  struct stat info {};
  if (::stat(source.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  const bool copied = WriteFileReplacing(dest, [&](FileHandle& out) {
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[1 << 16]);
    for (;;) {
      const int64_t n = in.Read(buffer.get(), 1 << 16);
      if (n < 0) return false;
      if (n == 0) return true;
      if (!out.WriteAll(buffer.get(), n)) return false;
    }
  });
  if (!copied) return false;
  // A copy keeps the source's write time and permissions, as CopyFile does.
  timespec times[2] = {{0, UTIME_OMIT}, info.st_mtim};
  ::utimensat(AT_FDCWD, dest.c_str(), times, 0);
  ::chmod(dest.c_str(), info.st_mode & 07777);
  return true;
}

bool FileMove(const std::string& source, const std::string& dest, bool replace) {
  if (source.empty() || dest.empty()) return false;
  if (!replace) {
    // link + unlink refuses an existing destination atomically; rename would not.
    if (::link(source.c_str(), dest.c_str()) == 0) return ::unlink(source.c_str()) == 0;
    if (errno == EEXIST || PathExists(dest)) return false;
    if (FolderExists(source)) return ::rename(source.c_str(), dest.c_str()) == 0;
    return false;
  }
  if (::rename(source.c_str(), dest.c_str()) != 0) return false;
  // rename leaves both names when they are two hard links of one file; the
  // source name goes, as with MoveFileEx. Another spelling of the very same
  // name ("dir/./a" for "dir/a") is one entry and stays.
  const std::string source_folder = ExtractFilePath(source);
  const std::string dest_folder = ExtractFilePath(dest);
  const bool one_entry = ExtractFileName(source) == ExtractFileName(dest) &&
                         IsSameFile(source_folder.empty() ? "." : source_folder,
                                    dest_folder.empty() ? "." : dest_folder);
  if (!one_entry && IsSameFile(source, dest)) return ::unlink(source.c_str()) == 0;
  return true;
}

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return Stat(a, first) && Stat(b, second) && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

bool FileDelete(const std::string& path) {
  if (FolderExists(path)) return false;
  return ::unlink(path.c_str()) == 0;
}

bool ReadFileAttributes(const std::string& path, uint32_t& attributes) {
  struct stat info {};
  if (!Stat(path, info)) return false;
  attributes = AttributesOf(ExtractFileName(WithoutTrailingSlash(path)), info);
  return true;
}

bool WriteFileAttributes(const std::string& path, uint32_t attributes) {
  struct stat info {};
  if (!Stat(path, info)) return false;
  mode_t mode = info.st_mode & 07777;
  if ((attributes & kAttrReadOnly) != 0) {
    mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  } else {
    mode |= S_IWUSR;
  }
  return ::chmod(path.c_str(), mode) == 0;
}

bool GetFileWriteTime(const std::string& path, double& local_days) {
  struct stat info {};
  if (!Stat(path, info)) return false;
  tm local{};
  if (!localtime_r(&info.st_mtim.tv_sec, &local)) return false;
  LocalDateTime parts;
  parts.year = local.tm_year + 1900;
  parts.month = local.tm_mon + 1;
  parts.day = local.tm_mday;
  parts.hour = local.tm_hour;
  parts.minute = local.tm_min;
  parts.second = local.tm_sec > 59 ? 59 : local.tm_sec;
  local_days = LocalDateTimeToDays(ToFileDateResolution(parts));
  return true;
}

bool SetFileWriteTime(const std::string& path, double local_days) {
  const LocalDateTime parts = ToFileDateResolution(DaysToLocalDateTime(local_days));
  tm local{};
  local.tm_year = parts.year - 1900;
  local.tm_mon = parts.month - 1;
  local.tm_mday = parts.day;
  local.tm_hour = parts.hour;
  local.tm_min = parts.minute;
  local.tm_sec = parts.second;
  local.tm_isdst = -1;  // the daylight rule of that date, not of today
  const time_t when = mktime(&local);
  if (when == static_cast<time_t>(-1)) return false;
  timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
  return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool CreateFolders(const std::string& path) {
  const std::string folder = WithoutTrailingSlash(path);
  if (folder.empty()) return false;
  if (FolderExists(folder)) return true;
  const std::string parent = WithoutTrailingSlash(ExtractFilePath(folder));
  if (!parent.empty() && parent != folder && !FolderExists(parent) && !CreateFolders(parent)) {
    return false;
  }
  if (::mkdir(folder.c_str(), 0777) == 0) return true;
  return errno == EEXIST && FolderExists(folder);
}

bool RemoveFolder(const std::string& path) {
  const std::string folder = WithoutTrailingSlash(path);
  return !folder.empty() && ::rmdir(folder.c_str()) == 0;
}

bool RemoveLink(const std::string& path) {
  struct stat info {};
  const std::string link = WithoutTrailingSlash(path);
  if (::lstat(link.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return false;
  return ::unlink(link.c_str()) == 0;
}

std::vector<FoundFile> FindFiles(const std::string& folder, const std::string& mask) {
  std::vector<FoundFile> found;
  const std::string base = folder.empty() ? std::string(".") : WithoutTrailingSlash(folder);
  std::unique_ptr<DIR, DirCloser> dir(::opendir(base.c_str()));
  if (!dir) return found;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || !MatchesMask(name, mask, false)) continue;
    const std::string path = base + "/" + name;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) continue;
    const bool link = S_ISLNK(info.st_mode);
    if (link && ::stat(path.c_str(), &info) != 0) continue;
    found.push_back({name, AttributesOf(name, info) | (link ? kAttrReparsePoint : 0u)});
  }
  return found;
}

std::string ToSystemCodePage(const std::string& text) {
  return text;
}

}  // namespace vantor::platform
