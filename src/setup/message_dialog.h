// The process-wide dialog routines the actions ask the user through. The
// wizard puts its skinned dialogs here, a silent run its fixed answers, and
// tests their scripted ones; until someone does, every question is answered
// with its default result and every input box as cancelled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vantor {

// Icon ids of the message dialog.
inline constexpr uint32_t kIconApplication = 32512;
inline constexpr uint32_t kIconError = 32513;
inline constexpr uint32_t kIconQuestion = 32514;
inline constexpr uint32_t kIconWarning = 32515;
inline constexpr uint32_t kIconInformation = 32516;

// The command frame classes: which buttons a dialog offers. The results are
// the pressed button's number.
enum class TXCommandFrameClass {
  TXCmdOK,                     // OK (1)
  TXCmdClose,                  // Close (1)
  TXCmdOKCancel,               // OK (1), Cancel (2)
  TXCmdYesNo,                  // Yes (6), No (7)
  TXCmdStopContinue,           // Stop (6), Continue (7)
  TXCmdResumeExitSetup,        // Resume (1), Exit setup (2)
  TXCmdRenameOverwriteCancel,  // Rename (1), Overwrite (4), Cancel (2)
};

// The frame's buttons as one line for logs and transcripts, e.g. "Yes/No".
const char* FrameButtonNames(TXCommandFrameClass frame);

inline constexpr int kResultOK = 1;
inline constexpr int kResultCancel = 2;
inline constexpr int kResultRename = 1;
inline constexpr int kResultOverwrite = 4;
inline constexpr int kResultYes = 6;
inline constexpr int kResultNo = 7;

// (text, caption, icon, frame class, default result) -> the pressed button's
// result. An empty caption stands for the application title.
using MessageDialogProc =
    std::function<int(const std::string& text, const std::string& caption, uint32_t icon,
                      TXCommandFrameClass frame, int default_result)>;
// (caption, prompt, value in and out) -> whether the user confirmed.
using InputBoxProc =
    std::function<bool(const std::string& caption, const std::string& prompt, std::string& value)>;

// The message dialog with a check box under the text: (text, caption, check
// box caption, its state in and out, icon, frame class, default result).
using MessageDialogCheckProc = std::function<int(
    const std::string& text, const std::string& caption, const std::string& check_caption,
    bool& checked, uint32_t icon, TXCommandFrameClass frame, int default_result)>;

extern MessageDialogProc MessageDialog;
extern MessageDialogCheckProc MessageDialogCheck;
extern InputBoxProc InputBox;

// Calls the routine that is set (or gives the defaults above).
int ShowMessageDialog(const std::string& text, const std::string& caption, uint32_t icon,
                      TXCommandFrameClass frame, int default_result);
int ShowMessageDialogCheck(const std::string& text, const std::string& caption,
                           const std::string& check_caption, bool& checked, uint32_t icon,
                           TXCommandFrameClass frame, int default_result);
bool ShowInputBox(const std::string& caption, const std::string& prompt, std::string& value);

}  // namespace vantor
