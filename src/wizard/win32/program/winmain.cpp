// VantorSetup.exe: the installer, a Windows GUI program: the wizard window,
// or with "-silent" no window, writing its step lines to the console of the
// program that started it, when there is one.
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/dll_search.h"
#include "wizard/attempt_log.h"
#include "wizard/command_line.h"
#include "wizard/nx_params.h"
#include "wizard/silent_front_end.h"
#include "wizard/win32/window_front_end.h"

namespace {

// A GUI program has no console of its own; it borrows its parent's.
bool AttachParentConsole() {
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
  FILE* ignored = nullptr;
  if (freopen_s(&ignored, "CONOUT$", "w", stdout) != 0) return false;
  freopen_s(&ignored, "CONOUT$", "w", stderr);
  return true;
}

// Plain stdio rather than std::cout: under static libstdc++ the iostream
// objects drag every locale facet into the executable.
void WriteLine(const std::string& text, bool newline) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (newline) std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace

// The release build links the program as a whole, keeping only what is called
// from inside it; the C runtime, which calls WinMain, is outside.
__attribute__((externally_visible)) int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR,
                                                       int show_command) {
  // Run from a Downloads folder, the program must never load a DLL planted
  // beside it: before anything else can load one, only System32 is searched.
  vantor::platform::LockDllSearchToSystem32();
  const std::string command_line = vantor::ProcessCommandLine(0, nullptr);
  const vantor::TNxParams switches(command_line);
  if (vantor::WantsHelp(switches)) {
    if (AttachParentConsole()) WriteLine(vantor::SilentUsage("VantorSetup.exe"), false);
    return vantor::kSilentInstalled;
  }
  if (vantor::WantsSilent(switches)) {
    vantor::TXSilentFrontEnd front_end(
        AttachParentConsole() ? vantor::TXSilentFrontEnd::LineSink(
                                    [](const std::string& line) { WriteLine(line, true); })
                              : nullptr);
    return vantor::RunSetupProgram(command_line, front_end);
  }
  // "-log:" asks for the attempt's log with the window too.
  if (switches.Has("log") && !switches.Value("log").empty()) {
    vantor::OpenAttemptLogForRun(switches.Value("log"));
  }
  vantor::win32::TXWindowFrontEnd front_end(show_command);
  const int exit_code = vantor::RunSetupProgram(command_line, front_end);
  vantor::CloseAttemptLog();
  return exit_code;
}
