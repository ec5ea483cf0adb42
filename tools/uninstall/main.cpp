// VantorUninstall.exe: the program an uninstall entry of Vantor Setup names.
// It reverses one uninstall record; the sequence itself is portable
// (setup/uninstall_run.h), this file gives it its windows.
#include <windows.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "lang/lg.h"
#include "lang/lg_keys.h"
#include "platform/dll_search.h"
#include "platform/process.h"
#include "platform/window_messages.h"
#include "record_language.h"
#include "setup/macro_providers.h"
#include "setup/uninstall_run.h"
#include "uninstall_options.h"
#include "win32_ui.h"

namespace {

using namespace vantor;
using namespace vantor::uninstall_tool;

std::string OutcomeText(const UninstallReport& report) {
  switch (report.outcome) {
    case UninstallOutcome::kUninstalled:
      return "uninstalled " + std::to_string(report.undone) + " of " +
             std::to_string(report.items) + " items" +
             (report.restart_needed ? "; a restart is needed" : "");
    case UninstallOutcome::kItemsLeft:
      return "uninstalled " + std::to_string(report.undone) + " of " +
             std::to_string(report.items) + " items; the rest stays in the record";
    case UninstallOutcome::kNoRecord:
      return "the record is missing; nothing changed";
    case UninstallOutcome::kDamagedRecord:
      return "the record is damaged; nothing changed";
    case UninstallOutcome::kDeclined:
      return "declined; nothing changed";
    case UninstallOutcome::kCancelled:
      return "the program kept running; nothing changed";
  }
  return "?";
}

int Run() {
  // Before anything can load a DLL: this program runs from wherever the
  // uninstall entry points, and must not pick up a planted one.
  platform::LockDllSearchToSystem32();
  const std::vector<std::string> all = platform::ProgramArguments(0, nullptr);
  Options options;
  std::string error;
  if (!ParseOptions(std::vector<std::string>(all.begin() + (all.empty() ? 0 : 1), all.end()),
                    options, error)) {
    ShowText("VantorUninstall: " + error + "\r\n\r\n" + kUsage, "Vantor Uninstall");
    return kExitBadInput;
  }
  if (options.help) {
    ShowText(kUsage, "Vantor Uninstall");
    return kExitUninstalled;
  }

  Languages languages;
  AddStandardMacroProviders();
  HWND owner = nullptr;
  UseMessageBoxDialogs(&owner);
  std::unique_ptr<ProgressWindow> window;

  UninstallSteps steps;
  steps.silent = options.silent;
  steps.select_language = [&](uint32_t lg_id) { languages.Select(lg_id); };
  steps.restart = RestartWindows;
  steps.before_changes = MoveSelfAsideIfRemoved;
  steps.progress = [&](TXUISection, int32_t percent, const std::string& text) {
    if (options.silent) return;
    if (!window) {
      window = std::make_unique<ProgressWindow>(CurrentLg().GetText(kTextUninstallCaption));
      owner = window->Handle();
      platform::SetApplicationWindow(reinterpret_cast<platform::WindowHandle>(owner));
    }
    window->Update(percent, CurrentLg().GetText(kTextUninstalling) + "... " + text);
  };
  const UninstallReport report = UninstallRecord(options.record, steps);
  window.reset();
  WriteToStandardOutput("VantorUninstall: " + OutcomeText(report) + "\r\n");
  return ExitCode(report);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  try {
    return Run();
  } catch (const std::exception&) {
    return kExitItemsLeft;
  }
}
