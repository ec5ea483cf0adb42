// The uninstaller's sequence over one uninstall record: read it, confirm,
// close the running application, reverse the record, clean the folders the
// record names, and remove the record file and the uninstall entry. The
// Windows uninstaller and the tests drive the same sequence.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "setup/uninstall_record.h"

namespace vantor {

enum class UninstallOutcome {
  kUninstalled,    // every undo item succeeded; record file and entry are gone
  kItemsLeft,      // some undo items failed: they stay in the record and the entry stays
  kNoRecord,       // the record file is missing; nothing was changed
  kDamagedRecord,  // the record cannot be read in full; nothing was changed
  kDeclined,       // the user said No to the confirmation; nothing was changed
  kCancelled,      // cancelled while the application was running; nothing was changed
};

struct UninstallSteps {
  // No questions and no messages: the record is reversed without
  // confirmation, a still running application cancels the uninstall and a
  // restart is only reported.
  bool silent = false;
  // Called once the record is read, before the first question, with the
  // language of the installation that wrote it.
  std::function<void(uint32_t lg_id)> select_language;
  InstallProgressProc progress;
  // Called once the user agreed and the application is closed, just before
  // the first change, with the record about to be reversed (the Windows
  // uninstaller moves itself out of a folder the record removes).
  std::function<void(const TXUndo& record)> before_changes;
  // Restarts the machine after the user agreed; false when it could not.
  std::function<bool()> restart;
};

struct UninstallReport {
  UninstallOutcome outcome = UninstallOutcome::kNoRecord;
  std::string title;            // the application's title, once the record is read
  int items = 0;                // undo items in the record
  int undone = 0;               // of those, reversed
  bool restart_needed = false;  // the record asks for a restart that did not happen
};

// Reads `record_file` with the uninstall filer and reverses it.
UninstallReport UninstallRecord(const std::string& record_file, const UninstallSteps& steps);

// Whether `folder` may be cleaned with everything it holds: an absolute
// folder below a drive root that is none of the system's well-known folders
// nor one of their ancestors.
bool IsCleanableFolder(const std::string& folder);

// Deletes `folder` with everything in it, never following links or
// junctions out of it. True when the folder is gone afterwards.
bool DeleteFolderTree(const std::string& folder);

}  // namespace vantor
