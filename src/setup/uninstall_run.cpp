#include "setup/uninstall_run.h"

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "core/error_store.h"
#include "lang/lg.h"
#include "lang/lg_keys.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/system_folders.h"
#include "platform/text_case.h"
#include "setup/install_filer.h"
#include "setup/installation_run.h"
#include "setup/items_file.h"
#include "setup/message_dialog.h"

namespace vantor {
namespace {

// Deeper trees than this are not something an installed program leaves
// behind; stopping keeps a hostile tree from exhausting the stack.
constexpr int kMaxFolderDepth = 64;

std::string Normalised(std::string path) {
#ifdef _WIN32
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  path = platform::UpperCaseText(path);
#endif
  return platform::WithTrailingDelimiter(std::move(path));
}

bool SamePath(const std::string& a, const std::string& b) {
  return !a.empty() && !b.empty() && Normalised(a) == Normalised(b);
}

// A silent run asks nobody: every question gets the answer that changes the
// least (Cancel, No), for as long as the run lasts.
class SilentDialogs {
 public:
  explicit SilentDialogs(bool silent) : active_(silent) {
    if (!active_) return;
    saved_ = std::move(MessageDialog);
    MessageDialog = [](const std::string&, const std::string&, uint32_t, TXCommandFrameClass frame,
                       int default_result) {
      switch (frame) {
        case TXCommandFrameClass::TXCmdOKCancel:
        case TXCommandFrameClass::TXCmdResumeExitSetup:
        case TXCommandFrameClass::TXCmdRenameOverwriteCancel:
          return kResultCancel;
        case TXCommandFrameClass::TXCmdYesNo:
          return kResultNo;
        case TXCommandFrameClass::TXCmdStopContinue:
          return kResultYes;  // Stop
        default:
          return default_result;
      }
    };
  }
  ~SilentDialogs() {
    if (active_) MessageDialog = std::move(saved_);
  }
  SilentDialogs(const SilentDialogs&) = delete;
  SilentDialogs& operator=(const SilentDialogs&) = delete;

 private:
  bool active_;
  MessageDialogProc saved_;
};

void Tell(const UninstallSteps& steps, uint32_t key, const std::string& argument, uint32_t icon) {
  if (steps.silent) return;
  const TXLg& lg = CurrentLg();
  ShowMessageDialog(lg.FormatText(key, {argument}), lg.GetText(kTextUninstallCaption), icon,
                    TXCommandFrameClass::TXCmdOK, kResultOK);
}

std::vector<std::string> Lines(const TXStringList& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) {
    std::string line = list[i];
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

struct SavedEntry {
  uint32_t root;
  std::string key;
  std::vector<std::pair<std::string, platform::RegistryValue>> values;
};

// The uninstall entries whose UninstallString hands this record file to the
// uninstaller, with their values; no other entry is ever touched.
std::vector<SavedEntry> EntriesOf(const std::string& record_file, const std::string& logged_file) {
  std::vector<SavedEntry> entries;
  for (const uint32_t root : {kHkeyCurrentUser, kHkeyLocalMachine}) {
    try {
      const auto keys = platform::RegistryEnumKeys(root, kUninstallKey);
      if (!keys) continue;
      for (const std::string& name : *keys) {
        const std::string key = std::string(kUninstallKey) + "\\" + name;
        platform::RegistryValue value;
        if (!platform::RegistryRead(root, key, "UninstallString", value)) continue;
        const std::string file = UninstallRecordFileOf(value.data);
        if (file.empty() || !(SamePath(file, record_file) || SamePath(file, logged_file))) continue;
        SavedEntry entry{root, key, {}};
        for (const std::string& value_name :
             platform::RegistryEnumValues(root, key).value_or(std::vector<std::string>{})) {
          platform::RegistryValue saved;
          if (platform::RegistryRead(root, key, value_name, saved)) {
            entry.values.emplace_back(value_name, saved);
          }
        }
        entries.push_back(std::move(entry));
      }
    } catch (const std::exception&) {
      // An entry that cannot be read stays as it is.
    }
  }
  return entries;
}

void RemoveEntries(const std::vector<SavedEntry>& entries) {
  for (const SavedEntry& entry : entries) {
    try {
      platform::RegistryDeleteTree(entry.root, entry.key);
    } catch (const std::exception&) {
    }
  }
}

// Puts the entries back (the record's own undo items may have removed them)
// so that what is left can still be reached from the list of programs.
void RestoreEntries(const std::vector<SavedEntry>& entries) {
  for (const SavedEntry& entry : entries) {
    try {
      if (!platform::RegistryCreateKey(entry.root, entry.key)) continue;
      for (const auto& [name, value] : entry.values) {
        platform::RegistryWrite(entry.root, entry.key, name, value);
      }
    } catch (const std::exception&) {
    }
  }
}

void CleanFolders(const TXUIAppItem& entry) {
  if (!entry.optCleanFolders) return;
  for (const std::string& folder : Lines(entry.CleanFolders)) {
    if (IsCleanableFolder(folder)) DeleteFolderTree(folder);
  }
}

bool DeleteTree(const std::string& folder, int depth) {
  if (depth > kMaxFolderDepth) return false;
  const std::string base = platform::WithTrailingDelimiter(folder);
  for (const platform::FoundFile& found : platform::FindFiles(base, "*")) {
    const std::string path = base + found.name;
    if ((found.attributes & platform::kAttrReparsePoint) != 0) {
      // A link or junction: remove the link itself, never what it points at.
      platform::RemoveLink(path);
    } else if (found.IsFolder()) {
      DeleteTree(path, depth + 1);
    } else {
      platform::WriteFileAttributes(path, platform::kAttrNormal);
      platform::FileDelete(path);
    }
  }
  platform::RemoveFolder(folder);
  return !platform::PathExists(folder);
}

}  // namespace

bool IsCleanableFolder(const std::string& folder) {
  if (folder.empty()) return false;
  const std::string path = Normalised(folder);
#ifdef _WIN32
  const std::string root = platform::DriveRoot(path);
#else
  const std::string root = path.front() == '/' ? "/" : "";
#endif
  if (root.empty() || path.size() <= root.size()) return false;
  // "." and ".." would let a harmless-looking line climb out.
  const char delimiter = platform::kPathDelimiter;
  size_t start = root.size();
  while (start < path.size()) {
    size_t end = path.find(delimiter, start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  const platform::SystemFolders f =
      platform::ComputeSystemFolders(platform::NativeSystemFolderSource());
  for (const std::string* known :
       {&f.windows, &f.system, &f.temp, &f.program_files, &f.user_programs, &f.home, &f.desktop,
        &f.app_data, &f.documents, &f.music, &f.pictures}) {
    if (known->empty()) continue;
    const std::string well_known = Normalised(*known);
    // The folder itself, or one that holds it.
    if (well_known.compare(0, path.size(), path) == 0) return false;
  }
  return true;
}

bool DeleteFolderTree(const std::string& folder) {
  if (!platform::FolderExists(folder)) return !platform::PathExists(folder);
  return DeleteTree(folder, 0);
}

UninstallReport UninstallRecord(const std::string& record_file, const UninstallSteps& steps) {
  UninstallReport report;
  const SilentDialogs silent(steps.silent);
  if (!platform::FileExists(record_file)) {
    report.outcome = UninstallOutcome::kNoRecord;
    Tell(steps, kTextRecordMissing, record_file, kIconError);
    return report;
  }
  TXUndo record;
  ClearError();
  // A record read only in part would uninstall only in part and then lose
  // the rest with the file: nothing is touched unless it reads in full.
  const TXFilerClass strict_filer = [] {
    auto filer = std::make_unique<TXUninstallFiler>();
    filer->Strict = true;
    return std::unique_ptr<TXFiler>(std::move(filer));
  };
  if (!LoadFromFile(record_file, strict_filer, &record) || record.AppItems.Count() == 0) {
    report.outcome = UninstallOutcome::kDamagedRecord;
    Tell(steps, kTextRecordDamaged, record_file, kIconError);
    return report;
  }
  TXUIAppItem& entry = record.AppItems.Item(0);
  report.title = entry.Title;
  report.items = record.Items.Count();
  if (steps.select_language) steps.select_language(record.LgID);
  const TXLg& lg = CurrentLg();

  if (!steps.silent &&
      ShowMessageDialog(lg.FormatText(kTextConfirmUninstall, {entry.Title}),
                        lg.GetText(kTextUninstallCaption), kIconQuestion,
                        TXCommandFrameClass::TXCmdYesNo, kResultNo) != kResultYes) {
    report.outcome = UninstallOutcome::kDeclined;
    return report;
  }
  if (!CheckRunningApplications(record.AppItems, steps.progress)) {
    report.outcome = UninstallOutcome::kCancelled;
    return report;
  }

  const std::vector<SavedEntry> entries = EntriesOf(record_file, entry.UILog);
  // What the program wrote into its clean folders would keep the folders of
  // the record from going, so they go first.
  if (steps.before_changes) steps.before_changes(record);
  CleanFolders(entry);
  // After an upgrade the record lists the older version's items first, so
  // they are reversed after the folders that hold them and those folders stay.
  // Another pass over what is left removes them; passes end when one removes
  // nothing, so at most one pass per item.
  for (int left = record.Items.Count(); left > 0;) {
    UndoItems(record, steps.progress);
    if (record.Items.Count() == left) break;
    left = record.Items.Count();
  }
  report.undone = report.items - record.Items.Count();
  if (record.Items.Empty()) {
    RemoveEntries(entries);
    platform::FileDelete(record_file);
    report.outcome = UninstallOutcome::kUninstalled;
    Tell(steps, kTextUninstallDone, entry.Title, kIconInformation);
  } else {
    // What failed stays in the record (written again where an undo item
    // already deleted the file), and the entry stays to reach it. The next
    // run deletes the record file before the folders that hold it.
    bool deletes_itself = false;
    for (int i = 0; i < record.Items.Count(); ++i) {
      const auto* del = dynamic_cast<const TXUIDelFileItem*>(&record.Items.Item(i));
      deletes_itself = deletes_itself || (del && SamePath(del->FileName, record_file));
    }
    if (!deletes_itself) {
      auto& del = record.Items.AddNew<TXUIDelFileItem>();
      del.FileName = record_file;
      del.ErrorOptions = eoIgnore;
      del.Section = isFile;
    }
    RestoreEntries(entries);
    SaveUndoFile(record_file, record);
    report.outcome = UninstallOutcome::kItemsLeft;
    Tell(steps, kTextUninstallIncomplete, entry.Title, kIconWarning);
  }

  if (record.optRestart) {
    report.restart_needed = true;
    if (!steps.silent &&
        ShowMessageDialog(lg.FormatText(kTextRestartNow, {entry.Title}),
                          lg.GetText(kTextUninstallCaption), kIconQuestion,
                          TXCommandFrameClass::TXCmdYesNo, kResultYes) == kResultYes &&
        steps.restart && steps.restart()) {
      report.restart_needed = false;
    }
  }
  return report;
}

}  // namespace vantor
