// vantor-install.exe end to end on Windows (run under Wine): the script with
// every item kind that the native test installs, installed for real, then
// installed again into the same folder, into another folder (the _i1 entry),
// and uninstalled record by record. After each step the machine's state, read
// back through the Win32 API (files with sizes and CRC-32, records, INI files,
// shortcuts through IShellLinkW, registry keys), must equal an expected-state
// file. Bad input and a Cancel at the running-application check change nothing.
//
// VANTOR_UPDATE_EXPECTED=1 in the environment rewrites the expected states
// after a deliberate change; read the diff before committing it.
#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "machine_state.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

namespace vantor {
namespace {

using platform::UniqueFileHandle;
using platform::UniqueKernelHandle;
using platform::UniqueRegKey;
using platform::win32::Utf8ToWide;
using platform::win32::WideToUtf8;
using test_support::WatchedState;

constexpr char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr char kEntryPrefix[] = "VantorTool";
constexpr char kToolKey[] = "Software\\Vantor\\Tool";
constexpr char kMutexName[] = "VantorToolRunning";
constexpr DWORD kRunTimeoutMs = 120000;

// Paths the build gives as "Z:/..." (Wine's drive for the Linux root).
std::string WindowsPath(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

std::string WithoutTrailingDelimiter(std::string path) {
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

std::string ShellFolder(int id) {
  wchar_t path[MAX_PATH];
  if (FAILED(
          SHGetFolderPathW(nullptr, id | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path))) {
    return {};
  }
  return WithoutTrailingDelimiter(WideToUtf8(path));
}

std::string TempFolder() {
  wchar_t path[MAX_PATH];
  wchar_t long_path[MAX_PATH];
  const DWORD length = GetTempPathW(MAX_PATH, path);
  if (length == 0 || length >= MAX_PATH) return {};
  const DWORD long_length = GetLongPathNameW(path, long_path, MAX_PATH);
  return WithoutTrailingDelimiter(
      WideToUtf8(long_length > 0 && long_length < MAX_PATH ? long_path : path));
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

std::string ReadText(const std::string& path) {
  std::ifstream in(std::filesystem::path(Utf8ToWide(path)), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void RemoveTree(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(Utf8ToWide(path)), ignored);
}

void RemoveEntries(HKEY root) {
  UniqueRegKey key;
  if (RegOpenKeyExW(root, Utf8ToWide(kUninstallKey).c_str(), 0, KEY_READ | KEY_WRITE,
                    key.receive()) != ERROR_SUCCESS) {
    return;
  }
  std::vector<std::wstring> doomed;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD length = static_cast<DWORD>(std::size(name));
    if (RegEnumKeyExW(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    const std::wstring prefix = Utf8ToWide(kEntryPrefix);
    if (length >= prefix.size() &&
        CompareStringOrdinal(name, static_cast<int>(prefix.size()), prefix.c_str(),
                             static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL) {
      doomed.emplace_back(name, length);
    }
  }
  for (const std::wstring& name : doomed) RegDeleteTreeW(key.get(), name.c_str());
}

class VantorInstallStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    program_files_ = ShellFolder(CSIDL_PROGRAM_FILES);
    programs_ = ShellFolder(CSIDL_PROGRAMS);
    temp_ = TempFolder();
    ASSERT_FALSE(program_files_.empty());
    ASSERT_FALSE(programs_.empty());
    ASSERT_FALSE(temp_.empty());
    work_ = temp_ + "\\vantor-install-state-test";
    first_folder_ = program_files_ + "\\Vantor Tool";
    other_folder_ = work_ + "\\other";

    watched_.folders = {first_folder_, other_folder_, programs_ + "\\Vantor Tool",
                        programs_ + "\\Vantor Tool 2"};
    watched_.files = {temp_ + "\\vantor-tool.tmp"};
    watched_.keys = {std::string("HKCU\\") + kToolKey, std::string("HKLM\\") + kToolKey};
    watched_.key_prefixes = {{std::string("HKCU\\") + kUninstallKey, kEntryPrefix},
                             {std::string("HKLM\\") + kUninstallKey, kEntryPrefix}};
    // The work folder lies below the temporary one: it is named first.
    watched_.names = {
        {work_, "WORK"}, {program_files_, "PF"}, {programs_, "PROGRAMS"}, {temp_, "TEMP"}};

    // What an earlier run that was cut short may have left.
    RemoveLeftovers();
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(Utf8ToWide(work_)), error);
    ASSERT_FALSE(error) << work_;
  }

  void TearDown() override {
    RemoveLeftovers();
    CoUninitialize();
  }

  void RemoveLeftovers() {
    for (const std::string& folder : watched_.folders) RemoveTree(folder);
    for (const std::string& file : watched_.files) RemoveTree(file);
    RemoveTree(work_);
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
      RegDeleteTreeW(root, Utf8ToWide(kToolKey).c_str());
      RemoveEntries(root);
    }
  }

  // Runs vantor-install.exe with `args` and returns its exit code; its output
  // goes to `output`. -1 when it could not be started or did not end.
  int RunInstall(const std::vector<std::string>& args, std::string& output) {
    const std::string exe = WindowsPath(VANTOR_INSTALL_EXE);
    std::string command = "\"" + exe + "\"";
    for (const std::string& arg : args) command += " \"" + arg + "\"";
    const std::string output_path = work_ + "\\output.txt";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    int exit_code = -1;
    {
      UniqueFileHandle out(CreateFileW(Utf8ToWide(output_path).c_str(), GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
      if (!out) {
        output = "cannot create " + output_path;
        return -1;
      }
      STARTUPINFOW startup{};
      startup.cb = sizeof startup;
      startup.dwFlags = STARTF_USESTDHANDLES;
      startup.hStdInput = nullptr;
      startup.hStdOutput = out.get();
      startup.hStdError = out.get();
      PROCESS_INFORMATION info{};
      std::wstring line = Utf8ToWide(command);
      if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                          nullptr, &startup, &info)) {
        output = "cannot start " + command + " (" + std::to_string(GetLastError()) + ")";
        return -1;
      }
      UniqueKernelHandle process(info.hProcess);
      UniqueKernelHandle thread(info.hThread);
      if (WaitForSingleObject(process.get(), kRunTimeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.get(), 99);
        WaitForSingleObject(process.get(), INFINITE);
        output = "did not end: " + command;
        return -1;
      }
      DWORD code = 0;
      if (GetExitCodeProcess(process.get(), &code)) exit_code = static_cast<int>(code);
    }
    output = command + "\n" + ReadText(output_path);
    return exit_code;
  }

  // The machine's state must equal the expected-state file `name`.state.
  void CheckState(const std::string& name) {
    const std::vector<std::string> actual = test_support::ReadMachineState(watched_);
    const std::string expected_path = WindowsPath(VANTOR_INSTALL_EXPECTED) + "\\" + name + ".state";
    if (const char* update = std::getenv("VANTOR_UPDATE_EXPECTED"); update && *update) {
      std::ofstream out(std::filesystem::path(Utf8ToWide(expected_path)), std::ios::binary);
      for (const std::string& line : actual) out << line << "\n";
    }
    const std::vector<std::string> expected = Lines(ReadText(expected_path));
    EXPECT_TRUE(expected == actual) << "state after " << name << " (" << expected_path << "):\n"
                                    << test_support::StateDifference(expected, actual);
  }

  std::string Expanded(std::string arg) const {
    ReplaceAll(arg, "{SETUP}", WindowsPath(VANTOR_INSTALL_SETUP));
    ReplaceAll(arg, "{WORK}", work_);
    ReplaceAll(arg, "{FIRST}", first_folder_);
    ReplaceAll(arg, "{OTHER}", other_folder_);
    return arg;
  }

  std::string program_files_;
  std::string programs_;
  std::string temp_;
  std::string work_;
  std::string first_folder_;
  std::string other_folder_;
  WatchedState watched_;
};

struct Step {
  const char* name;
  std::vector<std::string> args;
  int exit_code;
  const char* state;  // the expected-state file after the step; nullptr: not compared
  bool application_running = false;
};

TEST_F(VantorInstallStateTest, InstallReinstallAnotherFolderAndUninstallLeaveTheExpectedStates) {
  const std::string setup_bytes = ReadText(WindowsPath(VANTOR_INSTALL_SETUP));
  ASSERT_GT(setup_bytes.size(), 300u) << "the test script was not packed";
  std::ofstream(std::filesystem::path(Utf8ToWide(work_ + "\\cut.bin")), std::ios::binary)
      << setup_bytes.substr(0, 300);
  std::ofstream(std::filesystem::path(Utf8ToWide(work_ + "\\foreign.bin")), std::ios::binary)
      << "VANTOR?";

  const std::vector<Step> steps = {
      {"missing container", {"{WORK}\\nothere.bin"}, 2, "empty"},
      {"cut container", {"{WORK}\\cut.bin"}, 2, "empty"},
      {"foreign container", {"{WORK}\\foreign.bin"}, 2, "empty"},
      {"relative folder", {"{SETUP}", "--folder", "relative\\place"}, 2, "empty"},
      {"no record", {"--uninstall", "{WORK}\\none.log"}, 2, "empty"},
      {"cancel while running", {"{SETUP}", "--answers", "cancel"}, 3, "empty", true},
      {"OK while running", {"{SETUP}", "--answers", "default"}, 3, "empty", true},
      {"install", {"{SETUP}", "--components", "1"}, 0, "install"},
      {"reinstall", {"{SETUP}", "--components", "1", "--answers", "yes"}, 0, "reinstall"},
      {"other folder",
       {"{SETUP}", "--folder", "{OTHER}", "--group", "Vantor Tool 2", "--answers", "yes"},
       0,
       "other"},
      // A renamed file and the folders around it have no undo items: the
      // reversal ends with 1 and leaves them.
      {"uninstall other", {"--uninstall", "{OTHER}\\tool.log"}, 1, "uninstall_other"},
      {"uninstall first", {"--uninstall", "{FIRST}\\tool.log"}, 1, "uninstall_first"},
      {"record gone", {"--uninstall", "{FIRST}\\tool.log"}, 2, nullptr},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    std::vector<std::string> args;
    for (const std::string& arg : step.args) args.push_back(Expanded(arg));
    args.push_back("--quiet");
    UniqueKernelHandle mutex;
    if (step.application_running) {
      mutex.reset(CreateMutexW(nullptr, TRUE, Utf8ToWide(kMutexName).c_str()));
      ASSERT_TRUE(mutex);
    }
    std::string output;
    EXPECT_EQ(step.exit_code, RunInstall(args, output)) << output;
    if (step.application_running) {
      EXPECT_NE(std::string::npos, output.find("is still running")) << output;
    }
    mutex.reset();
    if (step.state) CheckState(step.state);
  }
}

}  // namespace
}  // namespace vantor
