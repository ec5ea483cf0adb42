#include "platform/ui_thread.h"

#include <windows.h>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/win32/ui_thread_loop.h"

namespace vantor::platform {
namespace win32 {

namespace {
thread_local std::exception_ptr parked_exception;
}  // namespace

void ParkCallbackException(std::exception_ptr error) {
  // The first one wins: it is the cause, later ones are often consequences.
  if (!parked_exception) parked_exception = error;
}

void RaiseParkedCallbackException() {
  if (std::exception_ptr error = std::exchange(parked_exception, nullptr))
    std::rethrow_exception(error);
}

ATOM RegisterHiddenWindowClass(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = ::GetModuleHandleW(nullptr);
  window_class.lpszClassName = name;
  return ::RegisterClassExW(&window_class);
}

HWND CreateHiddenWindow(const wchar_t* class_name, void* user_data) {
  HWND window = ::CreateWindowExW(0, class_name, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
  if (window != nullptr)
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(user_data));
  return window;
}

}  // namespace win32

namespace {

constexpr UINT kSynchroniseMessage = WM_APP + 201;  // lParam: SyncCall*
constexpr UINT kQueueMessage = WM_APP + 202;        // lParam: Closure* (the window frees it)
constexpr wchar_t kClassName[] = L"VantorUiThreadWindow";

struct SyncCall {
  explicit SyncCall(Closure* closure) : fn(closure) {}
  Closure* fn;
  std::mutex mutex;
  std::condition_variable done_signal;
  bool done = false;
  std::exception_ptr error;
};

LRESULT CALLBACK UiWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case kSynchroniseMessage: {
      auto* call = reinterpret_cast<SyncCall*>(lparam);
      std::exception_ptr error;
      try {
        (*call->fn)();
      } catch (...) {
        error = std::current_exception();
      }
      std::lock_guard lock(call->mutex);
      call->error = std::move(error);
      call->done = true;
      call->done_signal.notify_all();
      return 0;
    }
    case kQueueMessage: {
      std::unique_ptr<Closure> fn(reinterpret_cast<Closure*>(lparam));
      try {
        (*fn)();
      } catch (...) {
        win32::ParkCallbackException(std::current_exception());
      }
      return 0;
    }
    default:
      return ::DefWindowProcW(window, message, wparam, lparam);
  }
}

struct UiState {
  std::mutex mutex;
  bool claimed = false;
  DWORD thread_id = 0;
  HWND window = nullptr;  // owned by the ui thread, lives as long as the process
};

UiState& State() {
  static UiState* state = new UiState();
  return *state;
}

// Makes the calling thread the ui thread and gives it its window.
void ClaimLocked(UiState& state) {
  const DWORD self = ::GetCurrentThreadId();
  if (state.claimed && state.thread_id == self && state.window != nullptr) return;
  static const ATOM atom = win32::RegisterHiddenWindowClass(kClassName, UiWindowProc);
  (void)atom;
  state.claimed = true;
  state.thread_id = self;
  // A window of a previous ui thread cannot be destroyed from here; it just
  // stops receiving work.
  state.window = win32::CreateHiddenWindow(kClassName, nullptr);
}

// Where work for the ui thread goes, or nullptr when the caller is the ui thread.
HWND TargetWindow() {
  UiState& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.claimed) ClaimLocked(state);
  if (state.thread_id == ::GetCurrentThreadId()) return nullptr;
  if (state.window == nullptr)
    throw std::system_error(ERROR_INVALID_WINDOW_HANDLE, std::system_category());
  return state.window;
}

}  // namespace

void SetUiThread() {
  UiState& state = State();
  std::lock_guard lock(state.mutex);
  ClaimLocked(state);
}

bool IsUiThread() {
  UiState& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.claimed) ClaimLocked(state);
  return state.thread_id == ::GetCurrentThreadId();
}

void Synchronise(Closure fn) {
  HWND window = TargetWindow();
  if (window == nullptr) {
    fn();
    return;
  }
  SyncCall call(&fn);
  if (!::PostMessageW(window, kSynchroniseMessage, 0, reinterpret_cast<LPARAM>(&call)))
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category());
  std::unique_lock lock(call.mutex);
  call.done_signal.wait(lock, [&] { return call.done; });
  if (std::exception_ptr error = std::move(call.error)) {
    lock.unlock();
    std::rethrow_exception(error);
  }
}

void Queue(Closure fn) {
  HWND window = TargetWindow();
  if (window == nullptr) {
    fn();
    return;
  }
  auto owned = std::make_unique<Closure>(std::move(fn));
  if (!::PostMessageW(window, kQueueMessage, 0, reinterpret_cast<LPARAM>(owned.get())))
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category());
  owned.release();  // the window procedure frees it
}

int RunMessageLoop() {
  MSG msg;
  BOOL result;
  while ((result = ::GetMessageW(&msg, nullptr, 0, 0)) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
    win32::RaiseParkedCallbackException();
  }
  return result == 0 ? static_cast<int>(msg.wParam) : -1;
}

void Quit(int exit_code) {
  if (IsUiThread())
    ::PostQuitMessage(exit_code);
  else
    Queue([exit_code] { ::PostQuitMessage(exit_code); });
}

bool ProcessPendingMessages() {
  bool ran = false;
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Not ours to act on: leave it for the loop that is meant to end.
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    ran = true;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
    win32::RaiseParkedCallbackException();
  }
  return ran;
}

}  // namespace vantor::platform
