#include "platform/dll_search.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <filesystem>
#include <string>
#endif

namespace vantor::platform {
namespace {

#ifndef _WIN32
TEST(DllSearchTest, PosixHasNothingToLockOrLoad) {
  EXPECT_TRUE(LockDllSearchToSystem32());
  EXPECT_EQ(nullptr, LoadSystemLibrary("libc.so.6"));
}
#else

namespace fs = std::filesystem;

// Runs the probe in `folder` (also its current folder) and answers its exit code.
// Wine prefers its built-in DLLs wherever a DLL file lies; the probe (by its
// name, setup.exe) is told to prefer a DLL file, as Windows does, so that a
// planted one could win. Windows ignores the setting.
DWORD RunProbe(const fs::path& folder, const std::wstring& arguments) {
  struct OverrideScope {
    const wchar_t* key = L"Software\\Wine\\AppDefaults\\setup.exe\\DllOverrides";
    OverrideScope() {
      const wchar_t value[] = L"native,builtin";
      ::RegSetKeyValueW(HKEY_CURRENT_USER, key, L"version", REG_SZ, value, sizeof(value));
    }
    ~OverrideScope() { ::RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"version"); }
  } prefer_dll_files;
  std::wstring command = L"\"" + (folder / L"setup.exe").wstring() + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.wstring().c_str(), &startup, &process))
    return 1000;
  DWORD code = 1001;
  if (::WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
    ::GetExitCodeProcess(process.hProcess, &code);
  else
    ::TerminateProcess(process.hProcess, 1002);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return code;
}

// A downloaded installer next to a planted version.dll, as in a Downloads folder.
class DllPlantingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() / ("vantor-planting-" + std::to_string(::GetCurrentProcessId()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(fs::path(VANTOR_DLL_PROBE), folder_ / "setup.exe");
    fs::copy_file(fs::path(VANTOR_PLANTED_DLL), folder_ / "version.dll");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path folder_;
};

TEST_F(DllPlantingTest, ThePlantedDllIsNotLoadedOnceTheSearchIsLocked) {
  EXPECT_EQ(0u, RunProbe(folder_, L""));
}

TEST_F(DllPlantingTest, WithoutTheLockThePlantedDllWouldBeLoaded) {
  // The counter-check: it shows the probe sees a planted DLL when one is loaded.
  EXPECT_EQ(3u, RunProbe(folder_, L"--no-lock"));
}

TEST(DllSearchTest, SystemLibrariesComeFromTheSystemFolderOnly) {
  ASSERT_TRUE(LockDllSearchToSystem32());
  HMODULE module = static_cast<HMODULE>(LoadSystemLibrary("version.dll"));
  ASSERT_NE(nullptr, module);
  wchar_t path[MAX_PATH];
  ASSERT_GT(::GetModuleFileNameW(module, path, MAX_PATH), 0u);
  wchar_t system[MAX_PATH];
  const UINT length = ::GetSystemDirectoryW(system, MAX_PATH);
  EXPECT_EQ(0, ::_wcsnicmp(path, system, length)) << fs::path(path).string();
  // Names that are paths are refused: only the system folder is searched.
  for (const char* name : {"", "..\\version.dll", "C:\\x\\version.dll", "sub/version.dll"})
    EXPECT_EQ(nullptr, LoadSystemLibrary(name)) << name;
  EXPECT_EQ(nullptr, LoadSystemLibrary("vantor-no-such-library.dll"));
}
#endif

}  // namespace
}  // namespace vantor::platform
