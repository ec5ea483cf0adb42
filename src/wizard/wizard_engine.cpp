#include "wizard/wizard_engine.h"

#include <charconv>
#include <exception>
#include <stdexcept>
#include <thread>

#include "core/error_store.h"
#include "core/notification.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/system_folders.h"
#include "platform/system_info.h"
#include "platform/ui_thread.h"
#include "setup/install_filer.h"
#include "setup/install_variables.h"
#include "setup/items_text.h"
#include "setup/macros.h"
#include "setup/version_number.h"
#include "setup/version_search.h"
#include "storage/ascii_case.h"
#include "storage/stream.h"
#include "wizard/install_aspects.h"

namespace vantor {
namespace {

constexpr std::chrono::milliseconds kRestartPause{100};

// The text between the first `open` and the first `close` after it; empty
// when either is missing.
std::string Between(const std::string& text, const std::string& open, const std::string& close) {
  const size_t start = text.find(open);
  if (start == std::string::npos) return {};
  const size_t from = start + open.size();
  const size_t end = text.find(close, from);
  if (end == std::string::npos) return {};
  return text.substr(from, end - from);
}

// A folder name with its delimiter, or empty: an empty folder must not turn
// into the root of the drive.
std::string ExpandedFolder(const std::string& folder) {
  return platform::WithTrailingDelimiter(ExpandMacros(folder));
}

bool SameName(std::string_view a, std::string_view b) {
#ifdef _WIN32
  return AsciiEqualNoCase(a, b);
#else
  return a == b;
#endif
}

// A folder in one spelling for comparison: one delimiter kind, a trailing
// delimiter.
std::string ComparableFolder(std::string folder) {
#ifdef _WIN32
  for (char& c : folder) {
    if (c == '/') c = '\\';
  }
#endif
  return platform::WithTrailingDelimiter(std::move(folder));
}

std::string StemOf(const std::string& path) {
  const std::string name = platform::ExtractFileName(path);
  const std::string ext = platform::ExtractFileExt(path);
  return name.substr(0, name.size() - ext.size());
}

std::vector<uint8_t> ReadWholeStream(TStream& stream) {
  if (!stream.SetPosition(0)) throw std::runtime_error("the new installer cannot be read");
  std::vector<uint8_t> bytes;
  uint8_t buffer[64 * 1024];
  while (true) {
    const int64_t got = stream.Read(buffer, sizeof buffer);
    if (got < 0) throw std::runtime_error("the new installer cannot be read");
    if (got == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  return bytes;
}

void DeleteFileClearingAttributes(const std::string& path) {
  platform::WriteFileAttributes(path, platform::kAttrNormal);
  platform::FileDelete(path);
}

}  // namespace

TXInstallWizardEngine::TXInstallWizardEngine(const std::string& command_line)
    : Install(std::make_unique<TXInstall>()),
      Switches(command_line),
      ProgramPath(platform::ExecutablePath()),
      ShellExecute(
          [](const std::string& file, const std::string& parameters, const std::string& verb) {
            return platform::ShellOpen(file, parameters, verb);
          }),
      Terminate([](int exit_code) { platform::Quit(exit_code); }),
      Pause([](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); }) {}

TXInstallWizardEngine::~TXInstallWizardEngine() {
  ViewGear.reset();
}

void TXInstallWizardEngine::ParseCommandLine() {
  if (!IsRestarted()) return;
  TypicalMode = Switches.Value("mode") == "t";
  int32_t lg_id = kFallbackLgID;
  const std::string lg = Switches.Value("lg");
  int32_t parsed = 0;
  const auto [end, error] = std::from_chars(lg.data(), lg.data() + lg.size(), parsed);
  if (!lg.empty() && error == std::errc() && end == lg.data() + lg.size()) lg_id = parsed;
  InstallLgID = lg_id;

  if (!Switches.Has("d")) return;
  const std::string backup = TNxParams::Dequote(Switches.Value("d"));
  // "-d:" is outside input: only this program's own backup may go.
  if (!IsOwnBackup(backup, ProgramPath, EffectiveTempFolder())) return;
  if (!platform::FileExists(backup)) return;
  // The previous installer started this one and may not have ended yet.
  Pause(kRestartPause);
  DeleteFileClearingAttributes(backup);
}

bool TXInstallWizardEngine::IsRestarted() const {
  return Switches.Has("mode");
}

void TXInstallWizardEngine::SetInstallLanguage(int32_t lg_id) {
  InstallLgID = lg_id;
}

void TXInstallWizardEngine::ResetInstall() {
  Install = std::make_unique<TXInstall>();
  ChosenNames.clear();
  ResetInstallVariables();
  CancelAllowed = true;
  Subtitle.clear();
  Title.clear();
  Link.clear();
  LaunchOnExit = false;
  FinishReached = false;
  Ref<IXNotification> note = MakeNotification<TXInstallInitAspect>();
  Notify(*note);
}

std::string TXInstallWizardEngine::GetResponseValue(const std::string& key,
                                                    const std::string& document) const {
  return ResponseValue(key, document, InstallLgID);
}

std::string TXInstallWizardEngine::ResponseValue(const std::string& key,
                                                 const std::string& document, int32_t lg_id) {
  std::string value = Between(document, "<" + key + ">", "</" + key + ">");
  value = ReplaceToken(std::move(value), "#13#10", "\r\n");
  std::string result;
  if (lg_id == 1050) result = Between(value, "<hr>", "</hr>");
  if (result.empty()) result = Between(value, "<en>", "</en>");
  if (result.empty()) result = value;
  return result;
}

void TXInstallWizardEngine::SetDefaultComponents() {
  SelectedComponents.reset();
  SelectedComponents.set(0);
  for (TXUICustomItem* item : Install->ComponentItems) {
    const auto* component = dynamic_cast<const TXUIComponentItem*>(item);
    if (component == nullptr) continue;
    const bool fits = component->LgID == 0 ||
                      (InstallLgID >= 0 && component->LgID == static_cast<uint32_t>(InstallLgID));
    if (fits) SelectedComponents.set(component->Idx);
  }
}

bool TXInstallWizardEngine::LoadSetup(TStream& stream) {
  Install = std::make_unique<TXInstall>();
  if (!LoadInstall(stream, *Install)) return false;
  InstallFolder =
      UpgradeFolder.empty() ? ExpandedFolder(Install->DefaultFolderName) : UpgradeFolder;
  if (!Install->DefaultGroupName.empty()) {
    GroupName = Install->DefaultGroupName;
    CreateDesktopShortcut = Install->optShowCreateDesktopShortcut;
  }
  Install->SortItems();
  SetDefaultComponents();
  return true;
}

bool TXInstallWizardEngine::MergeData(TStream& stream) {
  try {
    TXInstall added;
    if (!LoadInstall(stream, added)) return false;
    Install->Items.AppendFrom(added.Items);
    Install->SortItems();
    SetDefaultComponents();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TXInstallWizardEngine::IsInstalledVersionCurrent(TStream* stream, const std::string& version) {
  if (stream == nullptr) return false;
  try {
    if (!stream->SetPosition(0)) return false;
    TXInstall search;
    if (!LoadInstall(*stream, search)) return false;
    InstallFolder = ExpandedFolder(search.DefaultFolderName);
    GroupName = search.DefaultGroupName;
    SelectedComponents.reset();
    SelectedComponents.set(0);
    UpgradeFolder.clear();
    search.SortItems();
    SearchInstalled(search);
    if (UpgradeFolder.empty()) return false;
    const VersionNumber wanted = ParseVersionNumber(version);
    if (search.AppItems.Count() == 0) return false;
    const std::string program =
        platform::ExtractFileName(ExpandMacros(search.AppItems.Item(0).Launch));
    // A search script without a program to compare names no installed file.
    if (program.empty()) return false;
    VersionNumber installed;
    if (!GetFileVersionNumber(platform::WithTrailingDelimiter(UpgradeFolder) + program,
                              installed)) {
      return false;
    }
    return installed == wanted;
  } catch (const std::exception&) {
    return false;
  }
}

bool TXInstallWizardEngine::HasComponentChoice() const {
  const int apps = Install->AppItems.Count();
  if (apps > 1) return true;
  if (apps == 1) return !Install->ComponentItems.empty();
  return false;
}

bool TXInstallWizardEngine::HasDefaultFolder() const {
  return !Install->DefaultFolderName.empty();
}

bool TXInstallWizardEngine::HasDefaultGroup() const {
  return !Install->DefaultGroupName.empty();
}

std::string TXInstallWizardEngine::BackupName(const std::string& program, int index) {
  const std::string ext = platform::ExtractFileExt(program);
  const std::string base = program.substr(0, program.size() - ext.size());
  return base + "__bkp" + (index > 0 ? std::to_string(index) : std::string()) + ext;
}

bool TXInstallWizardEngine::IsOwnBackup(const std::string& path, const std::string& program,
                                        const std::string& temp_folder) {
  const std::string folder = platform::ExtractFilePath(path);
  if (folder.empty() || program.empty()) return false;
  const std::string wanted = ComparableFolder(folder);
  const bool in_program_folder =
      SameName(wanted, ComparableFolder(platform::ExtractFilePath(program)));
  const bool in_temp_folder =
      !temp_folder.empty() && SameName(wanted, ComparableFolder(temp_folder));
  if (!in_program_folder && !in_temp_folder) return false;

  const std::string name = platform::ExtractFileName(path);
  const std::string ext = platform::ExtractFileExt(program);
  const std::string prefix = StemOf(program) + "__bkp";
  if (name.size() < prefix.size() + ext.size()) return false;
  if (!SameName(std::string_view(name).substr(0, prefix.size()), prefix)) return false;
  if (!SameName(std::string_view(name).substr(name.size() - ext.size()), ext)) return false;
  const std::string_view number =
      std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - ext.size());
  for (const char c : number) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string TXInstallWizardEngine::RestartParameters(const std::string& backup) const {
  std::string parameters =
      std::string("-mode:") + (TypicalMode ? "t" : "a") + " -lg:" + std::to_string(InstallLgID);
  if (!backup.empty()) {
    parameters += " -d:\"";
    for (const char c : backup) {
      parameters += c;
      if (c == '"') parameters += '"';
    }
    parameters += '"';
  }
  return parameters;
}

std::string TXInstallWizardEngine::EffectiveTempFolder() const {
  if (!TempFolder.empty()) return TempFolder;
  return platform::WithTrailingDelimiter(platform::NativeSystemFolderSource().TempFolder());
}

void TXInstallWizardEngine::ReplaceAndRestart(TStream& stream) {
  const std::vector<uint8_t> bytes = ReadWholeStream(stream);
  std::string exe = ProgramPath;
  const std::string folder = platform::ExtractFilePath(exe);
  if (!folder.empty()) platform::CreateFolders(folder);

  std::string backup;
  // The first free name: an older backup may still be running.
  for (int index = 0;; ++index) {
    backup = BackupName(exe, index);
    if (!platform::PathExists(backup)) break;
  }

  // The new program is complete on disk before the running one moves aside,
  // so a failed write never leaves the installer's own path empty.
  std::string staged = folder.empty() ? std::string() : platform::TempFileName(folder, "tmp");
  if (!staged.empty() && !platform::WriteFileReplacing(staged, bytes)) {
    platform::FileDelete(staged);
    staged.clear();
  }
  bool renamed = false;
  if (!staged.empty() && platform::FileMove(exe, backup, false)) {
    renamed = true;
    Pause(kRestartPause);
    if (!platform::FileMove(staged, exe, false)) {
      platform::FileMove(backup, exe, false);
      platform::FileDelete(staged);
      throw std::runtime_error("the new installer cannot take the place of the running one");
    }
  } else if (!staged.empty()) {
    platform::FileDelete(staged);
  }
  if (!renamed) {
    backup.clear();
    const std::string name = platform::TempFileName(EffectiveTempFolder(), "tmp");
    if (name.empty()) throw std::runtime_error("no temporary name for the new installer");
    exe = name + ".exe";
    Pause(kRestartPause);
    if (!platform::WriteFileReplacing(exe, bytes)) {
      throw std::runtime_error("the new installer cannot be written");
    }
  }

  // A start that fails goes unnoticed: the user runs the installer again.
  ShellExecute(exe, RestartParameters(backup), "open");
  Terminate(kExitRestarted);
}

void TXInstallWizardEngine::RunFinishActions() {
  if (!FinishReached) return;
  if (!Link.empty()) ShellExecute(Link, {}, "open");
  if (!LaunchOnExit || Install == nullptr || Install->AppItems.Count() == 0) return;
  const TXUIAppItem& app = Install->AppItems.Item(0);
  if (app.Launch.empty()) return;
  std::string file = ExpandMacros(app.Launch);
  std::erase(file, '"');
  ShellExecute(file, app.LaunchParams, app.LaunchOperation);
}

}  // namespace vantor
