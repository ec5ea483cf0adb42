#include "platform/process.h"

#include <windows.h>

#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

namespace vantor::platform {

bool RunProcessAndWait(const ProcessStart& start) {
  if (start.program.empty()) return false;
  std::wstring command_line = win32::Utf8ToWide(QuotedCommandLine(start.program, start.parameters));
  const std::string folder =
      start.working_folder.empty() ? DefaultWorkingFolder(start.program) : start.working_folder;
  const std::wstring wide_folder = win32::Utf8ToWide(folder);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (start.minimized) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINIMIZED;
  }
  PROCESS_INFORMATION info{};
  if (!::CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : wide_folder.c_str(), &startup, &info)) {
    return false;
  }
  UniqueKernelHandle process(info.hProcess);
  UniqueKernelHandle thread(info.hThread);
  thread.reset();
  // The thread keeps handling its window messages while the program runs, so
  // windows it owns stay responsive and messages sent to it are answered.
  for (;;) {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    const HANDLE handles[] = {process.get()};
    const DWORD result = ::MsgWaitForMultipleObjects(1, handles, FALSE, INFINITE, QS_ALLINPUT);
    if (result != WAIT_OBJECT_0 + 1) break;  // ended, or the wait itself failed
  }
  return true;
}

struct NamedMutex::Impl {
  UniqueKernelHandle handle;
  bool existed = false;
};

NamedMutex::NamedMutex(const std::string& name) : impl_(std::make_unique<Impl>()) {
  if (name.empty()) return;
  impl_->handle.reset(::CreateMutexW(nullptr, FALSE, win32::Utf8ToWide(name).c_str()));
  impl_->existed = impl_->handle && ::GetLastError() == ERROR_ALREADY_EXISTS;
}

NamedMutex::~NamedMutex() = default;

bool NamedMutex::Held() const {
  return static_cast<bool>(impl_->handle) && !impl_->existed;
}

bool NamedMutex::AlreadyExisted() const {
  return impl_->existed;
}

bool NamedMutexExists(const std::string& name) {
  if (name.empty()) return false;
  UniqueKernelHandle handle(::OpenMutexW(SYNCHRONIZE, FALSE, win32::Utf8ToWide(name).c_str()));
  // A mutex we may not open still exists.
  return handle || ::GetLastError() == ERROR_ACCESS_DENIED;
}

std::vector<std::string> ProgramArguments(int, char**) {
  return SplitCommandLine(win32::WideToUtf8(::GetCommandLineW()));
}

}  // namespace vantor::platform
