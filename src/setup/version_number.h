// Four-part version numbers (Major.Minor.Release.Build) as file items and the
// version search compare them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantor {

struct VersionNumber {
  uint32_t Major = 0;
  uint32_t Minor = 0;
  uint32_t Release = 0;
  uint32_t Build = 0;

  // All four parts zero: "no version".
  bool IsEmpty() const { return Major == 0 && Minor == 0 && Release == 0 && Build == 0; }
  // "Major.Minor.Release.Build" in decimal.
  std::string ToString() const;

  // Field-wise equality; ordering is CompareVersions, which is not field order.
  bool operator==(const VersionNumber&) const = default;
};

// Splits at "." and reads the first four parts as decimal numbers. A missing or
// non-numeric part (also a negative one, or one beyond 32 bits) is 0; parts after
// the fourth are ignored. Never fails: "1.2" is 1.2.0.0, "abc" is 0.0.0.0.
VersionNumber ParseVersionNumber(std::string_view text);

// The sign (-1, 0, 1) of the first difference, comparing Build first, then
// Major, Minor and Release, each as an unsigned number. Build leads on purpose:
// 1.0.0.5 ranks above 2.0.0.4.
int CompareVersions(const VersionNumber& a, const VersionNumber& b);

// From <= v <= To in the order of CompareVersions.
bool VersionInRange(const VersionNumber& v, const VersionNumber& from, const VersionNumber& to);

// The file version of the file's version resource. False, with 0.0.0.0, when
// the file has none (or is missing or unreadable).
bool GetFileVersionNumber(const std::string& path, VersionNumber& version);

}  // namespace vantor
