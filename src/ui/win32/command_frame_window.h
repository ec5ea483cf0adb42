// The command frame as a Win32 child window: a row of push buttons whose
// captions follow the language, laid out right to left with a common width.
// Presses become results; the frame messages change buttons by tag.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "lang/language_listeners.h"
#include "ui/command_frame.h"

namespace vantor::ui {

// Sent to the frame's top-level form when a press closes it: wParam = result.
// A form that does not answer it (returns 0) is hidden instead.
inline constexpr UINT kFormCloseWithResult = WM_APP + 310;

class TXCommandFrameWindow {
 public:
  // Creates the frame window inside `parent` with its buttons; the button
  // whose tag is `default_result` is the default and tabbing starts there.
  TXCommandFrameWindow(HWND parent, TXCommandFrameClass frame, int default_result);
  ~TXCommandFrameWindow();
  TXCommandFrameWindow(const TXCommandFrameWindow&) = delete;
  TXCommandFrameWindow& operator=(const TXCommandFrameWindow&) = delete;

  HWND Handle() const { return window_; }
  const TXCommandFrameModel& Model() const { return model_; }
  // The room the buttons need, frame margins included.
  int NeededWidth() const;
  // Places the frame and lays its buttons out from its right edge.
  void Place(int left, int top, int width, int height);
  // Announces the frame to `controller` (message 32878) and asks it on every press.
  void AttachController(HWND controller);

  // Presses: the cancel button (Escape), the default or focused button
  // (Enter), the button with an access key. False when no button was pressed.
  bool PressCancel();
  bool PressDefault();
  bool PressAccessKey(wchar_t key);
  bool OwnsButton(HWND window) const;
  // The button that gets the focus first.
  HWND FirstFocus() const;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void ApplyLanguage();
  void Layout();
  void Press(int index);
  void ShowDefault(int index);
  void ApplyState(int index);

  TXCommandFrameModel model_;
  int default_result_;
  HWND window_ = nullptr;
  HWND controller_ = nullptr;
  std::vector<HWND> buttons_;
  std::vector<char> keys_;
  int button_width_ = 0;
  LanguageListener language_;
};

}  // namespace vantor::ui
