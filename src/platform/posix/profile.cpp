#include "platform/profile.h"

#include "platform/files.h"
#include "platform/ini_text.h"
#include "platform/machine_root.h"
#include "platform/posix/locked_file.h"

namespace vantor::platform {
namespace {

// Windows keeps its own file and private files named without a folder in the
// Windows folder; here that place is the machine's data folder.
std::string ProfilePath(const std::string& file) {
  const std::string folder = MachineDataFolder();
  if (file.empty()) return folder.empty() ? std::string() : folder + "/win.ini";
  if (ExtractFilePath(file).empty()) return folder.empty() ? std::string() : folder + "/" + file;
  return file;
}

}  // namespace

bool ProfileWriteString(const std::string& file, const std::string& section,
                        const std::optional<std::string>& key,
                        const std::optional<std::string>& value) {
  const std::string path = ProfilePath(file);
  if (path.empty() || section.empty()) return false;
  return posix::ChangeLocked(path, [&](std::string& text) {
    const std::optional<std::string_view> key_view =
        key ? std::optional<std::string_view>(*key) : std::nullopt;
    const std::optional<std::string_view> value_view =
        value ? std::optional<std::string_view>(*value) : std::nullopt;
    text = IniWriteString(text, section, key_view, value_view);
    return true;
  });
}

bool ProfileWriteSection(const std::string& file, const std::string& section,
                         const std::optional<std::string>& entries) {
  const std::string path = ProfilePath(file);
  if (path.empty() || section.empty()) return false;
  return posix::ChangeLocked(path, [&](std::string& text) {
    text = IniWriteSection(text, section,
                           entries ? std::optional<std::string_view>(*entries) : std::nullopt);
    return true;
  });
}

std::string ProfileReadString(const std::string& file, const std::string& section,
                              const std::string& key, const std::string& fallback) {
  const std::string path = ProfilePath(file);
  std::string result = fallback;
  if (path.empty()) return result;
  posix::ReadLocked(path, [&](const std::string& text) {
    if (auto value = IniReadString(text, section, key)) result = *value;
  });
  return result;
}

}  // namespace vantor::platform
