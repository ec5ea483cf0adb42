// The installer with its window: the main window model and its Win32 view,
// the pages built on it, the skinned message dialogs, and the message loop
// until the window closes or the engine ends the process.
#pragma once

#include <memory>
#include <optional>

#include "wizard/setup_program.h"

namespace vantor {

class TXInstallMainFrm;

namespace win32 {

class TXInstallMainWindow;

class TXWindowFrontEnd : public IXSetupFrontEnd {
 public:
  explicit TXWindowFrontEnd(int show_command);
  ~TXWindowFrontEnd() override;

  bool Attach(TXSetupProgram& program) override;
  int Run(TXSetupProgram& program) override;
  void Detach(TXSetupProgram& program) override;

 private:
  int show_command_;
  bool com_ = false;
  // The code the engine ended the process with, if it did.
  std::optional<int> exit_code_;
  std::unique_ptr<TXInstallMainFrm> model_;
  std::unique_ptr<TXInstallMainWindow> window_;
};

}  // namespace win32
}  // namespace vantor
