// The state of a Windows machine that an installation touches, read back
// through the Win32 API as sorted text lines, so that a test can compare it
// with an expected-state file.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vantor::test_support {

// What to read. Paths are absolute, without a trailing delimiter.
struct WatchedState {
  // Folder trees: every file with its size and CRC-32, records by their item
  // count, INI files by their sections, shortcuts by their link fields, and
  // empty folders. A missing folder gives no lines.
  std::vector<std::string> folders;
  // Single files (a missing one gives no line).
  std::vector<std::string> files;
  // Registry key trees as "HKCU\\..." or "HKLM\\...": every key and value.
  std::vector<std::string> keys;
  // Registry keys whose subkeys starting with a prefix (compared ignoring
  // case) are read as trees: {key, prefix}.
  std::vector<std::pair<std::string, std::string>> key_prefixes;
  // Machine-dependent text replaced by a name in every line, in this order
  // (a folder below another one first): {text, name}.
  std::vector<std::pair<std::string, std::string>> names;
};

std::vector<std::string> ReadMachineState(const WatchedState& watched);

// The lines of `expected` that `actual` lacks ("- ") and the ones it has
// beyond them ("+ "); empty when both are the same.
std::string StateDifference(const std::vector<std::string>& expected,
                            const std::vector<std::string>& actual);

}  // namespace vantor::test_support
