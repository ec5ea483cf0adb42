// The program and message actions against real Win32 windows and processes
// (run under Wine in the windows build).
#ifdef _WIN32
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/window_messages.h"
#include "setup/action_fixture.h"
#include "setup/items_program.h"

namespace vantor {
namespace {

using test_support::TempMachineRoot;

// What the test window of the running-application protocol received.
UINT g_received_message = 0;
WPARAM g_received_wparam = 0;

LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message >= 0xC000) {
    g_received_message = message;
    g_received_wparam = wparam;
    return 1;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

class Win32ActionTest : public test_support::ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = TestWindowProc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"TPUtilWindow";
    RegisterClassW(&window_class);
    window_ = CreateWindowExW(0, L"TPUtilWindow", L"Vantor Test Window", WS_OVERLAPPED, 0, 0, 10,
                              10, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, window_);
    g_received_message = 0;
    g_received_wparam = 0;
  }
  void TearDown() override {
    platform::SetApplicationWindow(0);
    if (window_) DestroyWindow(window_);
    ActionTest::TearDown();
  }
  HWND window_ = nullptr;
};

TEST_F(Win32ActionTest, AMessageReachesTheTestWindowByClassAndRegisteredName) {
  TXUIMessageItem item;
  item.WndClass = "TPUtilWindow";
  item.MsgName = "APMActivateApplication";
  item.WndMsg = 0x1234;  // ignored: the name decides
  item.wParam = -2;
  item.Options = optmSend;
  std::unique_ptr<TXUICustomItem> undo;
  ASSERT_TRUE(item.Execute(undo));
  EXPECT_EQ(RegisterWindowMessageW(L"APMActivateApplication"), g_received_message);
  EXPECT_EQ(static_cast<WPARAM>(static_cast<intptr_t>(-2)), g_received_wparam);

  const auto found = platform::FindTopLevelWindows("TPUtilWindow", "Vantor Test Window");
  ASSERT_EQ(1u, found.size());
  EXPECT_EQ(reinterpret_cast<platform::WindowHandle>(window_), found[0]);
  EXPECT_TRUE(platform::FindTopLevelWindows("TPUtilWindow", "vantor test window").empty())
      << "titles compare case-sensitively";
}

TEST_F(Win32ActionTest, TheInstallersOwnWindowIsNeverFound) {
  platform::SetApplicationWindow(reinterpret_cast<platform::WindowHandle>(window_));
  EXPECT_TRUE(platform::FindTopLevelWindows("TPUtilWindow", "").empty());
  for (const platform::WindowHandle found : platform::FindTopLevelWindows("", "")) {
    EXPECT_NE(reinterpret_cast<platform::WindowHandle>(window_), found);
  }
  TXUIMessageItem item;
  item.WndClass = "TPUtilWindow";
  item.WndMsg = RegisterWindowMessageW(L"VantorTestMessage");
  item.Options = optmSend;
  std::unique_ptr<TXUICustomItem> undo;
  EXPECT_TRUE(item.Execute(undo));
  EXPECT_EQ(0u, g_received_message);
}

class Win32ProgramTest : public test_support::ActionTest {};

TEST_F(Win32ProgramTest, AProgramWithASpaceInItsPathStartsInItsFolderAndIsWaitedFor) {
  wchar_t system[MAX_PATH];
  ASSERT_NE(0u, GetSystemDirectoryW(system, MAX_PATH));
  const std::filesystem::path program = std::filesystem::path(root_ / "my tools") / "cmd copy.exe";
  std::filesystem::create_directories(program.parent_path());
  std::filesystem::copy_file(std::filesystem::path(system) / "cmd.exe", program);
  const std::string out = root_ / "out.txt";
  TXUIExecuteItem item;
  item.FileName = program.string();
  item.Parameters = "/c cd > \"" + out + "\"";
  item.RunMinimized = true;
  std::unique_ptr<TXUICustomItem> undo;
  ASSERT_TRUE(item.Execute(undo));
  // Waited for: the output is complete when Execute returns.
  std::string written = TempMachineRoot::ReadFile(out);
  while (!written.empty() && (written.back() == '\n' || written.back() == '\r')) written.pop_back();
  EXPECT_EQ(std::filesystem::path(root_ / "my tools"), std::filesystem::path(written));
  item.FileName = root_ / "no such program.exe";
  EXPECT_FALSE(item.Execute(undo));
}

}  // namespace
}  // namespace vantor
#endif
