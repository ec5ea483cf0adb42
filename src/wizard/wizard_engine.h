// The wizard engine: one installation attempt. It holds the product
// configuration start-up gives it, the installation mode, the setup script
// built from the server's containers, the texts the server sent, and the flags
// the pages read to decide what Back, Next and Cancel may do. Every page, the
// view gear and the main window's observable are bound to it; notifications
// posted from other threads are delivered through it on the ui thread.
//
// It also owns the three operations that change the process itself: reading
// the command line (ParseCommandLine), replacing the running installer with a
// newer one (ReplaceAndRestart) and the actions run when the program ends
// after the Finish page (RunFinishActions).
//
// Start-up fills the configuration (TSetupData::InitializeEngine), gives the
// engine to the window (which calls ParseCommandLine), sets WizardHost and
// stores the view gear in ViewGear.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/engine.h"
#include "setup/install.h"
#include "wizard/nx_params.h"
#include "wizard/product_config.h"

namespace vantor {

class TStream;
class TXImageCollection;

// The exit code of a process that handed over to a newer installer.
inline constexpr int kExitRestarted = 4;
// The language a missing or unreadable "-lg:" gives.
inline constexpr int32_t kFallbackLgID = 9;

class TXInstallWizardEngine : public TXEngine {
 public:
  // Switches are parsed from `command_line` (the whole process command line,
  // the program path first); the rest as a new attempt: Typical mode, cancel
  // allowed, an empty script.
  explicit TXInstallWizardEngine(const std::string& command_line);
  // Frees the view gear first (its pages are bound to this engine), then the
  // script and the switch list.
  ~TXInstallWizardEngine() override;

  // --- Configuration, filled by start-up (TSetupData::InitializeEngine) ---
  TXImageCollection* Images = nullptr;  // not owned
  TColor FormColor = kClBtnFace;
  TColor PanelColor = kClBtnFace;
  TColor TitleFontColor = kDefaultTitleFontColor;
  int32_t TitleFontSize = kDefaultTitleFontSize;
  std::string AppName;
  std::string SetupUrl;
  std::string LanguagesUrl;
  std::string ProductCode;
  std::string MainTitle;
  std::string SetupVersion;

  // --- The attempt ---
  bool TypicalMode = true;
  bool LaunchOnExit = false;
  // Names of the applications and components the user chose.
  std::vector<std::string> ChosenNames;
  // The setup script being built from the server's containers. Replaced by
  // ResetInstall and LoadSetup: do not keep references across those.
  std::unique_ptr<TXInstall> Install;
  // The server's "subtitle", "title" (product name in page texts) and "link"
  // (a document opened when the program ends).
  std::string Subtitle;
  std::string Title;
  std::string Link;
  TNxParams Switches;
  // The main window's observable; not owned. The view gear asks it for the
  // wizard dock.
  IXObservable* WizardHost = nullptr;
  // The view gear that builds and drives the pages; owned.
  std::unique_ptr<TXGear> ViewGear;
  // While false, a request to cancel the wizard is refused (an installation
  // run is in progress).
  bool CancelAllowed = true;
  // The Finish page was entered: gates the end-of-program actions.
  bool FinishReached = false;

  // --- The process around the engine; tests replace these ---
  // The running installer's full path (the system's answer by default).
  std::string ProgramPath;
  // The temporary folder, with or without a trailing delimiter (the
  // system's by default).
  std::string TempFolder;
  // Starts a program or opens a document through the shell; false when
  // nothing started. Default: platform::ShellOpen.
  std::function<bool(const std::string& file, const std::string& parameters,
                     const std::string& verb)>
      ShellExecute;
  // Tells the application to end with the exit code once control returns to
  // the message loop. Default: platform::Quit.
  std::function<void(int exit_code)> Terminate;
  // The pauses the restart protocol gives the other process. Default: sleeps.
  std::function<void(std::chrono::milliseconds)> Pause;

  // --- Operations ---
  // Takes over the mode and language of a restarted installer and deletes the
  // previous installer's backup named by "-d:" (only a backup of this very
  // program: see IsOwnBackup). Called once by the window that receives the
  // engine. Never fails.
  void ParseCommandLine();
  // The command line carries "-mode:" (the program was started by
  // ReplaceAndRestart).
  bool IsRestarted() const;
  // InstallLgID := id; the window calls it on every language change.
  void SetInstallLanguage(int32_t lg_id);
  // Starts a new installation attempt: empty script, cleared choices and
  // installation variables (InstallLgID kept), cancel allowed, server texts
  // cleared; then delivers TXInstallInitAspect to the engine's observers.
  void ResetInstall();
  // The language-selected value of a key of the server's setup document:
  // "<hr>" for Croatian, else "<en>", else the whole value; "#13#10" becomes
  // a line break.
  std::string GetResponseValue(const std::string& key, const std::string& document) const;
  // The same for a given installation language.
  static std::string ResponseValue(const std::string& key, const std::string& document,
                                   int32_t lg_id);
  // The first downloaded container becomes the setup script; the folder,
  // group and component defaults are taken from it. False (reason in the
  // last-error store) when it cannot be read.
  bool LoadSetup(TStream& stream);
  // A further container's items are appended to the setup script.
  bool MergeData(TStream& stream);
  // Runs the server's search script (from the stream's start): true when the
  // copy it finds carries exactly `version` in its first application's
  // program. Sets InstallFolder, GroupName, SelectedComponents and
  // UpgradeFolder. Runs on a background thread. nullptr: false.
  bool IsInstalledVersionCurrent(TStream* stream, const std::string& version);
  // The page-flow questions about the loaded script.
  bool HasComponentChoice() const;
  bool HasDefaultFolder() const;
  bool HasDefaultGroup() const;
  // Replaces the running installer with the newer one in `stream` (read from
  // its start) and starts it with the mode, the language and "-d:" naming the
  // backup, then terminates with kExitRestarted. The new program goes to a
  // temporary file beside its destination first: a failed write leaves the
  // running installer where it was and throws (std::runtime_error).
  void ReplaceAndRestart(TStream& stream);
  // After the Finish page only: opens Link and, when LaunchOnExit, starts the
  // first application's program. Shell failures are ignored.
  void RunFinishActions();

  // The backup names ReplaceAndRestart uses for `program`: "<name>__bkp<ext>",
  // then "<name>__bkp1<ext>", ... (index 0 is the plain one).
  static std::string BackupName(const std::string& program, int index);
  // Whether `path` names a backup of `program` that "-d:" may delete: in the
  // program's folder or in `temp_folder`, named "<name>__bkp<ext>" or
  // "<name>__bkp<digits><ext>". Anything else is not this installer's to
  // delete.
  static bool IsOwnBackup(const std::string& path, const std::string& program,
                          const std::string& temp_folder);
  // The command line ReplaceAndRestart starts the new installer with.
  std::string RestartParameters(const std::string& backup) const;

 private:
  void SetDefaultComponents();
  std::string EffectiveTempFolder() const;
};

}  // namespace vantor
