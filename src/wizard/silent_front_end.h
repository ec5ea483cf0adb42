// The installer without a window ("-silent", and always in the posix
// program): the Typical flow from the setup request to the installed product,
// every question answered with its default button, one line per step on the
// console, and an exit code that says how the attempt ended.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "wizard/nx_params.h"
#include "wizard/setup_program.h"

namespace vantor {

inline constexpr int kSilentInstalled = 0;
inline constexpr int kSilentFailed = 1;  // the run failed, was aborted or cancelled
inline constexpr int kSilentServerMessage = 2;
inline constexpr int kSilentNetworkFailure = 3;
inline constexpr int kSilentRestarted = 4;  // handed over to a newer installer

// The switches and exit codes, for "--help".
std::string SilentUsage(const std::string& program_name);
// "-silent" (any spelling the switch list reads).
bool WantsSilent(const TNxParams& switches);
// "--help", "-help", "-h" or "/?".
bool WantsHelp(const TNxParams& switches);

class TXSilentFrontEnd : public IXSetupFrontEnd {
 public:
  // Takes each step line; empty when the program has no console.
  using LineSink = std::function<void(const std::string&)>;

  explicit TXSilentFrontEnd(LineSink console) : console_(std::move(console)) {}
  // Kept inline so a program that never passes a stream (the Windows product)
  // does not link the iostream and locale machinery.
  explicit TXSilentFrontEnd(std::ostream* console) {
    if (console) console_ = [console](const std::string& line) { *console << line << std::endl; };
  }

  // Called with the configured engine before anything else; tests put the
  // process around it (program path, shell, pauses) here.
  std::function<void(TXInstallWizardEngine&)> Prepare;

  bool Attach(TXSetupProgram& program) override;
  int Run(TXSetupProgram& program) override;
  void Detach(TXSetupProgram& program) override;

 private:
  void Say(const std::string& line);

  LineSink console_;
  int exit_code_ = kSilentFailed;
  bool shell_failed_ = false;
};

}  // namespace vantor
