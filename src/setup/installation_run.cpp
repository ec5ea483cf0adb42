#include "setup/installation_run.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/error_store.h"
#include "lang/lg.h"
#include "lang/lg_keys.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/system_folders.h"
#include "platform/text_case.h"
#include "platform/ui_thread.h"
#include "platform/window_messages.h"
#include "setup/conditions.h"
#include "setup/install_variables.h"
#include "setup/macros.h"
#include "setup/message_dialog.h"
#include "setup/undo.h"
#include "setup/version_search.h"

namespace vantor {

InstallRunObserver InstallRunObservers;
RunningAppWaits RunningApplicationWaits;

namespace {

std::vector<std::string> NonEmptyLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool AnyMutexExists(const std::string& mutex_lines) {
  for (const std::string& name : NonEmptyLines(mutex_lines)) {
    if (platform::NamedMutexExists(name)) return true;
  }
  return false;
}

void AskToClose(const TXUIAppItem& entry, const InstallProgressProc& progress) {
  if (progress) {
    progress(isTemp, 1, CurrentLg().GetText(kTextClosingApplication) + " " + entry.MutexTitle);
  }
  const uint32_t message = platform::RegisterMessageName("APMActivateApplication");
  const RunningAppWaits waits = RunningApplicationWaits;
  const platform::WindowHandle own = platform::ApplicationWindow();
  for (const std::string& title : NonEmptyLines(entry.WndTitle)) {
    for (const platform::WindowHandle window :
         platform::FindTopLevelWindows("TPUtilWindow", title)) {
      if (window == own) continue;
      platform::SendWindowMessageTimeout(window, message, 2, 0, waits.send_timeout_ms);
      std::this_thread::sleep_for(std::chrono::milliseconds(waits.pause_after_window_ms));
    }
  }
  // The application gets its time to close, but once its mutexes are gone
  // there is nothing left to wait for.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(waits.close_wait_ms);
  while (AnyMutexExists(entry.Mutex) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (platform::IsUiThread()) platform::ProcessPendingMessages();
}

// The folder for uninstall records of this product, with its delimiter.
std::string UninstallFolderFor(const TXInstall& script) {
  const bool all_users = script.optAdminRequired || InstallState.Contains(cdAllUsers);
  const std::string base = std::string(all_users ? "<pf>" : "<wpf>") + "Uninstall Information" +
                           platform::kPathDelimiter;
  return platform::WithTrailingDelimiter(ExpandMacros(base + script.UIExt));
}

std::vector<std::string> ExistingUninstallKeys(uint32_t root) {
  std::vector<std::string> names;
  try {
    const auto found = platform::RegistryEnumKeys(UninstallReadRoot(root), kUninstallKey);
    if (found) names = *found;
  } catch (const std::exception&) {
    names.clear();
  }
  // Sorted, one of each name as the registry compares them (ignoring case).
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return platform::UpperCaseText(a) < platform::UpperCaseText(b);
  });
  names.erase(std::unique(names.begin(), names.end(),
                          [](const std::string& a, const std::string& b) {
                            return platform::UpperCaseText(a) == platform::UpperCaseText(b);
                          }),
              names.end());
  return names;
}

void ShowItemError(const TXUICustomItem& item, bool abort) {
  const TXLg& lg = CurrentLg();
  std::string text;
  switch (GetErrorCode()) {
    case kErrCreateFolder:
      text = lg.FormatText(kTextFolderError, {GetErrorText()});
      break;
    case kErrFileOperation:
      text = lg.FormatText(kTextFileError, {GetErrorText()});
      break;
    default:
      text = lg.FormatText(kTextItemError, {item.GetTarget()});
      break;
  }
  if (abort) text += "\r\n" + lg.GetText(kTextInstallAborted);
  ShowMessageDialog(text, lg.GetText(kTextErrorCaption), kIconError, TXCommandFrameClass::TXCmdOK,
                    kResultOK);
}

}  // namespace

int32_t ItemPercent(int i, int n) {
  if (n <= 0) return 1;
  const int64_t numerator = int64_t{i} * 100;
  int64_t q = numerator / n;
  const int64_t r = numerator % n;
  if (2 * r > n || (2 * r == n && (q % 2) != 0)) ++q;
  return static_cast<int32_t>(std::max<int64_t>(q, 1));
}

bool CheckRunningApplications(TXUIAppCollection& entries, const InstallProgressProc& progress) {
  bool result = true;
  try {
    for (int i = 0; i < entries.Count(); ++i) {
      TXUIAppItem& entry = entries.Item(i);
      entry.ExpandPaths();
      if (!AnyMutexExists(entry.Mutex)) continue;
      if (!entry.WndTitle.empty()) AskToClose(entry, progress);
      while (AnyMutexExists(entry.Mutex)) {
        const TXLg& lg = CurrentLg();
        const int answer =
            ShowMessageDialog(lg.FormatText(kTextAppRunning, {entry.MutexTitle, entry.MutexTitle}),
                              lg.GetText(kTextAppRunningCaption), kIconWarning,
                              TXCommandFrameClass::TXCmdOKCancel, kResultOK);
        if (answer == kResultOK) continue;
        // Cancel, or a dialog closed without a button: the user does not want
        // to wait for this application.
        result = false;
        break;
      }
    }
  } catch (const std::exception&) {
    return false;
  }
  return result;
}

bool RunInstallation(TXInstall& script, const InstallProgressProc& progress) {
  return RunInstallationOutcome(script, progress) == RunOutcome::kInstalled;
}

RunOutcome RunInstallationOutcome(TXInstall& script, const InstallProgressProc& progress) {
  UninstallFolder = UninstallFolderFor(script);
  if (!CheckRunningApplications(script.AppItems, progress)) return RunOutcome::kCancelled;

  TXUndo temp_record;
  TXUndoList records;
  const uint32_t root = InstallState.Contains(cdAllUsers) ? kHkeyLocalMachine : kHkeyCurrentUser;
  const std::vector<std::string> existing_keys = ExistingUninstallKeys(root);

  const bool admin = script.optAdminRequired || InstallState.Contains(cdAllUsers);
  const int entry_count = script.AppItems.Count();
  for (int e = 0; e < entry_count; ++e) {
    const TXUIAppItem& entry = script.AppItems.Item(e);
    if (!entry.optSaveLog) continue;
    TXUndo& record = records.AddNew();
    record.LgID = static_cast<uint32_t>(InstallLgID);
    TXUIAppItem& copy = record.AppItems.Add();
    copy.CopyFrom(entry);
    copy.ExpandPaths();
    record.optAdminRequired = admin;
    record.optRestart = script.optRestart;
    record.Design.CopyFrom(script.Design);
    AddUninstallEntry(script, entry, record, existing_keys, root);
  }

  script.SortItems();
  bool result = true;
  if (FindInstalled(script, ExpandMacros("<install>"), optfReinstall)) {
    InstallState.Include(cdReinstall);
  }
  if (!OldFolder.empty()) InstallState.Include(cdOld);
  if (SelectedComponents.none()) SelectedComponents.set(0);

  const int n = script.Items.Count();
  for (int i = 0; i < n; ++i) {
    TXUICustomItem& item = script.Items.Item(i);
    if (!ShouldRun(item)) continue;
    TXUndo* record = item.LogIdx < records.Count() ? &records.Record(item.LogIdx) : nullptr;
    ClearError();
    std::unique_ptr<TXUICustomItem> undo;
    bool ok = false;
    try {
      item.ExpandPaths();
      if (progress) progress(item.Section, ItemPercent(i, n), item.GetTarget());
      if (item.IsUndo) {
        std::unique_ptr<TXPersistent> copy = item.ClassInfo().Create();
        copy->CopyFrom(item);
        undo.reset(static_cast<TXUICustomItem*>(copy.release()));
        ok = true;
      } else {
        ok = item.Execute(undo);
      }
    } catch (...) {
      SetFirstError(kErrItemException, 0, item.GetTarget());
      ok = false;
    }
    if (InstallRunObservers.ItemDone) {
      InstallRunObservers.ItemDone(item, ok && GetErrorCode() == 0, GetErrorCode(), GetErrorText());
    }
    if (GetErrorCode() != 0) {
      ok = false;
      if (item.ErrorOptions == eoShow) {
        ShowItemError(item, false);
      } else if (item.ErrorOptions == eoAbort) {
        ShowItemError(item, true);
        result = false;
        break;
      }
    }
    if (undo) {
      if (item.Section == isTemp) {
        temp_record.Items.Add(std::move(undo));
      } else if (ok && record) {
        record->Items.Add(std::move(undo));
      }
    }
  }

  if (result) {
    for (int r = 0; r < records.Count(); ++r) {
      const bool written = SaveUninstallRecord(records.Record(r));
      if (InstallRunObservers.RecordSaved) {
        const TXUndo& saved = records.Record(r);
        InstallRunObservers.RecordSaved(
            saved.AppItems.Count() > 0 ? saved.AppItems.Item(0).UILog : std::string(), written);
      }
      if (!written) {
        const TXLg& lg = CurrentLg();
        ShowMessageDialog(lg.GetText(kTextRecordNotSaved), lg.GetText(kTextErrorCaption),
                          kIconWarning, TXCommandFrameClass::TXCmdOK, kResultOK);
      }
    }
  }
  UndoItems(temp_record, progress);
  platform::NotifyAssociationsChanged();
  return result ? RunOutcome::kInstalled : RunOutcome::kAborted;
}

}  // namespace vantor
