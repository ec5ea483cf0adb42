// vantor-install: the installation engine without a window. Loads setup-script
// containers, runs the version search and the installation run with fixed
// answers to every question, or reverses an uninstall record.
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/error_store.h"
#ifdef VANTOR_HAS_BUILTIN_LANGUAGES
#include "lang/app_wizard.h"
#include "lang/builtin/builtin_languages.h"
#include "storage/memory_stream.h"
#endif
#include "options.h"
#include "platform/console.h"
#include "platform/dll_search.h"
#include "platform/files.h"
#include "platform/machine_root.h"
#include "platform/process.h"
#include "platform/system_folders.h"
#include "progress_display.h"
#include "setup/install_filer.h"
#include "setup/install_variables.h"
#include "setup/installation_run.h"
#include "setup/items_file.h"
#include "setup/items_text.h"
#include "setup/macro_providers.h"
#include "setup/macros.h"
#include "setup/message_dialog.h"
#include "setup/uninstall_record.h"
#include "setup/version_search.h"

namespace vantor::install_tool {
namespace {

int answered = 0;
// Shows the run's steps; set by main for the whole run.
ProgressDisplay* display = nullptr;

void EndProgressLine() {
  if (display) display->EndLine();
}
// A question asked again and again with the same text (an application that
// keeps running while OK is pressed) would never end without a user.
constexpr int kMaxRepeats = 3;
std::string last_text;
int repeats = 0;

// The texts of messages and uninstall entries: the built-in language of the
// installation language id, else English.
#ifdef VANTOR_HAS_BUILTIN_LANGUAGES
struct Languages {
  TXAppWizard registry;
  std::vector<std::unique_ptr<TReadOnlyMemoryStream>> streams;
};

std::unique_ptr<Languages> LoadLanguages() {
  auto languages = std::make_unique<Languages>();
  for (const TXBuiltinLanguage& language : BuiltinLanguages()) {
    languages->streams.push_back(std::make_unique<TReadOnlyMemoryStream>(language.Bytes));
    languages->registry.AddLanguageStream(*languages->streams.back());
  }
  const auto& available = languages->registry.AvailableLanguages();
  int index = 0;
  for (size_t i = 0; i < available.size(); ++i) {
    if (static_cast<int64_t>(available[i]->LgID) == InstallLgID) index = static_cast<int>(i);
  }
  languages->registry.SelectLanguage(index);
  return languages;
}
#else
struct Languages {};
std::unique_ptr<Languages> LoadLanguages() {
  return nullptr;
}
#endif

// The button `answers` stands for among the ones the dialog offers.
int Answer(Answers answers, TXCommandFrameClass frame, int default_result) {
  using F = TXCommandFrameClass;
  switch (answers) {
    case Answers::kDefault:
      return default_result;
    case Answers::kYes:
      if (frame == F::TXCmdYesNo) return kResultYes;
      if (frame == F::TXCmdRenameOverwriteCancel) return kResultOverwrite;
      if (frame == F::TXCmdStopContinue) return kResultNo;  // Continue
      return kResultOK;                                     // OK, Close, Resume
    case Answers::kNo:
      if (frame == F::TXCmdYesNo) return kResultNo;
      if (frame == F::TXCmdStopContinue) return kResultYes;  // Stop
      if (frame == F::TXCmdOK || frame == F::TXCmdClose) return kResultOK;
      return kResultCancel;  // Cancel, Exit setup
    case Answers::kCancel:
      if (frame == F::TXCmdYesNo) return kResultNo;
      if (frame == F::TXCmdStopContinue) return kResultYes;
      if (frame == F::TXCmdOK || frame == F::TXCmdClose) return kResultOK;
      return kResultCancel;
  }
  return default_result;
}

void InstallDialogs(Answers answers) {
  MessageDialog = [answers](const std::string& text, const std::string& caption, uint32_t,
                            TXCommandFrameClass frame, int default_result) {
    int answer = Answer(answers, frame, default_result);
    repeats = text == last_text ? repeats + 1 : 0;
    last_text = text;
    if (repeats >= kMaxRepeats && frame == TXCommandFrameClass::TXCmdOKCancel) {
      std::cout << "(asked " << repeats + 1 << " times: giving up)\n";
      answer = kResultCancel;
    }
    ++answered;
    EndProgressLine();
    std::string flat = text;
    for (char& c : flat) {
      if (c == '\r' || c == '\n') c = ' ';
    }
    std::cout << "dialog [" << caption << "] (" << FrameButtonNames(frame) << "): " << flat
              << " -> " << answer << "\n";
    return answer;
  };
  InputBox = [](const std::string& caption, const std::string&, std::string&) {
    ++answered;
    EndProgressLine();
    std::cout << "input box [" << caption << "] -> cancelled\n";
    return false;
  };
}

InstallProgressProc Progress(bool quiet) {
  if (quiet) return nullptr;
  return [](TXUISection section, int32_t percent, const std::string& text) {
    const auto& names = EnumIdentifiers<TXUISection>::kNames;
    const std::string_view name =
        static_cast<size_t>(section) < names.size() ? names[section] : std::string_view("?");
    if (display) display->Step(name, static_cast<int>(percent), text);
  };
}

int BadInput(const std::string& reason) {
  EndProgressLine();
  std::cerr << "vantor-install: " << reason << "\n";
  return kExitBadInput;
}

std::string ErrorReason() {
  std::string reason = "error " + std::to_string(GetErrorCode());
  if (!GetErrorText().empty()) reason += " (" + GetErrorText() + ")";
  return reason;
}

bool IsAbsolutePath(const std::string& path) {
#ifdef _WIN32
  if (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) return true;
  return path.size() >= 2 && (path[0] == '\\' || path[0] == '/') && path[0] == path[1];
#else
  return !path.empty() && path[0] == '/';
#endif
}

// A path the run could not use as meant: still holding a macro no provider
// knows, relative (it would land wherever the tool runs), or with control
// characters.
bool IsImpossiblePath(const std::string& path) {
  if (path.empty()) return false;  // the item's own failure, reported by the run
  if (path.find('<') != std::string::npos || path.find('>') != std::string::npos) return true;
  for (const char c : path) {
    if (static_cast<unsigned char>(c) < 0x20) return true;
  }
  return !IsAbsolutePath(path);
}

// The first item path that names an impossible place, checked before the run
// so that bad input changes nothing.
std::string FindImpossiblePath(const TXInstall& script) {
  for (int i = 0; i < script.Items.Count(); ++i) {
    const TXUICustomItem& item = script.Items.Item(i);
    std::string path;
    if (const auto* file = dynamic_cast<const TXUICustomFileItem*>(&item)) {
      path = file->FileName;
    } else if (const auto* folder = dynamic_cast<const TXUIFolderItem*>(&item)) {
      path = folder->FolderName;
    } else if (const auto* files = dynamic_cast<const TXUICustomFilesItem*>(&item)) {
      path = files->FolderName;
    } else {
      continue;
    }
    const std::string expanded = ExpandMacros(path);
    if (IsImpossiblePath(expanded)) {
      return "item " + std::to_string(i) + " names an impossible path: " + path +
             (expanded != path ? " (" + expanded + ")" : "");
    }
  }
  return {};
}

void DefaultComponentSelection(const TXInstall& script) {
  SelectedComponents.reset();
  SelectedComponents.set(0);
  for (const TXUICustomItem* base : script.ComponentItems) {
    const auto* component = dynamic_cast<const TXUIComponentItem*>(base);
    if (!component) continue;
    if (component->LgID == 0 ||
        (InstallLgID >= 0 && component->LgID == static_cast<uint32_t>(InstallLgID))) {
      SelectedComponents.set(component->Idx);
    }
  }
}

int Uninstall(const Options& options) {
  if (!platform::FileExists(options.uninstall)) {
    return BadInput("record not found: " + options.uninstall);
  }
  TXUndo record;
  if (!LoadUndoFile(options.uninstall, record)) {
    if (record.Items.Empty()) {
      return BadInput("cannot read the record " + options.uninstall + ": " + ErrorReason());
    }
    std::cerr << "vantor-install: the record is damaged (" << ErrorReason() << "); reversing the "
              << record.Items.Count() << " items it still gives\n";
  }
  const int count = record.Items.Count();
  const bool ok = UndoItems(record, Progress(options.quiet));
  EndProgressLine();
  std::cout << "vantor-install: uninstalled " << (count - record.Items.Count()) << " of " << count
            << " items" << (ok ? "" : ", the rest failed") << "\n";
  return ok ? kExitInstalled : kExitAborted;
}

int Install(const Options& options) {
  ResetInstallVariables();
  if (!options.search.empty()) {
    TXInstall search;
    if (!LoadInstallFile(options.search, search)) {
      return BadInput("cannot read the search script " + options.search + ": " + ErrorReason());
    }
    SearchInstalled(search);
  }
  TXInstall script;
  for (size_t i = 0; i < options.containers.size(); ++i) {
    const std::string& name = options.containers[i];
    if (i == 0) {
      if (!LoadInstallFile(name, script)) {
        return BadInput("cannot read the setup container " + name + ": " + ErrorReason());
      }
      continue;
    }
    TXInstall more;
    if (!LoadInstallFile(name, more)) {
      return BadInput("cannot read the setup container " + name + ": " + ErrorReason());
    }
    while (!more.Items.Empty()) script.Items.Add(more.Items.Extract(0));
  }

  if (options.folder) {
    if (!IsAbsolutePath(*options.folder)) {
      return BadInput("--folder needs an absolute folder, not " + *options.folder);
    }
    InstallFolder = platform::WithTrailingDelimiter(*options.folder);
  } else if (!UpgradeFolder.empty()) {
    InstallFolder = UpgradeFolder;
  } else {
    InstallFolder = platform::WithTrailingDelimiter(ExpandMacros(script.DefaultFolderName));
  }
  if (options.group) {
    GroupName = *options.group;
  } else if (!script.DefaultGroupName.empty()) {
    GroupName = script.DefaultGroupName;
    CreateDesktopShortcut = script.optShowCreateDesktopShortcut;
  }
  script.SortItems();
  DefaultComponentSelection(script);
  if (!options.components.empty()) {
    SelectedComponents.reset();
    SelectedComponents.set(0);
    for (const int c : options.components) SelectedComponents.set(static_cast<size_t>(c));
  }
  if (InstallFolder.empty() || !IsAbsolutePath(InstallFolder)) {
    return BadInput("no usable installation folder (give --folder DIR)");
  }
  if (const std::string problem = FindImpossiblePath(script); !problem.empty()) {
    return BadInput(problem);
  }

  const RunOutcome outcome = RunInstallationOutcome(script, Progress(options.quiet));
  EndProgressLine();
  switch (outcome) {
    case RunOutcome::kInstalled:
      std::cout << "vantor-install: installed into " << InstallFolder << " (" << answered
                << " questions answered)\n";
      return kExitInstalled;
    case RunOutcome::kAborted:
      std::cout << "vantor-install: the installation was aborted; no uninstall record written\n";
      return kExitAborted;
    case RunOutcome::kCancelled:
      std::cout << "vantor-install: cancelled while an application of the script was running\n";
      return kExitCancelled;
  }
  return kExitAborted;
}

}  // namespace
}  // namespace vantor::install_tool

int main(int argc, char** argv) {
  using namespace vantor;
  using namespace vantor::install_tool;
  platform::LockDllSearchToSystem32();
  const std::vector<std::string> all = platform::ProgramArguments(argc, argv);
  Options options;
  std::string error;
  if (!ParseOptions(std::vector<std::string>(all.begin() + (all.empty() ? 0 : 1), all.end()),
                    options, error)) {
    std::cerr << "vantor-install: " << error << "\n\n" << kUsage;
    return kExitBadInput;
  }
  if (options.help) {
    std::cout << kUsage;
    return kExitInstalled;
  }
  // A terminal gets one bar redrawn in place; a file or a pipe one line per
  // step, which is what scripts and tests read.
  ProgressDisplay progress(std::cout, platform::StandardOutputIsTerminal());
  display = &progress;
  try {
    if (!options.root.empty()) {
      if (!IsAbsolutePath(options.root)) return BadInput("--root needs an absolute folder");
      platform::SetMachineRoot(options.root);
    }
    if (options.lg_id) InstallLgID = *options.lg_id;
    const auto languages = LoadLanguages();
    AddStandardMacroProviders();
    InstallDialogs(options.answers);
    return options.uninstall.empty() ? Install(options) : Uninstall(options);
  } catch (const std::exception& e) {
    EndProgressLine();
    std::cerr << "vantor-install: " << e.what() << "\n";
    return kExitAborted;
  }
}
