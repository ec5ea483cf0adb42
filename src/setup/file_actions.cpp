// The actions of the folder and file items.
//
// Every file an item writes is written beside its destination first and moved
// over it only when complete: a full disk or cut data leaves the installed file
// as it was instead of half of a new one.
#include "setup/file_actions.h"

#include <cstdio>
#include <stdexcept>

#include "core/error_store.h"
#include "lang/lg.h"
#include "lang/lg_keys.h"
#include "platform/file_time.h"
#include "platform/files.h"
#include "platform/system_folders.h"
#include "setup/action_support.h"
#include "setup/items_file.h"
#include "setup/message_dialog.h"

namespace vantor {
namespace {

using platform::WithTrailingDelimiter;

bool SameTextIgnoringCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char x = a[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (x != b[i]) return false;
  }
  return i == a.size() && !b[i];
}

std::string ReplaceExtension(const std::string& path, const std::string& extension) {
  return path.substr(0, path.size() - platform::ExtractFileExt(path).size()) + extension;
}

// Asks with the Rename / Overwrite / Cancel dialog; may change `dest`.
bool AskRenameOrOverwrite(std::string& dest, const std::string& existing_version,
                          double existing_time, const std::string& new_version, double new_time) {
  const TXLg& lg = CurrentLg();
  const std::string text =
      lg.FormatText(kTextConfirmRename,
                    {dest, existing_version, FormatLocalDateTime(existing_time)}) +
      lg.FormatText(kTextNewFileVersion, {new_version, FormatLocalDateTime(new_time)});
  const int answer =
      ShowMessageDialog(text, lg.GetText(kTextFileExistsCaption), kIconQuestion,
                        TXCommandFrameClass::TXCmdRenameOverwriteCancel, kResultRename);
  if (answer == kResultOverwrite) return true;
  if (answer != kResultRename) return false;
  const std::string folder = platform::ExtractFilePath(dest);
  std::string name = platform::ExtractFileName(dest);
  // Asked again while the name is taken; an empty name would be the folder
  // itself, which is taken as well.
  for (;;) {
    if (!ShowInputBox(lg.GetText(kTextRename), lg.GetText(kTextNewFileName), name)) return false;
    if (!platform::PathExists(folder + name)) break;
  }
  dest = folder + name;
  return true;
}

bool AskYesNo(const std::string& dest, const std::string& existing_version, double existing_time,
              const std::string& new_version, double new_time) {
  const TXLg& lg = CurrentLg();
  const std::string text =
      lg.FormatText(kTextConfirmReplace,
                    {dest, existing_version, FormatLocalDateTime(existing_time)}) +
      "\r\n" + lg.FormatText(kTextNewFileVersion, {new_version, FormatLocalDateTime(new_time)});
  return ShowMessageDialog(text, lg.GetText(kTextReplaceFileCaption), kIconQuestion,
                           TXCommandFrameClass::TXCmdYesNo, kResultYes) == kResultYes;
}

// The version text of a file's version resource; empty without one.
std::string FileVersionText(const std::string& path) {
  VersionNumber version;
  return GetFileVersionNumber(path, version) ? version.ToString() : std::string();
}

double FileTimeOrZero(const std::string& path) {
  double time = 0;
  return platform::GetFileWriteTime(path, time) ? time : 0;
}

// CopyFile's steps after its sources' facts are known; `dest` takes the name
// decided on.
bool CopyDecided(TXUIFileOptions options, const std::string& source, std::string& dest) {
  if (!DecideOverwrite(options, dest, {}, FileVersionText(source), FileTimeOrZero(source))) {
    return false;
  }
  platform::CreateFolders(platform::ExtractFilePath(dest));
  return platform::FileCopy(source, dest, false);
}

bool MoveDecided(TXUIFileOptions options, const std::string& source, std::string& dest) {
  if (!DecideOverwrite(options, dest, {}, FileVersionText(source), FileTimeOrZero(source))) {
    return false;
  }
  // Renaming a file onto itself would first remove the very file.
  if (dest == source) return true;
  // Another spelling of the same file (another case on Windows, "." parts,
  // doubled delimiters) is no file in the way: removing it would remove the
  // source, and the move that follows then loses the file. The move alone
  // renames it.
  if (platform::IsSameFile(source, dest)) return platform::FileMove(source, dest, true);
  if (platform::FileExists(dest) && !RemoveFile(dest)) return false;
  return platform::FileMove(source, dest, true);
}

// Subfolders a tree walk enters: not hidden or system ones, and no link or
// junction: through one, deleting or renaming the matches of a tree would reach
// files outside it, and a link back up would make the walk endless.
std::vector<std::string> SubFolders(const std::string& folder) {
  std::vector<std::string> names;
  constexpr uint32_t kNotEntered =
      platform::kAttrHidden | platform::kAttrSystem | platform::kAttrReparsePoint;
  for (const platform::FoundFile& found : platform::FindFiles(folder, "*")) {
    if (found.IsFolder() && (found.attributes & kNotEntered) == 0) {
      names.push_back(found.name);
    }
  }
  return names;
}

// Matching files only: a folder that a mask happens to match is no file to
// copy, rename or delete.
std::vector<std::string> MatchingFiles(const std::string& folder, const std::string& mask) {
  std::vector<std::string> names;
  for (const platform::FoundFile& found : platform::FindFiles(folder, mask)) {
    if (!found.IsFolder()) names.push_back(found.name);
  }
  return names;
}

bool CopyFolder(TXUIFileOptions options, std::string dest, std::string source, bool sub_folders,
                const std::vector<std::string>& masks, bool top) {
  dest = WithTrailingDelimiter(dest);
  source = WithTrailingDelimiter(source);
  // Below the top, a destination folder appears only when something is copied
  // into it, so the copy does not grow empty branches.
  if (top) platform::CreateFolders(dest);
  bool result = true;
  if (sub_folders) {
    for (const std::string& name : SubFolders(source)) {
      if (!CopyFolder(options, dest + name, source + name, true, masks, false)) result = false;
    }
  }
  for (const std::string& mask : masks) {
    const std::vector<std::string> names = MatchingFiles(source, mask);
    if (!names.empty()) platform::CreateFolders(dest);
    for (const std::string& name : names) {
      std::string target = dest + name;
      if (!CopyDecided(options, source + name, target)) result = false;
    }
  }
  return result;
}

bool DeleteMatching(std::string folder, const std::vector<std::string>& masks, bool sub_folders) {
  folder = WithTrailingDelimiter(folder);
  bool result = true;
  if (sub_folders) {
    for (const std::string& name : SubFolders(folder)) {
      if (!DeleteMatching(folder + name, masks, true)) result = false;
    }
  }
  for (const std::string& mask : masks) {
    for (const std::string& name : MatchingFiles(folder, mask)) {
      if (!RemoveFile(folder + name)) result = false;
    }
  }
  return result;
}

bool ChangeExtensions(TXUIFileOptions options, std::string folder, bool sub_folders,
                      const std::vector<std::string>& source_masks,
                      const std::vector<std::string>& masks) {
  // A missing target mask is a broken script, which the run reports.
  if (masks.size() < source_masks.size()) {
    throw std::runtime_error("Filter has fewer masks than SourceFilter");
  }
  folder = WithTrailingDelimiter(folder);
  bool result = true;
  if (sub_folders) {
    for (const std::string& name : SubFolders(folder)) {
      if (!ChangeExtensions(options, folder + name, true, source_masks, masks)) result = false;
    }
  }
  for (size_t i = 0; i < source_masks.size(); ++i) {
    const std::string extension = platform::ExtractFileExt(masks[i]);
    for (const std::string& name : MatchingFiles(folder, source_masks[i])) {
      const std::string source = folder + name;
      std::string dest = ReplaceExtension(source, extension);
      if (!MoveDecided(options, source, dest)) result = false;
    }
  }
  return result;
}

}  // namespace

std::vector<std::string> SplitFilter(const std::string& filter) {
  std::vector<std::string> masks;
  size_t start = 0;
  while (start <= filter.size()) {
    size_t end = filter.find(';', start);
    if (end == std::string::npos) end = filter.size();
    std::string mask = filter.substr(start, end - start);
    while (!mask.empty() && mask.front() == ' ') mask.erase(mask.begin());
    while (!mask.empty() && mask.back() == ' ') mask.pop_back();
    if (!mask.empty()) masks.push_back(mask);
    start = end + 1;
  }
  return masks;
}

std::string FormatLocalDateTime(double local_days) {
  const platform::LocalDateTime t = platform::DaysToLocalDateTime(local_days);
  char text[48];
  if (t.hour == 0 && t.minute == 0 && t.second == 0) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
  } else {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
  }
  return text;
}

bool IsNewerVersion(const VersionNumber& e, const VersionNumber& p, const VersionNumber& n) {
  if (!p.IsEmpty() && CompareVersions(e, p) > 0) {
    if (e.Release == n.Release) return CompareVersions(n, e) >= 0;
    return n.Release > e.Release;
  }
  if (n.Major == e.Major && n.Minor == e.Minor) {
    if (n.Release > e.Release) return n.Build >= e.Build;
    return n.Build > e.Build;
  }
  return n.Major > e.Major || (n.Major == e.Major && n.Minor > e.Minor);
}

bool DecideOverwrite(TXUIFileOptions options, std::string& dest,
                     const std::string& protected_release, const std::string& new_version,
                     double new_time) {
  if (!platform::FileExists(dest)) return true;
  const double existing_time = FileTimeOrZero(dest);
  VersionNumber existing;
  GetFileVersionNumber(dest, existing);
  const VersionNumber n = ParseVersionNumber(new_version);
  const VersionNumber p = ParseVersionNumber(protected_release);

  const auto newer = [&] {
    if (n.IsEmpty() || existing.IsEmpty()) {
      return new_time == 0 || existing_time == 0 || new_time >= existing_time;
    }
    return IsNewerVersion(existing, p, n);
  };
  bool answer = true;
  switch (options) {
    case optfNone:
      answer = true;
      break;
    case optfFailIfExists:
      answer = false;
      break;
    case optfConfirmOverwrite:
      answer = AskYesNo(dest, existing.ToString(), existing_time, new_version, new_time);
      break;
    case optfRename:
      answer =
          AskRenameOrOverwrite(dest, existing.ToString(), existing_time, new_version, new_time);
      break;
    case optfIfNewer:
      answer = newer();
      break;
    case optfConfirmIfOlder:
      answer = newer() || AskYesNo(dest, existing.ToString(), existing_time, new_version, new_time);
      break;
  }
  if (answer && platform::FileExists(dest))
    platform::WriteFileAttributes(dest, platform::kAttrNormal);
  return answer;
}

bool RemoveFile(const std::string& path) {
  if (SameTextIgnoringCase(platform::ExtractFileExt(path), ".HLP")) {
    platform::FileDelete(ReplaceExtension(path, ".GID"));
    platform::FileDelete(ReplaceExtension(path, ".FTS"));
  }
  if (!platform::FileExists(path)) return true;
  platform::WriteFileAttributes(path, platform::kAttrNormal);
  return platform::FileDelete(path);
}

bool TXUIFolderItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  ClearError();
  if (FolderName.empty() || !platform::CreateFolders(FolderName)) {
    SetFirstError(kErrCreateFolder, 0, FolderName);
    return false;
  }
  if (SaveUndo) NewUndoItem<TXUIDelFolderItem>(*this, undo).FolderName = FolderName;
  return true;
}

bool TXUIDelFolderItem::Execute(std::unique_ptr<TXUICustomItem>&) {
  ClearError();
  return platform::RemoveFolder(FolderName);
}

bool TXUIFileItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  ClearError();
  if (!DecideOverwrite(Options, FileName, ProtectedRelease, Data.Version, Data.TimeStamp)) {
    return false;
  }
  // The help index files of an old help file would not match the new one.
  if (platform::FileExists(FileName) &&
      SameTextIgnoringCase(platform::ExtractFileExt(FileName), ".HLP")) {
    platform::FileDelete(ReplaceExtension(FileName, ".GID"));
    platform::FileDelete(ReplaceExtension(FileName, ".FTS"));
  }
  platform::CreateFolders(platform::ExtractFilePath(FileName));
  if (!platform::WriteFileReplacing(FileName, Data.Bytes())) {
    SetError(kErrFileOperation, 0, FileName);
    return false;
  }
  if (Data.TimeStamp != 0) platform::SetFileWriteTime(FileName, Data.TimeStamp);
  if (SaveUndo) NewUndoItem<TXUIDelFileItem>(*this, undo).FileName = FileName;
  return true;
}

bool TXUITextFileItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  ClearError();
  if (!DecideOverwrite(Options, FileName, {}, {}, 0)) return false;
  platform::CreateFolders(platform::ExtractFilePath(FileName));
  const std::string text = platform::ToSystemCodePage(FileText);
  const bool written = platform::WriteFileReplacing(
      FileName,
      [&](platform::FileHandle& file) {
        return file.WriteAll(text.data(), static_cast<int64_t>(text.size()));
      },
      platform::FileShare::kDenyWrite);
  if (!written) {
    SetError(kErrFileOperation, 0, FileName);
    return false;
  }
  if (SaveUndo) NewUndoItem<TXUIDelFileItem>(*this, undo).FileName = FileName;
  return true;
}

bool TXUICopyFileItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  ClearError();
  if (!CopyDecided(Options, SourceName, FileName)) return false;
  if (SaveUndo) NewUndoItem<TXUIDelFileItem>(*this, undo).FileName = FileName;
  return true;
}

bool TXUIDelFileItem::Execute(std::unique_ptr<TXUICustomItem>&) {
  ClearError();
  return RemoveFile(FileName);
}

bool TXUICopyFilesItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  ClearError();
  if (!CopyFolder(Options, FolderName, SourceFolder, IncludeSubFolders, SplitFilter(Filter),
                  true)) {
    return false;
  }
  if (SaveUndo) {
    auto& del = NewUndoItem<TXUIDelFilesItem>(*this, undo);
    del.FolderName = FolderName;
    del.Filter = Filter;
    del.IncludeSubFolders = IncludeSubFolders;
  }
  return true;
}

bool TXUIDelFilesItem::Execute(std::unique_ptr<TXUICustomItem>&) {
  ClearError();
  return DeleteMatching(FolderName, SplitFilter(Filter), IncludeSubFolders);
}

bool TXUIRenameFileItem::Execute(std::unique_ptr<TXUICustomItem>&) {
  ClearError();
  return MoveDecided(Options, SourceName, FileName);
}

bool TXUIRenameFilesItem::Execute(std::unique_ptr<TXUICustomItem>&) {
  ClearError();
  return ChangeExtensions(Options, FolderName, IncludeSubFolders, SplitFilter(SourceFilter),
                          SplitFilter(Filter));
}

}  // namespace vantor
