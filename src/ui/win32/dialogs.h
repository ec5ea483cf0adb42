// The skinned dialogs: the message dialog, its check-box variant and the input
// box, shown modally on the user-interface thread whatever thread asks.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "setup/message_dialog.h"

namespace vantor::ui {

// Window class names and control ids, fixed so that tools can find the parts.
inline constexpr wchar_t kMessageDialogClass[] = L"VantorMessageDialog";
inline constexpr int kMessageLabelId = 101;
inline constexpr int kCheckBoxId = 102;
inline constexpr int kEditId = 103;

struct TXDialogRequest {
  std::string Text;
  std::string Caption;  // empty: the application title
  uint32_t Icon = 0;
  TXCommandFrameClass Frame = TXCommandFrameClass::TXCmdOK;
  int DefaultResult = kResultOK;
  // The check-box variant: a caption (not empty) and the state in and out.
  std::string CheckCaption;
  bool Checked = false;
  // The input box: an edit under the text with this value in and out.
  bool HasEdit = false;
  std::string EditValue;
};

// Shows the dialog modally on the user-interface thread (the call is carried
// there and the caller waits) and answers the pressed button's result; closing
// without a button answers the frame's cancel result, or the default result
// when the frame has no cancel button.
int ShowDialog(TXDialogRequest& request);

// Puts the skinned dialogs into MessageDialog, MessageDialogCheck and InputBox.
void InstallWin32Dialogs();

// The title that stands in for an empty caption ("Install" until set).
void SetApplicationTitle(const std::string& title);
std::string ApplicationTitle();
// The main window: while a dialog shows, it is moved onto the monitor of the
// window that was active, and put back afterwards. Null: none.
void SetApplicationWindow(HWND window);

}  // namespace vantor::ui
