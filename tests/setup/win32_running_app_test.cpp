// The running-application check against a real Win32 application: another
// thread owns a named mutex and a TPUtilWindow, as the product's own programs
// do (run under Wine in the windows build).
#ifdef _WIN32
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/process.h"
#include "setup/action_fixture.h"
#include "setup/install_variables.h"
#include "setup/installation_run.h"
#include "setup/items_file.h"
#include "setup/macro_providers.h"
#include "setup/macros.h"

namespace vantor {
namespace {

constexpr wchar_t kWindowTitle[] = L"Vantor Running Tool";

// The application thread: holds the mutex until its window is asked to close
// (when it is willing to), and pumps messages until it is told to quit.
class RunningTool {
 public:
  RunningTool(const std::string& mutex, bool closes_when_asked) : closes_(closes_when_asked) {
    const std::wstring name(mutex.begin(), mutex.end());
    thread_ = std::thread([this, name] { Run(name); });
    ready_.wait(false);
  }
  ~RunningTool() {
    PostThreadMessageW(thread_id_.load(), WM_QUIT, 0, 0);
    thread_.join();
  }
  RunningTool(const RunningTool&) = delete;
  RunningTool& operator=(const RunningTool&) = delete;

  bool Started() const { return window_ != nullptr && mutex_ != nullptr; }
  int Asked() const { return asked_.load(); }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<RunningTool*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == self->activate_) {
      ++self->asked_;
      if (self->closes_ && self->mutex_) {
        CloseHandle(self->mutex_);
        self->mutex_ = nullptr;
      }
      return 1;
    }
    return DefWindowProcW(window, message, wparam, lparam);
  }

  void Run(const std::wstring& name) {
    // A message queue exists before the thread id is published, so the quit
    // message cannot be lost.
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    thread_id_ = GetCurrentThreadId();
    activate_ = RegisterWindowMessageW(L"APMActivateApplication");
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = WindowProc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"TPUtilWindow";
    // Another test may have registered the class with its own procedure; a
    // class registered here goes again at the end, so it does not take theirs.
    const bool registered = RegisterClassW(&window_class) != 0;
    mutex_ = CreateMutexW(nullptr, TRUE, name.c_str());
    window_ = CreateWindowExW(0, L"TPUtilWindow", kWindowTitle, WS_OVERLAPPED, 0, 0, 10, 10,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window_) {
      SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
      // Whichever procedure the class has, this window answers with ours.
      SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProc));
    }
    ready_ = true;
    ready_.notify_all();
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (window_) DestroyWindow(window_);
    if (registered) UnregisterClassW(L"TPUtilWindow", GetModuleHandleW(nullptr));
    if (mutex_) CloseHandle(mutex_);
  }

  const bool closes_;
  std::thread thread_;
  std::atomic<bool> ready_{false};
  std::atomic<DWORD> thread_id_{0};
  std::atomic<int> asked_{0};
  UINT activate_ = 0;
  HWND window_ = nullptr;
  HANDLE mutex_ = nullptr;
};

class Win32RunningAppTest : public test_support::ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ResetInstallVariables();
    AddMacroProvider(InstallPathsMacroProvider, nullptr);
    // Short waits: the tool that does not close must not hold the test up.
    RunningApplicationWaits = {2000, 1, 300};
    mutex_ = "VantorRunningTool" +
             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  void TearDown() override {
    RunningApplicationWaits = {};
    RemoveMacroProvider(InstallPathsMacroProvider, nullptr);
    ResetInstallVariables();
    ActionTest::TearDown();
  }

  TXUIAppItem& AddEntry(TXUIAppCollection& entries) {
    TXUIAppItem& entry = entries.Add();
    entry.Mutex = "NoSuchVantorMutex\r\n" + mutex_;
    entry.MutexTitle = "Running Tool";
    entry.WndTitle = "Another Title\r\nVantor Running Tool";
    return entry;
  }

  std::string mutex_;
};

TEST_F(Win32RunningAppTest, AToolThatClosesWhenAskedPassesTheCheckWithoutADialog) {
  RunningTool tool(mutex_, true);
  ASSERT_TRUE(tool.Started());
  ASSERT_TRUE(platform::NamedMutexExists(mutex_));
  TXUIAppCollection entries;
  AddEntry(entries);
  std::vector<std::string> notes;
  EXPECT_TRUE(CheckRunningApplications(
      entries, [&](TXUISection, int32_t, const std::string& text) { notes.push_back(text); }));
  EXPECT_EQ(1, tool.Asked());
  EXPECT_FALSE(platform::NamedMutexExists(mutex_));
  EXPECT_TRUE(asked_.empty()) << "no dialog once the application has closed";
  ASSERT_EQ(1u, notes.size());
  EXPECT_NE(std::string::npos, notes[0].find("Running Tool"));
}

TEST_F(Win32RunningAppTest, AToolThatStaysOpenIsAskedAboutAndCancelChangesNothing) {
  RunningTool tool(mutex_, false);
  ASSERT_TRUE(tool.Started());
  TXInstall script;
  AddEntry(script.AppItems);
  auto& folder = script.Items.AddNew<TXUIFolderItem>();
  folder.FolderName = Path("app");
  folder.Section = isFolder;

  dialog_answers_ = {kResultOK, kResultCancel};
  EXPECT_EQ(RunOutcome::kCancelled, RunInstallationOutcome(script, nullptr));
  EXPECT_EQ(1, tool.Asked()) << "asked once, before the first dialog";
  ASSERT_EQ(2u, asked_.size()) << "OK checks again while the mutex is still held";
  EXPECT_EQ(TXCommandFrameClass::TXCmdOKCancel, asked_[0].frame);
  EXPECT_EQ(kIconWarning, asked_[0].icon);
  EXPECT_TRUE(platform::NamedMutexExists(mutex_));
  EXPECT_FALSE(platform::FolderExists(Path("app")));
}

}  // namespace
}  // namespace vantor
#endif
