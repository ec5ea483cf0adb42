#include "setup/message_dialog.h"

namespace vantor {

MessageDialogProc MessageDialog;
MessageDialogCheckProc MessageDialogCheck;
InputBoxProc InputBox;

const char* FrameButtonNames(TXCommandFrameClass frame) {
  switch (frame) {
    case TXCommandFrameClass::TXCmdOK:
      return "OK";
    case TXCommandFrameClass::TXCmdClose:
      return "Close";
    case TXCommandFrameClass::TXCmdOKCancel:
      return "OK/Cancel";
    case TXCommandFrameClass::TXCmdYesNo:
      return "Yes/No";
    case TXCommandFrameClass::TXCmdStopContinue:
      return "Stop/Continue";
    case TXCommandFrameClass::TXCmdResumeExitSetup:
      return "Resume/Exit setup";
    case TXCommandFrameClass::TXCmdRenameOverwriteCancel:
      return "Rename/Overwrite/Cancel";
  }
  return "?";
}

int ShowMessageDialog(const std::string& text, const std::string& caption, uint32_t icon,
                      TXCommandFrameClass frame, int default_result) {
  return MessageDialog ? MessageDialog(text, caption, icon, frame, default_result) : default_result;
}

int ShowMessageDialogCheck(const std::string& text, const std::string& caption,
                           const std::string& check_caption, bool& checked, uint32_t icon,
                           TXCommandFrameClass frame, int default_result) {
  return MessageDialogCheck ? MessageDialogCheck(text, caption, check_caption, checked, icon, frame,
                                                 default_result)
                            : default_result;
}

bool ShowInputBox(const std::string& caption, const std::string& prompt, std::string& value) {
  return InputBox ? InputBox(caption, prompt, value) : false;
}

}  // namespace vantor
