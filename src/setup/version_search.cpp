#include "setup/version_search.h"

#include <exception>

#include "platform/files.h"
#include "platform/registry.h"
#include "platform/system_folders.h"
#include "setup/install_variables.h"
#include "setup/macros.h"

namespace vantor {
namespace {

// The text between `marker` and the next double quote; nullopt-like false
// when the marker is missing. A missing closing quote takes the rest.
bool CutAfter(const std::string& value, const std::string& marker, std::string& path) {
  const size_t at = value.find(marker);
  if (at == std::string::npos) return false;
  const size_t from = at + marker.size();
  const size_t end = value.find('"', from);
  path = value.substr(from, end == std::string::npos ? std::string::npos : end - from);
  return true;
}

// The file version, 0.0.0.0 for a file without a version resource.
VersionNumber InstalledVersion(const std::string& path) {
  VersionNumber version;
  GetFileVersionNumber(path, version);
  return version;
}

bool Matches(const TXUICustomSearchVersionItem& item, const std::string& candidate) {
  if (candidate.empty() || !platform::FileExists(candidate)) return false;
  return VersionMatches(InstalledVersion(candidate), item.FromVersion, item.ToVersion,
                        item.Options);
}

// The candidate a registry search item names: the folder of the path in the
// value, followed by FileName; empty when the key or value is missing.
std::string RegistryCandidate(TXUIRegSearchVersionItem& item) {
  item.KeyName = ExpandMacros(item.KeyName);
  item.ValueName = ExpandMacros(item.ValueName);
  // The installer keeps machine-wide keys in the user's branch.
  const uint32_t root = item.RootID == kHkeyLocalMachine ? kHkeyCurrentUser : item.RootID;
  platform::RegistryValue value;
  if (!platform::RegistryValueExists(root, item.KeyName, item.ValueName) ||
      !platform::RegistryRead(root, item.KeyName, item.ValueName, value)) {
    return {};
  }
  return platform::ExtractFilePath(PathFromRegistryValue(value.data)) + item.FileName;
}

}  // namespace

bool VersionMatches(const VersionNumber& v, const std::string& from_text,
                    const std::string& to_text, TXUISearchCheckOptions options) {
  const VersionNumber from = ParseVersionNumber(from_text);
  const VersionNumber to = ParseVersionNumber(to_text);
  if (!VersionInRange(v, from, to)) return false;
  if (options == optcBuild) return from.Build <= v.Build && v.Build <= to.Build;
  return true;
}

std::string PathFromRegistryValue(const std::string& value) {
  std::string path;
  if (CutAfter(value, "-f\"", path)) return path;
  if (CutAfter(value, "/file:\"", path)) return path;
  if (CutAfter(value, "\"/UNINST=", path)) return path;
  if (CutAfter(value, " \"", path)) return path;
  if (CutAfter(value, "\"", path)) return path;
  return value;
}

void SearchInstalled(TXInstall& script) {
  script.SortItems();
  OldFolder.clear();
  UpgradeFolder.clear();
  for (TXUICustomItem* base : script.SearchItems) {
    auto* item = dynamic_cast<TXUICustomSearchVersionItem*>(base);
    if (!item) continue;
    std::string& target = item->Find == optfOld ? OldFolder : UpgradeFolder;
    if (!target.empty()) continue;
    item->FileName = ExpandMacros(item->FileName);
    std::string candidate;
    if (auto* reg = dynamic_cast<TXUIRegSearchVersionItem*>(item)) {
      try {
        candidate = RegistryCandidate(*reg);
      } catch (const std::exception&) {
        candidate.clear();
      }
    } else {
      candidate = item->FileName;
    }
    if (Matches(*item, candidate)) target = platform::ExtractFilePath(candidate);
  }
}

bool FindInstalled(TXInstall& script, const std::string& folder, TXUISearchOptions find) {
  // Without a folder the candidate would be a bare file name, found in
  // whatever folder the process happens to run in.
  if (folder.empty()) return false;
  try {
    script.SortItems();
    for (TXUICustomItem* base : script.SearchItems) {
      auto* item = dynamic_cast<TXUICustomSearchVersionItem*>(base);
      if (!item || item->Find != find) continue;
      item->FileName = ExpandMacros(item->FileName);
      const std::string name = dynamic_cast<TXUIRegSearchVersionItem*>(item)
                                   ? item->FileName
                                   : platform::ExtractFileName(item->FileName);
      if (Matches(*item, platform::WithTrailingDelimiter(folder) + name)) return true;
    }
  } catch (const std::exception&) {
  }
  return false;
}

}  // namespace vantor
