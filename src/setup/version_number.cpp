#include "setup/version_number.h"

#include <charconv>

#include "platform/file_version.h"

namespace vantor {
namespace {

uint32_t ParsePart(std::string_view part) {
  // Surrounding blanks are forgiven: version texts arrive from files and servers.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!part.empty() && blank(part.front())) part.remove_prefix(1);
  while (!part.empty() && blank(part.back())) part.remove_suffix(1);
  uint32_t value = 0;
  const char* end = part.data() + part.size();
  if (!part.empty() && part.front() == '+') part.remove_prefix(1);
  if (part.empty()) return 0;
  const auto [ptr, ec] = std::from_chars(part.data(), end, value, 10);
  if (ec != std::errc() || ptr != end) return 0;
  return value;
}

int Sign(uint32_t a, uint32_t b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

std::string VersionNumber::ToString() const {
  return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Release) + "." +
         std::to_string(Build);
}

VersionNumber ParseVersionNumber(std::string_view text) {
  uint32_t parts[4] = {};
  for (int i = 0; i < 4; ++i) {
    const size_t dot = text.find('.');
    parts[i] = ParsePart(text.substr(0, dot));
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  return {parts[0], parts[1], parts[2], parts[3]};
}

int CompareVersions(const VersionNumber& a, const VersionNumber& b) {
  if (int s = Sign(a.Build, b.Build)) return s;
  if (int s = Sign(a.Major, b.Major)) return s;
  if (int s = Sign(a.Minor, b.Minor)) return s;
  return Sign(a.Release, b.Release);
}

bool VersionInRange(const VersionNumber& v, const VersionNumber& from, const VersionNumber& to) {
  return CompareVersions(from, v) <= 0 && CompareVersions(v, to) <= 0;
}

bool GetFileVersionNumber(const std::string& path, VersionNumber& version) {
  platform::FixedFileVersion fixed;
  const bool ok = platform::ReadFileVersion(path, fixed);
  version.Major = fixed.file_version_ms >> 16;
  version.Minor = fixed.file_version_ms & 0xFFFF;
  version.Release = fixed.file_version_ls >> 16;
  version.Build = fixed.file_version_ls & 0xFFFF;
  return ok;
}

}  // namespace vantor
