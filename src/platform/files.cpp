#include "platform/files.h"

#include <atomic>
#include <chrono>
#include <cstdio>

#include "platform/system_folders.h"

namespace vantor::platform {
namespace {

bool IsDelimiter(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/' || c == ':';
#else
  return c == '/';
#endif
}

char Fold(char c, bool ignore_case) {
  return ignore_case && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Match(const char* name, const char* mask, bool ignore_case) {
  // Iterative with one back-track point: linear in practice, no recursion
  // depth that a long mask from a script could exhaust.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (*mask == '*') {
      star = mask++;
      resume = name;
    } else if (*mask == '?' || (*mask && Fold(*mask, ignore_case) == Fold(*name, ignore_case))) {
      ++mask;
      ++name;
    } else if (star) {
      mask = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*mask == '*') ++mask;
  return *mask == '\0';
}

}  // namespace

bool MatchesMask(const std::string& name, const std::string& mask, bool ignore_case) {
  // Windows lets "*.*" stand for every name, dot or not.
  if (mask == "*.*" || mask == "*") return true;
  return Match(name.c_str(), mask.c_str(), ignore_case);
}

std::string ExtractFilePath(const std::string& path) {
  size_t i = path.size();
  while (i > 0 && !IsDelimiter(path[i - 1])) --i;
  return path.substr(0, i);
}

std::string ExtractFileName(const std::string& path) {
  return path.substr(ExtractFilePath(path).size());
}

std::string ExtractFileExt(const std::string& path) {
  const std::string name = ExtractFileName(path);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string TempFileName(const std::string& folder, const std::string& prefix) {
  static std::atomic<uint32_t> counter{0};
  const std::string base = WithTrailingDelimiter(folder) + prefix;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto ticks =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const uint32_t unique = static_cast<uint32_t>(ticks ^ (ticks >> 32)) + 7919u * ++counter;
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "%08x.tmp", unique);
    FileHandle file;
    // Creating it exclusively is what reserves the name.
    if (file.Open(base + suffix, FileOpen::kCreateNew, FileShare::kDenyNone)) return base + suffix;
    if (PathExists(base + suffix)) continue;
    return {};  // the folder itself is unusable
  }
  return {};
}

bool WriteFileReplacing(const std::string& path, const std::function<bool(FileHandle&)>& write,
                        FileShare share) {
  std::string folder = ExtractFilePath(path);
  if (folder.empty()) folder = ".";
  const std::string temporary = TempFileName(folder, "~vt");
  if (temporary.empty()) return false;
  // Only a file that replaces another is forced to disk before the move: there
  // the old content is at stake if the machine stops. A new file has nothing to
  // lose, and a flush per file made installing thousands of them 20 times
  // slower than unpacking the same files with tar.
  const bool replacing = PathExists(path);
  FileHandle file;
  bool ok =
      file.Open(temporary, FileOpen::kCreate, share) && write(file) && (!replacing || file.Flush());
  // Closing can be where the system reports that the data did not fit.
  ok = file.Close() && ok;
  if (ok) ok = FileMove(temporary, path, true);
  if (!ok) FileDelete(temporary);
  return ok;
}

bool WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes) {
  return WriteFileReplacing(path, [&](FileHandle& file) {
    return file.WriteAll(bytes.data(), static_cast<int64_t>(bytes.size()));
  });
}

}  // namespace vantor::platform
