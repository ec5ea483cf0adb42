// The dialog and the command frame in this process, looked at while they show:
// sizes against the measured text, the controlling window's messages, and
// captions that change with the language while a frame exists.
#ifdef _WIN32
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lang/app_wizard.h"
#include "lang/builtin/builtin_languages.h"
#include "lang/lg.h"
#include "platform/ui_thread.h"
#include "platform/win32/wide_text.h"
#include "storage/memory_stream.h"
#include "ui/dialog_layout.h"
#include "ui/win32/command_frame_window.h"
#include "ui/win32/dialogs.h"
#include "ui/win32/skin.h"

namespace vantor::ui {
namespace {

using platform::win32::Utf8ToWide;
using F = TXCommandFrameClass;

// Runs `look` on the ui thread once the dialog with `caption` shows (from the
// dialog's own loop, through a thread timer), then closes it.
std::function<void(HWND)> g_look;
std::wstring g_caption;
bool g_looked = false;

void CALLBACK LookAtDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = ::FindWindowW(kMessageDialogClass, g_caption.c_str());
  if (dialog == nullptr || !::IsWindowVisible(dialog)) return;  // not up yet: next tick
  ::KillTimer(nullptr, timer);
  g_looked = true;
  g_look(dialog);
  ::PostMessageW(dialog, WM_CLOSE, 0, 0);
}

void ShowAndLook(const std::string& text, const std::string& caption, uint32_t icon, F frame,
                 std::function<void(HWND)> look) {
  g_look = std::move(look);
  g_caption = Utf8ToWide(caption.empty() ? ApplicationTitle() : caption);
  g_looked = false;
  ::SetTimer(nullptr, 0, 10, &LookAtDialog);
  ShowMessageDialog(text, caption, icon, frame, 1);
  EXPECT_TRUE(g_looked);
}

RECT ChildRect(HWND dialog, HWND child) {
  RECT rect{};
  ::GetWindowRect(child, &rect);
  ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

struct Buttons {
  std::vector<HWND> list;
};
BOOL CALLBACK CollectButtons(HWND window, LPARAM data) {
  wchar_t name[32] = {};
  ::GetClassNameW(window, name, 32);
  if (_wcsicmp(name, L"Button") == 0) reinterpret_cast<Buttons*>(data)->list.push_back(window);
  return TRUE;
}

class DialogWindowTest : public ::testing::Test {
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
#endif
  }
  static inline TXAppWizard* languages_ = nullptr;
  static inline std::vector<std::unique_ptr<TReadOnlyMemoryStream>> streams_;
};

TEST_F(DialogWindowTest, AWideCaptionWidensTheDialog) {
  const std::string caption = "A caption far wider than the short question under it";
  ShowAndLook("Go?", caption, 0, F::TXCmdOK, [&](HWND dialog) {
    TXSkin& skin = TXSkin::Instance();
    const int caption_width =
        skin.MeasureText(skin.CaptionFont(), Utf8ToWide(caption), 0, false).cx;
    RECT client{};
    ::GetClientRect(dialog, &client);
    EXPECT_GE(client.right, caption_width + 2 * skin.Metrics().CaptionMargin);
  });
}

TEST_F(DialogWindowTest, ALongTextWrapsAtHalfTheScreenWidthAndStaysInside) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "The installation needs this file. ";
  ShowAndLook(text, "Long", kIconError, F::TXCmdRenameOverwriteCancel, [&](HWND dialog) {
    const int screen = ::GetSystemMetrics(SM_CXSCREEN);
    const TXSkinMetrics& m = TXSkin::Instance().Metrics();
    RECT client{};
    ::GetClientRect(dialog, &client);
    const RECT label = ChildRect(dialog, ::GetDlgItem(dialog, kMessageLabelId));
    EXPECT_LE(label.right - label.left, screen / 2);
    EXPECT_GT(label.bottom - label.top, 3 * 13);  // several lines
    EXPECT_LE(label.right, client.right - m.DialogMargin);
    EXPECT_LE(label.bottom, client.bottom - PanelHeight(m));
    EXPECT_LE(client.right, screen / 2 + m.IconSize + 3 * m.DialogMargin);
    // Centred on the screen: integer halves.
    RECT outer{};
    ::GetWindowRect(dialog, &outer);
    EXPECT_EQ(screen / 2 - (outer.right - outer.left) / 2, outer.left);
  });
}

TEST_F(DialogWindowTest, AOneLineTextIsCentredOnTheIcon) {
  ShowAndLook("One line", "Centred", kIconQuestion, F::TXCmdYesNo, [&](HWND dialog) {
    const TXSkinMetrics& m = TXSkin::Instance().Metrics();
    const RECT label = ChildRect(dialog, ::GetDlgItem(dialog, kMessageLabelId));
    const int height = label.bottom - label.top;
    ASSERT_LT(height, m.IconSize);
    EXPECT_EQ(m.DialogMargin + (m.IconSize - height) / 2, label.top);
    EXPECT_EQ(m.DialogMargin + m.IconSize + m.DialogMargin, label.left);
  });
}

TEST_F(DialogWindowTest, NoButtonCaptionIsClippedInAnyLanguage) {
  for (uint32_t lg_id : {9u, 7u, 1050u}) {
    Select(lg_id);
    for (F frame : {F::TXCmdRenameOverwriteCancel, F::TXCmdResumeExitSetup, F::TXCmdStopContinue}) {
      ShowAndLook("Check the buttons", "Buttons", kIconWarning, frame, [&](HWND dialog) {
        TXSkin& skin = TXSkin::Instance();
        Buttons buttons;
        ::EnumChildWindows(dialog, &CollectButtons, reinterpret_cast<LPARAM>(&buttons));
        ASSERT_FALSE(buttons.list.empty());
        RECT client{};
        ::GetClientRect(dialog, &client);
        for (HWND button : buttons.list) {
          wchar_t text[128] = {};
          ::GetWindowTextW(button, text, 128);
          const RECT rect = ChildRect(dialog, button);
          const int needed = skin.MeasureText(skin.MessageFont(), text, 0, true).cx;
          EXPECT_GE(rect.right - rect.left, needed + skin.Metrics().ButtonTextMargin)
              << lg_id << " " << platform::win32::WideToUtf8(text);
          EXPECT_GE(rect.left, 0);
          EXPECT_LE(rect.right, client.right);
          EXPECT_LE(rect.bottom, client.bottom);
        }
      });
    }
  }
  Select(9);
}

// A controlling window that records the frame's messages and answers presses.
struct Controller {
  HWND announced = nullptr;
  std::vector<WPARAM> pressed;
  LRESULT answer = 0;
  int closed_with = -1;
  bool form_answers = true;
};
Controller* g_controller = nullptr;

LRESULT CALLBACK ControllerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (g_controller != nullptr) {
    if (message == kFrameAnnounce) {
      g_controller->announced = reinterpret_cast<HWND>(wparam);
      return 0;
    }
    if (message == kFramePress) {
      g_controller->pressed.push_back(wparam);
      return g_controller->answer;
    }
    if (message == kFormCloseWithResult) {
      if (!g_controller->form_answers) return 0;
      g_controller->closed_with = static_cast<int>(wparam);
      return 1;
    }
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

HWND MakeWindow(DWORD style, HWND parent) {
  static const ATOM atom = [] {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = &ControllerProc;
    window_class.hInstance = ::GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"VantorTestController";
    return ::RegisterClassW(&window_class);
  }();
  (void)atom;
  return ::CreateWindowExW(0, L"VantorTestController", L"form", style, 0, 0, 400, 100, parent,
                           nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

TEST_F(DialogWindowTest, TheControllingWindowHearsTheFrameAndMayReplaceTheResult) {
  struct Case {
    LRESULT answer;
    bool form_answers;
    int closed_with;  // -1: the form was not told
    bool hidden;
  };
  const Case cases[] = {
      {0, true, 7, false},    // no answer: the tag
      {12, true, 12, false},  // a non-zero answer replaces it
      {-5, true, -1, false},  // negative: 0, which closes nothing
      {0, false, -1, true},   // a form that does not take the result is hidden
  };
  for (const Case& c : cases) {
    Controller controller;
    controller.answer = c.answer;
    controller.form_answers = c.form_answers;
    g_controller = &controller;
    HWND form = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr);
    HWND control = MakeWindow(0, HWND_MESSAGE);
    {
      TXCommandFrameWindow frame(form, F::TXCmdYesNo, kResultYes);
      frame.Place(0, 0, 400, 40);
      frame.AttachController(control);
      EXPECT_EQ(frame.Handle(), controller.announced);
      HWND no = ::GetDlgItem(frame.Handle(), 1001);
      ASSERT_NE(nullptr, no);
      ::SendMessageW(frame.Handle(), WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED),
                     reinterpret_cast<LPARAM>(no));
      EXPECT_EQ(std::vector<WPARAM>{static_cast<WPARAM>(kResultNo)}, controller.pressed);
      EXPECT_EQ(c.closed_with, controller.closed_with) << c.answer;
      EXPECT_EQ(c.hidden, !::IsWindowVisible(form)) << c.answer;
      // Frame messages for a tag no button has are not answered.
      EXPECT_EQ(0, ::SendMessageW(frame.Handle(), kFrameSetButtonEnabled, 99, 0));
      EXPECT_EQ(1, ::SendMessageW(frame.Handle(), kFrameSetButtonEnabled, kResultNo, 0));
      EXPECT_FALSE(::IsWindowEnabled(no));
    }
    g_controller = nullptr;
    ::DestroyWindow(control);
    ::DestroyWindow(form);
  }
}

TEST_F(DialogWindowTest, TheDialogIsModalAndOnTopAndGivesTheWindowsBack) {
  HWND app = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr);
  HWND other = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr);
  ::SetActiveWindow(app);
  SetApplicationWindow(app);
  ShowAndLook("Modal", "Modal", 0, F::TXCmdOKCancel, [&](HWND dialog) {
    EXPECT_FALSE(::IsWindowEnabled(app));
    EXPECT_FALSE(::IsWindowEnabled(other));
    EXPECT_TRUE(::IsWindowEnabled(dialog));
    EXPECT_NE(0, ::GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(app, ::GetWindow(dialog, GW_OWNER));
  });
  EXPECT_TRUE(::IsWindowEnabled(app));
  EXPECT_TRUE(::IsWindowEnabled(other));
  EXPECT_EQ(app, ::GetActiveWindow());
  SetApplicationWindow(nullptr);
  ::DestroyWindow(other);
  ::DestroyWindow(app);
}

TEST_F(DialogWindowTest, AnEmptyCaptionShowsTheApplicationTitle) {
  SetApplicationTitle("Vantor Calendar Setup");
  ShowAndLook("Titled", "", 0, F::TXCmdOK, [](HWND dialog) {
    wchar_t text[64] = {};
    ::GetWindowTextW(dialog, text, 64);
    EXPECT_EQ(std::wstring(L"Vantor Calendar Setup"), text);
  });
  SetApplicationTitle("Install");
}

TEST_F(DialogWindowTest, CaptionsAndWidthsFollowALanguageChangeWhileTheFrameExists) {
  HWND form = MakeWindow(WS_OVERLAPPEDWINDOW, nullptr);
  TXCommandFrameWindow frame(form, F::TXCmdResumeExitSetup, kResultOK);
  frame.Place(0, 0, 500, 40);
  HWND exit = ::GetDlgItem(frame.Handle(), 1001);
  wchar_t text[64] = {};
  ::GetWindowTextW(exit, text, 64);
  EXPECT_EQ(L"&Exit Setup", std::wstring(text));
  const int english_width = frame.NeededWidth();
  Select(1050);
  ::GetWindowTextW(exit, text, 64);
  EXPECT_EQ(Utf8ToWide("&Izađi iz instalacije"), std::wstring(text));
  EXPECT_GT(frame.NeededWidth(), english_width);
  Select(9);
  ::DestroyWindow(form);
}

}  // namespace
}  // namespace vantor::ui
#endif
