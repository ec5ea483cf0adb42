// The line syntax of release manifests, read by both vantor-pack release and
// vantor-server:
//
//   # a comment (only at the start of a line, so values may hold "#sha256=")
//   key = value
//
// Keys are lower-case letters, digits and "_"; values are trimmed at both ends and
// taken as they are (no escapes: a localised value such as
// "<en>Calendar</en><hr>Kalendar</hr>" is written straight). A key may repeat; the
// order of the lines is kept because it is the order of the files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::release {

struct ManifestLine {
  std::string Key;
  std::string Value;
  int Line = 0;  // 1-based, for messages
};

// Manifests are short; anything longer is not one.
inline constexpr size_t kMaxManifestSize = 1 << 20;

// False with "line N: reason" for a line without "=", a bad key, a control
// character other than a tab (NUL and a lone CR included), or a text over
// kMaxManifestSize. CR LF line ends are accepted.
bool ParseManifestLines(std::string_view text, std::vector<ManifestLine>& lines,
                        std::string& error);

}  // namespace vantor::release
