// The skinned dialogs shown for real and driven from another process by
// vantor-uidriver through window messages: every frame's buttons by click, the
// keys, closing without a button, the frame messages, the check box, the input
// box, a call from a worker thread and the captions in German and Croatian.
#ifdef _WIN32
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "lang/app_wizard.h"
#include "lang/builtin/builtin_languages.h"
#include "lang/lg.h"
#include "platform/ui_thread.h"
#include "platform/win32/wide_text.h"
#include "storage/memory_stream.h"
#include "ui/skin_metrics.h"
#include "ui/win32/dialogs.h"
#include "ui/win32/skin.h"

namespace vantor::ui {
namespace {

using platform::win32::Utf8ToWide;
using F = TXCommandFrameClass;

std::string ReadAll(const std::wstring& path) {
  std::ifstream file{std::filesystem::path(path)};
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::wstring TempFolder() {
  wchar_t folder[MAX_PATH];
  ::GetTempPathW(MAX_PATH, folder);
  return folder;
}

BOOL CALLBACK CloseDialogs(HWND window, LPARAM) {
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  if (std::wstring(name) == kMessageDialogClass) ::PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

// One run of the driver beside a dialog of this process. When the driver fails
// or hangs, the dialogs of the ui thread are closed so the test ends instead of
// waiting for a button nobody presses.
class DriverRun {
 public:
  DriverRun(const std::string& name, const std::string& script) {
    script_path_ = TempFolder() + L"vantor-ui-" + Utf8ToWide(name) + L".txt";
    log_path_ = TempFolder() + L"vantor-ui-" + Utf8ToWide(name) + L".log";
    std::ofstream(std::filesystem::path(script_path_)) << script;
    std::wstring command = L"\"" + Utf8ToWide(VANTOR_UI_DRIVER) + L"\" \"" + script_path_ +
                           L"\" \"" + log_path_ + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    started_ = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                nullptr, &startup, &process_) != FALSE;
    if (!started_) return;
    const DWORD ui_thread = ::GetCurrentThreadId();
    watcher_ = std::thread([this, ui_thread] {
      const DWORD waited = ::WaitForSingleObject(process_.hProcess, 60000);
      DWORD code = 1;
      if (waited == WAIT_OBJECT_0) ::GetExitCodeProcess(process_.hProcess, &code);
      if (waited != WAIT_OBJECT_0) ::TerminateProcess(process_.hProcess, 3);
      exit_code_ = waited == WAIT_OBJECT_0 ? code : 3;
      if (exit_code_ != 0) ::EnumThreadWindows(ui_thread, &CloseDialogs, 0);
    });
  }
  ~DriverRun() {
    if (watcher_.joinable()) watcher_.join();
    if (started_) {
      ::CloseHandle(process_.hThread);
      ::CloseHandle(process_.hProcess);
    }
  }
  DriverRun(const DriverRun&) = delete;
  DriverRun& operator=(const DriverRun&) = delete;

  // Waits for the driver and reports its failure with its log.
  ::testing::AssertionResult Finished() {
    if (!started_) return ::testing::AssertionFailure() << "the driver did not start";
    if (watcher_.joinable()) watcher_.join();
    if (exit_code_ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "driver exit " << exit_code_ << ":\n"
                                         << ReadAll(log_path_);
  }

 private:
  std::wstring script_path_, log_path_;
  PROCESS_INFORMATION process_{};
  bool started_ = false;
  std::thread watcher_;
  DWORD exit_code_ = 1;
};

// A run at another DPI (see AtHigherDpi) names its screenshots with a suffix.
std::string ShotSuffix() {
  wchar_t value[32] = {};
  const DWORD length = ::GetEnvironmentVariableW(L"VANTOR_UI_SHOT_SUFFIX", value, 32);
  return length > 0 && length < 32 ? platform::win32::WideToUtf8(value) : std::string();
}

std::string Shot(const std::string& name) {
  return std::string("shot \"") + VANTOR_SCREENSHOTS + "/" + name + ShotSuffix() + ".png\"\n";
}

class MessageDialogWin32Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    platform::SetUiThread();
    InstallWin32Dialogs();
#ifdef VANTOR_HAS_BUILTIN_LANGUAGES
    languages_ = new TXAppWizard();
    for (const TXBuiltinLanguage& language : BuiltinLanguages()) {
      streams_.push_back(std::make_unique<TReadOnlyMemoryStream>(language.Bytes));
      languages_->AddLanguageStream(*streams_.back());
    }
#endif
  }
  static void TearDownTestSuite() {
#ifdef VANTOR_HAS_BUILTIN_LANGUAGES
    delete languages_;
    languages_ = nullptr;
    streams_.clear();
#endif
    MessageDialog = nullptr;
    MessageDialogCheck = nullptr;
    InputBox = nullptr;
  }
  void SetUp() override {
#ifndef VANTOR_HAS_BUILTIN_LANGUAGES
    GTEST_SKIP() << "built without the built-in languages";
#else
    Select(9);
#endif
  }
  static void Select(uint32_t lg_id) {
#ifdef VANTOR_HAS_BUILTIN_LANGUAGES
    const auto& available = languages_->AvailableLanguages();
    for (size_t i = 0; i < available.size(); ++i)
      if (available[i]->LgID == lg_id) languages_->SelectLanguage(static_cast<int>(i));
    ASSERT_EQ(lg_id, CurrentLg().GetLgID());
#endif
  }

  static inline TXAppWizard* languages_ = nullptr;
  static inline std::vector<std::unique_ptr<TReadOnlyMemoryStream>> streams_;
};

std::string Find(const std::string& caption) {
  return "find VantorMessageDialog \"" + caption + "\"\n";
}

TEST_F(MessageDialogWin32Test, EveryFrameAnswersTheClickedButtonsResult) {
  struct Case {
    F frame;
    const char* name;
    int default_result;
    const char* button;
    int result;
  };
  const Case cases[] = {
      {F::TXCmdOK, "ok", 1, "OK", 1},
      {F::TXCmdClose, "close", 1, "Close", 1},
      {F::TXCmdOKCancel, "okcancel", 1, "Cancel", 2},
      {F::TXCmdYesNo, "yesno", 6, "No", 7},
      {F::TXCmdStopContinue, "stopcontinue", 7, "Stop", 6},
      {F::TXCmdResumeExitSetup, "resumeexit", 1, "Exit Setup", 2},
      {F::TXCmdRenameOverwriteCancel, "renameoverwrite", 2, "Overwrite", 4},
  };
  const uint32_t icons[] = {kIconError,       kIconQuestion,    kIconWarning,
                            kIconInformation, kIconApplication, 0,
                            kIconQuestion};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const std::string caption = std::string("Frame ") + c.name;
    DriverRun driver(c.name, Find(caption) + "text Static \"Shall we go on?\"\n" +
                                 Shot(std::string("en-") + c.name) + "click \"" + c.button +
                                 "\"\ngone\n");
    const int result =
        ShowMessageDialog("Shall we go on?", caption, icons[i], c.frame, c.default_result);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(c.result, result);
  }
}

TEST_F(MessageDialogWin32Test, KeysPressTheCancelDefaultAndAccessKeyButtons) {
  struct Case {
    const char* name;
    F frame;
    int default_result;
    std::string steps;
    int result;
  };
  const Case cases[] = {
      // Escape presses the Cancel button, which is also the default here.
      {"escape-stop", F::TXCmdStopContinue, 7, "key escape\n", 7},
      {"escape-okcancel", F::TXCmdOKCancel, 1, "key escape\n", 2},
      // Without a Cancel button Escape does nothing; the dialog stays for the click.
      {"escape-resume", F::TXCmdResumeExitSetup, 1, "key escape\nclick Resume\n", 1},
      {"enter-default", F::TXCmdRenameOverwriteCancel, 4, "key enter\n", 4},
      {"tab-enter", F::TXCmdRenameOverwriteCancel, 4, "key tab\nkey enter\n", 2},
      {"letter", F::TXCmdYesNo, 7, "key y\n", 6},
      {"alt-letter", F::TXCmdRenameOverwriteCancel, 2, "altkey r\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriverRun driver(c.name, Find(c.name) + c.steps + "gone\n");
    EXPECT_EQ(c.result,
              ShowMessageDialog("Keys", c.name, kIconQuestion, c.frame, c.default_result));
    EXPECT_TRUE(driver.Finished());
  }
}

TEST_F(MessageDialogWin32Test, ClosingWithoutAButtonAnswersTheCancelResultOrTheDefault) {
  struct Case {
    const char* name;
    F frame;
    int default_result;
    int result;
  };
  const Case cases[] = {
      {"close-yesno", F::TXCmdYesNo, 6, 7},
      {"close-rename", F::TXCmdRenameOverwriteCancel, 4, 2},
      {"close-resume", F::TXCmdResumeExitSetup, 1, 1},
      {"close-ok", F::TXCmdOK, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriverRun driver(c.name, Find(c.name) + "close\ngone\n");
    EXPECT_EQ(c.result, ShowMessageDialog("Close me", c.name, 0, c.frame, c.default_result));
    EXPECT_TRUE(driver.Finished());
  }
}

TEST_F(MessageDialogWin32Test, FrameMessagesHideDisableAndRetagButtons) {
  // Overwrite (4) answers 9 from now on; Cancel (2) is disabled, so neither
  // Escape nor its click does anything; Rename is hidden and cannot be clicked.
  DriverRun driver("frame-messages", Find("Frame messages") +
                                         "send VantorCommandFrame 32872 4 9\n"
                                         "send VantorCommandFrame 32871 2 0\n"
                                         "send VantorCommandFrame 32870 1 0\n"
                                         "key escape\nclick Cancel\nclick Rename\nkey r\n" +
                                         Shot("en-frame-messages") + "click Overwrite\ngone\n");
  EXPECT_EQ(9, ShowMessageDialog("Frame messages", "Frame messages", kIconWarning,
                                 F::TXCmdRenameOverwriteCancel, 4));
  EXPECT_TRUE(driver.Finished());
}

TEST_F(MessageDialogWin32Test, AWorkerThreadsCallIsShownOnTheUiThreadAndGetsTheResult) {
  DriverRun driver("worker", Find("From a worker") + "click No\ngone\n");
  int result = 0;
  DWORD dialog_thread = 0;
  std::thread worker([&] {
    result = ShowMessageDialog("Asked from a worker thread", "From a worker", kIconQuestion,
                               F::TXCmdYesNo, 6);
    platform::Quit(0);
  });
  // The dialog must come up on this (the ui) thread: look for it while it shows.
  platform::Queue([&] {
    HWND window = ::FindWindowW(kMessageDialogClass, L"From a worker");
    if (window != nullptr) dialog_thread = ::GetWindowThreadProcessId(window, nullptr);
  });
  EXPECT_EQ(0, platform::RunMessageLoop());
  worker.join();
  EXPECT_TRUE(driver.Finished());
  EXPECT_EQ(kResultNo, result);
  if (dialog_thread != 0) EXPECT_EQ(::GetCurrentThreadId(), dialog_thread);
}

TEST_F(MessageDialogWin32Test, TheCheckBoxVariantAnswersTheBoxsState) {
  {
    DriverRun driver("check", Find("Check") + "check \"Do not show this again\"\n" +
                                  Shot("en-check") + "click OK\ngone\n");
    bool checked = false;
    EXPECT_EQ(kResultOK,
              ShowMessageDialogCheck("The file is in use.", "Check", "Do not show this again",
                                     checked, kIconWarning, F::TXCmdOKCancel, 1));
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(checked);
  }
  {
    DriverRun driver("check-close", Find("Check") + "close\ngone\n");
    bool checked = true;
    EXPECT_EQ(kResultCancel,
              ShowMessageDialogCheck("Unchanged when closed", "Check", "Do not show this again",
                                     checked, 0, F::TXCmdOKCancel, 1));
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(checked);
  }
}

TEST_F(MessageDialogWin32Test, TheInputBoxGivesTheTypedValueOnlyWhenConfirmed) {
  struct Case {
    const char* name;
    std::string steps;
    bool confirmed;
    std::string value;
  };
  const Case cases[] = {
      {"input-ok", "type \"report (2).txt\"\n" + Shot("en-input") + "click OK\n", true,
       "report (2).txt"},
      {"input-enter", "type \"Überblick.txt\"\nkey enter\n", true, "Überblick.txt"},
      {"input-cancel", "type ignored.txt\nclick Cancel\n", false, "report.txt"},
      {"input-escape", "type ignored.txt\nkey escape\n", false, "report.txt"},
      {"input-close", "close\n", false, "report.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriverRun driver(c.name, Find("Rename") + c.steps + "gone\n");
    std::string value = "report.txt";
    EXPECT_EQ(c.confirmed, ShowInputBox("Rename", "New file name:", value));
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(c.value, value);
  }
}

TEST_F(MessageDialogWin32Test, CaptionsFollowTheSelectedLanguage) {
  struct Case {
    uint32_t lg_id;
    const char* code;
    const char* button;
    F frame;
    int result;
  };
  const Case cases[] = {
      {7, "de", "Überschreiben", F::TXCmdRenameOverwriteCancel, 4},
      {7, "de", "Setup beenden", F::TXCmdResumeExitSetup, 2},
      {1050, "hr", "Izađi iz instalacije", F::TXCmdResumeExitSetup, 2},
      {1050, "hr", "Prepiši", F::TXCmdRenameOverwriteCancel, 4},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Select(c.lg_id);
    const std::string name = std::string(c.code) + "-" + std::to_string(++n);
    DriverRun driver(name, Find(name) + Shot(name) + "click \"" + c.button + "\"\ngone\n");
    EXPECT_EQ(c.result, ShowMessageDialog("Die Datei existiert bereits. Soll sie ersetzt werden?",
                                          name, kIconWarning, c.frame, c.result));
    EXPECT_TRUE(driver.Finished());
  }
}

// The system DPI as Wine keeps it, set for the programs started after it and
// put back afterwards.
class SystemDpiScope {
 public:
  explicit SystemDpiScope(DWORD dpi) {
    for (const Place& place : kPlaces) {
      DWORD value = 0, size = sizeof(value);
      const bool had = ::RegGetValueW(place.root, place.key, L"LogPixels", RRF_RT_REG_DWORD,
                                      nullptr, &value, &size) == ERROR_SUCCESS;
      saved_.push_back({had, value});
      ::RegSetKeyValueW(place.root, place.key, L"LogPixels", REG_DWORD, &dpi, sizeof(dpi));
    }
  }
  ~SystemDpiScope() {
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i].had)
        ::RegSetKeyValueW(kPlaces[i].root, kPlaces[i].key, L"LogPixels", REG_DWORD,
                          &saved_[i].value, sizeof(DWORD));
      else
        ::RegDeleteKeyValueW(kPlaces[i].root, kPlaces[i].key, L"LogPixels");
    }
  }
  SystemDpiScope(const SystemDpiScope&) = delete;
  SystemDpiScope& operator=(const SystemDpiScope&) = delete;

 private:
  struct Place {
    HKEY root;
    const wchar_t* key;
  };
  static inline const Place kPlaces[] = {
      {HKEY_CURRENT_USER, L"Control Panel\\Desktop"},
      {HKEY_LOCAL_MACHINE,
       L"System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts"},
  };
  struct Saved {
    bool had;
    DWORD value;
  };
  std::vector<Saved> saved_;
};

// The dialog tests again in a second process started at 120 and 144 DPI: the
// measures scale, no caption is clipped, and the screenshots show it.
TEST(MessageDialogDpiTest, AtHigherDpiTheDialogsScaleWithoutClipping) {
  if (!ShotSuffix().empty()) GTEST_SKIP() << "this is the run at another DPI";
  wchar_t self[MAX_PATH];
  ASSERT_GT(::GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  for (DWORD dpi : {120u, 144u}) {
    SCOPED_TRACE(dpi);
    SystemDpiScope scope(dpi);
    const std::wstring suffix = L"-" + std::to_wstring(dpi);
    ::SetEnvironmentVariableW(L"VANTOR_UI_SHOT_SUFFIX", suffix.c_str());
    std::wstring command = L"\"" + std::wstring(self) +
                           L"\" --gtest_brief=1 --gtest_filter=DialogWindowTest.*:"
                           L"MessageDialogWin32Test.CaptionsFollowTheSelectedLanguage:"
                           L"MessageDialogWin32Test.TheInputBoxGivesTheTypedValueOnlyWhenConfirmed:"
                           L"MessageDialogDpiTest.TheSkinMeasuresFollowTheSystemDpi";
    ::SetEnvironmentVariableW(L"VANTOR_UI_EXPECTED_DPI", std::to_wstring(dpi).c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 nullptr, &startup, &process));
    DWORD code = 1;
    if (::WaitForSingleObject(process.hProcess, 300000) == WAIT_OBJECT_0)
      ::GetExitCodeProcess(process.hProcess, &code);
    else
      ::TerminateProcess(process.hProcess, 1);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    ::SetEnvironmentVariableW(L"VANTOR_UI_SHOT_SUFFIX", nullptr);
    ::SetEnvironmentVariableW(L"VANTOR_UI_EXPECTED_DPI", nullptr);
    EXPECT_EQ(0u, code) << "the run at " << dpi << " DPI failed (its output is above)";
  }
}

TEST(MessageDialogDpiTest, TheSkinMeasuresFollowTheSystemDpi) {
  wchar_t value[16] = {};
  const DWORD length = ::GetEnvironmentVariableW(L"VANTOR_UI_EXPECTED_DPI", value, 16);
  if (length == 0 || length >= 16) GTEST_SKIP() << "only in the run at another DPI";
  const int dpi = std::stoi(value);
  TXSkin& skin = TXSkin::Instance();
  EXPECT_EQ(dpi, skin.Dpi());
  EXPECT_EQ(ScaleToDpi(23, dpi), skin.Metrics().ButtonHeight);
  EXPECT_EQ(ScaleToDpi(75, dpi), skin.Metrics().MinButtonWidth);
}

}  // namespace
}  // namespace vantor::ui
#endif
