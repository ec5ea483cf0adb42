// The uninstaller's windows: the message dialog routine over MessageBoxW
// (until the product's skinned dialog takes its place), a progress window,
// and the restart of the machine.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "setup/message_dialog.h"
#include "setup/uninstall_record.h"

namespace vantor::uninstall_tool {

// Sets MessageDialog to MessageBoxW, owned by `owner` when there is one.
void UseMessageBoxDialogs(const HWND* owner);

// A small window with a caption, a line of text and a progress bar, shown
// while the record is reversed. Each update lets the window repaint.
class ProgressWindow {
 public:
  explicit ProgressWindow(const std::string& caption);
  ~ProgressWindow();
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  void Update(int32_t percent, const std::string& text);
  HWND Handle() const { return window_; }

 private:
  HWND window_ = nullptr;
  HWND text_ = nullptr;
  HWND bar_ = nullptr;
};

// When the record deletes this very program (it was installed with the
// product), moves the running program file into the temporary folder, where
// Windows may delete it at the next restart: a running program cannot be
// deleted, but it can be moved within its drive.
void MoveSelfAsideIfRemoved(const TXUndo& record);

// Asks Windows to restart (with the shutdown privilege enabled for this
// process). False when it refused.
bool RestartWindows();

// Writes `text` to the standard output this program was given; false when
// it has none (a GUI program started from the desktop).
bool WriteToStandardOutput(const std::string& text);

// Writes `text` to the console of the program that started this one, or
// shows it in a message box when there is none.
void ShowText(const std::string& text, const std::string& caption);

}  // namespace vantor::uninstall_tool
