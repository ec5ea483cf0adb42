#include "setup/uninstall_record.h"

#include <algorithm>
#include <exception>

#include "lang/lg.h"
#include "lang/lg_keys.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/text_case.h"
#include "setup/install_filer.h"
#include "setup/items_file.h"
#include "setup/items_registry.h"

namespace vantor {
namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && platform::UpperCaseText(a) == platform::UpperCaseText(b);
}

bool StartsIgnoringCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && SameIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Rounded to the nearest integer, halves to even, for a non-negative fraction.
int32_t RoundedPercent(int64_t numerator, int64_t denominator) {
  const int64_t q = numerator / denominator;
  const int64_t r = numerator % denominator;
  if (2 * r > denominator || (2 * r == denominator && (q % 2) != 0))
    return static_cast<int32_t>(q + 1);
  return static_cast<int32_t>(q);
}

}  // namespace

std::string UninstallRecordFileOf(const std::string& uninstall_string) {
  static const std::string kMarker = "/file:\"";
  const size_t start = uninstall_string.find(kMarker);
  if (start == std::string::npos) return {};
  const size_t from = start + kMarker.size();
  const size_t end = uninstall_string.find('"', from);
  if (end == std::string::npos) return {};
  return uninstall_string.substr(from, end - from);
}

uint32_t UninstallReadRoot(uint32_t root) {
  return root == kHkeyLocalMachine ? kHkeyCurrentUser : root;
}

std::string ChooseUninstallEntryName(const TXUIAppItem& entry, const TXUndo& record,
                                     const std::vector<std::string>& existing_keys, uint32_t root) {
  const std::string& title = entry.LogTitle;
  std::vector<std::string> candidates;
  for (const std::string& name : existing_keys) {
    if (SameIgnoringCase(name, title) || StartsIgnoringCase(name, title + "_i")) {
      candidates.push_back(name);
    }
  }
  const std::string record_file =
      record.AppItems.Count() > 0 ? record.AppItems.Item(0).UILog : entry.UILog;
  for (const std::string& name : candidates) {
    // An entry that cannot be read simply does not count as ours.
    try {
      platform::RegistryValue value;
      if (!platform::RegistryRead(root, std::string(kUninstallKey) + "\\" + name, "UninstallString",
                                  value) ||
          value.data.empty()) {
        continue;
      }
      const std::string file = UninstallRecordFileOf(value.data);
      if (!file.empty() && SameIgnoringCase(file, record_file)) return name;
    } catch (const std::exception&) {
    }
  }
  const auto taken = [&](const std::string& name) {
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](const std::string& c) { return SameIgnoringCase(c, name); });
  };
  std::string name = title;
  // Every candidate takes at most one number, so this ends within
  // candidates.size() + 1 rounds.
  for (size_t n = 1; taken(name); ++n) name = title + "_i" + std::to_string(n);
  return name;
}

void AddUninstallEntry(TXInstall& script, const TXUIAppItem& entry, const TXUndo& record,
                       const std::vector<std::string>& existing_keys, uint32_t root) {
  if (!entry.optSaveLog) return;
  const std::string key =
      std::string(kUninstallKey) + "\\" +
      ChooseUninstallEntryName(entry, record, existing_keys, UninstallReadRoot(root));
  const uint32_t lg_id = record.LgID;
  const auto info = [&](const char* name) { return entry.UIInfo.Text(name, lg_id); };
  const auto prepare = [&](TXUICustomItem& item) {
    item.Condition = TXUIConditions{cdAlways};
    item.Component = 0;
    item.LgID = 0;
    item.LogIdx = entry.LogIdx;
  };

  auto& key_item = script.Items.AddNew<TXUIRegKeyItem>();
  prepare(key_item);
  key_item.RootID = root;
  key_item.KeyName = key;
  key_item.Options = optrNone;
  key_item.ErrorOptions = eoShow;
  key_item.SaveUndo = true;
  key_item.Section = isReg;

  const std::string values[][2] = {
      {"DisplayName", entry.Title},
      {"DisplayIcon", entry.Icon},
      {"DisplayVersion", entry.Version},
      {"Publisher", info("Publisher")},
      {"URLInfoAbout", info("URLInfoAbout")},
      {"URLUpdateInfo", info("URLUpdateInfo")},
      {"HelpLink", info("HelpLink")},
      {"Contact", info("Contact")},
      {"Comments",
       CurrentLg().GetText(kTextInstalledIn) + ": " + entry.Folder + "\r\n" + info("Comments")},
      {"UninstallString", "\"" + entry.UIExe + "\" /file:\"" + entry.UILog + "\""},
  };
  for (const auto& [name, value] : values) {
    auto& value_item = script.Items.AddNew<TXUIRegValItem>();
    prepare(value_item);
    value_item.RootID = root;
    value_item.KeyName = key;
    value_item.ValueName = name;
    value_item.Value = value;
    value_item.ValueType = optrString;
    value_item.Options = optrNone;
    value_item.ErrorOptions = eoIgnore;
    value_item.SaveUndo = true;
    value_item.Section = isReg;
  }

  auto& delete_item = script.Items.AddNew<TXUIDelFileItem>();
  prepare(delete_item);
  delete_item.FileName = entry.UILog;
  delete_item.IsUndo = true;
  delete_item.ErrorOptions = eoIgnore;
  delete_item.Section = isFile;
}

bool SaveUninstallRecord(TXUndo& record) {
  if (record.AppItems.Count() == 0) return false;
  const std::string path = record.AppItems.Item(0).UILog;
  if (path.empty()) return false;
  if (platform::FileExists(path)) {
    TXUndo old;
    // A damaged record gives what could be read; the rest is lost with it.
    LoadUndoFile(path, old);
    old.Items.ReverseItems();
    while (!old.Items.Empty()) {
      std::unique_ptr<TXPersistent> item = old.Items.Extract(0);
      bool known = false;
      for (int i = 0; i < record.Items.Count() && !known; ++i) {
        known = record.Items.At(i).Equals(*item);
      }
      if (!known) record.Items.Insert(0, std::move(item));
    }
  }
  return SaveUndoFile(path, record);
}

bool UndoItems(TXUndo& record, const InstallProgressProc& progress) {
  bool result = true;
  for (int j = record.Items.Count() - 1; j >= 0; --j) {
    TXUICustomItem& item = record.Items.Item(j);
    const int n = record.Items.Count();
    if (progress) {
      int32_t percent = RoundedPercent(int64_t{n - j} * 100, n);
      if (percent <= 1) percent = 2;
      progress(item.Section, percent, item.GetTarget());
    }
    bool ok = false;
    try {
      item.SaveUndo = false;
      std::unique_ptr<TXUICustomItem> undo;
      ok = item.Execute(undo);
    } catch (const std::exception&) {
      ok = false;
    }
    result = ok;
    if (ok) record.Items.Delete(j);
  }
  platform::NotifyAssociationsChanged();
  return result;
}

}  // namespace vantor
