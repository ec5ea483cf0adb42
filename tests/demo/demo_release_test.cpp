// The demo release of Vantor Calendar on this (Wine) machine, with the real
// programs: vantor-install.exe installs 5.4.0.0 and upgrades it to 5.4.1.0,
// Wine's own uninstaller lists the uninstall entry, VantorUninstall.exe
// removes everything again, refuses a damaged record, and closes a running
// calendar through its TPUtilWindow.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "lang/lg.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/win32/wide_text.h"
#include "setup/app_items.h"
#include "setup/installation_run.h"
#include "setup/message_dialog.h"

namespace vantor {
namespace {

using platform::win32::Utf8ToWide;
using platform::win32::WideToUtf8;

const std::string kEntryKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VantorCalendar";
const std::string kProductKey = "Software\\Vantor\\Calendar";
constexpr DWORD kProcessTimeoutMs = 120000;

std::string WindowsPath(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

std::string Release(const std::string& version, const std::string& file) {
  return WindowsPath(std::string(VANTOR_DEMO_RELEASE) + "/" + version + "/files/" + file);
}

struct Closer {
  void operator()(HANDLE h) const {
    if (h && h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
  }
};
using Handle = std::unique_ptr<void, Closer>;

struct Ran {
  DWORD exit_code = 0xFFFFFFFF;
  std::string output;
};

// Runs a command line with its output captured, waiting a bounded time.
Ran RunCommand(const std::string& command_line) {
  Ran ran;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read_raw = nullptr, write_raw = nullptr;
  if (!::CreatePipe(&read_raw, &write_raw, &inherit, 0)) return ran;
  Handle read_end(read_raw), write_end(write_raw);
  ::SetHandleInformation(read_raw, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write_raw;
  startup.hStdError = write_raw;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process{};
  std::wstring command = Utf8ToWide(command_line);
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
    ran.output = "CreateProcess failed: " + std::to_string(::GetLastError());
    return ran;
  }
  Handle process_handle(process.hProcess), thread_handle(process.hThread);
  write_end.reset();
  char buffer[4096];
  DWORD got = 0;
  // The pipe ends when the child and every process it handed the pipe to end.
  while (::ReadFile(read_raw, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    ran.output.append(buffer, got);
  }
  if (::WaitForSingleObject(process.hProcess, kProcessTimeoutMs) == WAIT_OBJECT_0) {
    ::GetExitCodeProcess(process.hProcess, &ran.exit_code);
  }
  return ran;
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

Ran Install(const std::string& version, const std::string& more = {}) {
  return RunCommand(Quoted(WindowsPath(VANTOR_INSTALL_EXE)) + " --quiet --search " +
                    Quoted(Release(version, "search.bin")) + " " +
                    Quoted(Release(version, "calendar-" + version + ".bin")) + more);
}

Ran Uninstall(const std::string& record) {
  return RunCommand(Quoted(WindowsPath(VANTOR_UNINSTALL_EXE)) + " /file:" + Quoted(record) +
                    " /silent");
}

// Wine's own list of installed programs, one "KEY|||DisplayName" per line.
std::string ProgramList() {
  return RunCommand("uninstaller.exe --list").output;
}

bool Listed() {
  return ProgramList().find("VantorCalendar|||Vantor Calendar") != std::string::npos;
}

std::string InstalledFolder(const std::string& install_output) {
  const std::string marker = "installed into ";
  const size_t at = install_output.find(marker);
  if (at == std::string::npos) return {};
  const size_t end = install_output.find(" (", at);
  return install_output.substr(at + marker.size(), end - at - marker.size());
}

bool ProductKeyExists() {
  return platform::RegistryKeyExists(platform::kRegCurrentUser, kProductKey);
}

class DemoReleaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A run that failed earlier may have left the product behind.
    platform::RegistryValue value;
    if (platform::RegistryRead(platform::kRegCurrentUser, kEntryKey, "UninstallString", value)) {
      const std::string record = UninstallRecordFileOf(value.data);
      if (!record.empty()) Uninstall(record);
    }
    ASSERT_FALSE(Listed());
    ASSERT_FALSE(ProductKeyExists());
  }
};

TEST_F(DemoReleaseTest, UpgradeIsListedByWineAndTheUninstallerRemovesEverything) {
  const Ran first = Install("5.4.0.0");
  ASSERT_EQ(0u, first.exit_code) << first.output;
  const std::string folder = InstalledFolder(first.output);
  ASSERT_FALSE(folder.empty()) << first.output;
  EXPECT_TRUE(platform::FileExists(folder + "VantorCalendar.exe"));
  EXPECT_TRUE(platform::FileExists(folder + "holidays-2026.txt"));
  EXPECT_TRUE(Listed()) << ProgramList();

  const Ran second = Install("5.4.1.0");
  ASSERT_EQ(0u, second.exit_code) << second.output;
  EXPECT_EQ(folder, InstalledFolder(second.output)) << "the search found the installed copy";
  EXPECT_TRUE(platform::FileExists(folder + "holidays-2027.txt"));
  EXPECT_TRUE(platform::FileExists(folder + "holidays-2026.txt"));
  platform::RegistryValue version;
  ASSERT_TRUE(
      platform::RegistryRead(platform::kRegCurrentUser, kEntryKey, "DisplayVersion", version));
  EXPECT_EQ("5.4.1.0", version.data);
  const std::string list = ProgramList();
  EXPECT_NE(std::string::npos, list.find("VantorCalendar|||Vantor Calendar")) << list;
  EXPECT_EQ(std::string::npos, list.find("VantorCalendar_i1")) << "the entry is reused";

  const Ran removed = Uninstall(folder + "VantorCalendar.log");
  EXPECT_EQ(0u, removed.exit_code) << removed.output;
  EXPECT_FALSE(Listed()) << ProgramList();
  EXPECT_FALSE(platform::PathExists(folder)) << "files of both versions, the uninstaller itself";
  EXPECT_FALSE(ProductKeyExists());
}

TEST_F(DemoReleaseTest, ADamagedRecordChangesNothing) {
  const Ran installed = Install("5.4.0.0");
  ASSERT_EQ(0u, installed.exit_code) << installed.output;
  const std::string folder = InstalledFolder(installed.output);
  const std::string record = folder + "VantorCalendar.log";
  const std::string good = [&] {
    std::ifstream in(std::filesystem::path(Utf8ToWide(record)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  ASSERT_GT(good.size(), 100u);
  std::ofstream(std::filesystem::path(Utf8ToWide(record)), std::ios::binary | std::ios::trunc)
      << good.substr(0, good.size() / 2);
  for (const char* missing : {"", "no-such-record.log"}) {
    const Ran refused = Uninstall(*missing ? folder + missing : record);
    EXPECT_EQ(2u, refused.exit_code) << refused.output;
  }
  EXPECT_TRUE(platform::FileExists(folder + "VantorCalendar.exe"));
  EXPECT_TRUE(platform::FileExists(folder + "VantorUninstall.exe"));
  EXPECT_TRUE(ProductKeyExists());
  EXPECT_TRUE(Listed());

  std::ofstream(std::filesystem::path(Utf8ToWide(record)), std::ios::binary | std::ios::trunc)
      << good;
  const Ran removed = Uninstall(record);
  EXPECT_EQ(0u, removed.exit_code) << removed.output;
  EXPECT_FALSE(Listed());
}

TEST(UninstallerCommandLineTest, HelpAndBadArgumentsAnswerOnTheOutputWithTheirCodes) {
  struct Case {
    const char* arguments;
    DWORD exit_code;
    const char* says;
  } cases[] = {
      {"/?", 0, "Exit codes"},
      {"", 2, "no record file"},
      {"/silent", 2, "no record file"},
      {"/file:x.log /force", 2, "unknown switch"},
  };
  for (const Case& c : cases) {
    const Ran ran = RunCommand(Quoted(WindowsPath(VANTOR_UNINSTALL_EXE)) + " " + c.arguments);
    EXPECT_EQ(c.exit_code, ran.exit_code) << c.arguments;
    EXPECT_NE(std::string::npos, ran.output.find(c.says)) << c.arguments << ": " << ran.output;
  }
}

// Starts the calendar and waits (bounded) until its mutex says it runs.
Handle StartCalendar(const std::string& program) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring command = Utf8ToWide(Quoted(program));
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
    return Handle();
  }
  ::CloseHandle(process.hThread);
  Handle handle(process.hProcess);
  ::WaitForInputIdle(process.hProcess, 10000);
  for (int i = 0; i < 200; ++i) {
    Handle mutex(::OpenMutexW(SYNCHRONIZE, FALSE, L"VantorCalendarRunning"));
    if (mutex && ::FindWindowW(L"TPUtilWindow", L"Vantor Calendar")) break;
    ::Sleep(50);
  }
  return handle;
}

TEST_F(DemoReleaseTest, ARunningCalendarIsClosedThroughItsUtilWindow) {
  // The installation run's check, as the installer and the uninstaller use it.
  Handle calendar = StartCalendar(WindowsPath(VANTOR_CALENDAR_EXE));
  ASSERT_TRUE(calendar);
  ASSERT_TRUE(::FindWindowW(L"TPUtilWindow", L"Vantor Calendar"));
  // The month calendar: comctl32 came from System32 and registered its class.
  EXPECT_TRUE(::FindWindowExW(::FindWindowW(L"VantorCalendarWindow", L"Vantor Calendar"), nullptr,
                              L"SysMonthCal32", nullptr));
  MessageDialog = [](const std::string& text, const std::string&, uint32_t, TXCommandFrameClass,
                     int) {
    ADD_FAILURE() << "asked although the calendar should have closed: " << text;
    return kResultCancel;
  };
  TXUIAppCollection entries;
  TXUIAppItem& entry = entries.Add();
  entry.Mutex = "VantorCalendarRunning";
  entry.MutexTitle = "Vantor Calendar";
  entry.WndTitle = "Vantor Calendar";
  EXPECT_TRUE(CheckRunningApplications(entries, nullptr));
  EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(calendar.get(), 10000));
  MessageDialog = nullptr;

  // The uninstaller closes the installed calendar before removing it.
  const Ran installed = Install("5.4.1.0");
  ASSERT_EQ(0u, installed.exit_code) << installed.output;
  const std::string folder = InstalledFolder(installed.output);
  Handle installed_calendar = StartCalendar(folder + "VantorCalendar.exe");
  ASSERT_TRUE(installed_calendar);
  const Ran removed = Uninstall(folder + "VantorCalendar.log");
  EXPECT_EQ(0u, removed.exit_code) << removed.output;
  EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(installed_calendar.get(), 10000));
  EXPECT_FALSE(platform::PathExists(folder));
  EXPECT_FALSE(Listed());
}

}  // namespace
}  // namespace vantor
