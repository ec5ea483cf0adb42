// The installation run: executes a loaded setup script on this machine, with
// the uninstall records and entries of its applications, progress, error
// messages by each item's ErrorOptions, and the reversal of temporary items.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "setup/install.h"
#include "setup/uninstall_record.h"

namespace vantor {

// How long the running-application check lets an application close. The
// defaults are the product's; tests shorten them.
struct RunningAppWaits {
  uint32_t send_timeout_ms = 5000;
  uint32_t pause_after_window_ms = 100;
  uint32_t close_wait_ms = 6000;
};
extern RunningAppWaits RunningApplicationWaits;

// What a run did, for a log of the attempt: each item that ran with its
// result and the error it left (code 0: none), each uninstall record with
// whether it was written. Called on the run's thread; empty: nothing.
struct InstallRunObserver {
  std::function<void(const TXUICustomItem& item, bool ok, int32_t error_code,
                     const std::string& error_text)>
      ItemDone;
  std::function<void(const std::string& path, bool written)> RecordSaved;
};
extern InstallRunObserver InstallRunObservers;

// i * 100 / n rounded to the nearest integer, halves to even, and never below 1.
int32_t ItemPercent(int i, int n);

// Expands each entry's paths in place, asks a running application (one of
// its Mutex lines names an existing mutex) to close through its TPUtilWindow
// windows named in WndTitle, and asks the user (OK / Cancel) while it still
// runs. False when the user cancelled for any entry.
bool CheckRunningApplications(TXUIAppCollection& entries, const InstallProgressProc& progress);

// The whole run. False when the user cancelled at the running-application
// check (then nothing changed) or an eoAbort item failed (then no record was
// written).
bool RunInstallation(TXInstall& script, const InstallProgressProc& progress);

// The same run, telling an abort apart from a cancel at the
// running-application check (for callers that report them differently).
enum class RunOutcome { kInstalled, kAborted, kCancelled };
RunOutcome RunInstallationOutcome(TXInstall& script, const InstallProgressProc& progress);

}  // namespace vantor
