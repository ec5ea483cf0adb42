// What the installation run does with its uninstall records: the entry in the
// system's list of installed programs that points the uninstaller at a record
// file, the merge of a record with the file of an earlier installation, and
// the reversal of a record.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "setup/install.h"
#include "setup/undo.h"

namespace vantor {

// (section, percent 1..100, text) on the thread doing the work.
using InstallProgressProc =
    std::function<void(TXUISection section, int32_t percent, const std::string& text)>;

// The key below a registry root that holds one subkey per installed program.
inline constexpr const char* kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// The record file an UninstallString hands to the uninstaller: the text
// between the first `/file:"` and the next double quote; empty without one.
std::string UninstallRecordFileOf(const std::string& uninstall_string);

// Where the entries written for `root` really are: registry items put
// machine-wide keys into the user's branch, so the entries of earlier
// installations are looked for there too.
uint32_t UninstallReadRoot(uint32_t root);

// The name of the uninstall entry for `record`'s file: an existing key among
// `existing_keys` whose UninstallString already names that file, otherwise
// entry.LogTitle, or LogTitle + "_i" + n with the first n whose name is free
// (names compared ignoring case).
std::string ChooseUninstallEntryName(const TXUIAppItem& entry, const TXUndo& record,
                                     const std::vector<std::string>& existing_keys, uint32_t root);

// Appends the items that write the uninstall entry of `entry` (one key, its
// ten values) and the item that makes the uninstaller delete the record file
// to script.Items. Nothing unless entry.optSaveLog.
void AddUninstallEntry(TXInstall& script, const TXUIAppItem& entry, const TXUndo& record,
                       const std::vector<std::string>& existing_keys, uint32_t root);

// Merges the record with the file at its entry's UILog (older undo items the
// record lacks go first, in their old order) and replaces the file. False
// when the file could not be written.
bool SaveUninstallRecord(TXUndo& record);

// Executes the record's items from last to first; a succeeded item leaves the
// record, a failed one stays. True when the first item succeeded (or the
// record was empty).
bool UndoItems(TXUndo& record, const InstallProgressProc& progress);

}  // namespace vantor
