#include "wizard/silent_front_end.h"

#include <utility>

#include "platform/ui_thread.h"
#include "setup/install_variables.h"
#include "setup/installation_run.h"
#include "setup/message_dialog.h"
#include "storage/persistent.h"
#include "wizard/attempt_log.h"
#include "wizard/download_steps.h"
#include "wizard/engine_download_host.h"
#include "wizard/install_aspects.h"

namespace vantor {
namespace {

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  }
  return text;
}

// A question that comes back with the same text again and again (an
// application that keeps running while OK is pressed) would never end
// without a user: the third repeat is cancelled.
constexpr int kMaxRepeats = 3;

}  // namespace

std::string SilentUsage(const std::string& program_name) {
  return "Usage: " + program_name +
         " [switches]\n"
         "Installs Vantor Calendar from the setup server.\n"
         "\n"
         "  -silent        the Typical installation without a window: every question is\n"
         "                 answered with its default button (vantor-setup always runs so)\n"
         "  -log:FILE      write a plain-text log of the attempt to FILE: the requests\n"
         "                 and their outcomes, the containers, every item with its\n"
         "                 result and error, the uninstall records written\n"
         "  -lg:ID         the language: 9 English, 7 German, 1050 Croatian\n"
         "  -server:URL    the setup server (https only) instead of the built-in one\n"
         "  --root DIR     vantor-setup only: the folder that stands for the machine\n"
         "                 (user folders, registry, program files) on this system\n"
         "  --help         this text\n"
         "\n"
         "Exit codes:\n"
         "  0  installed\n"
         "  1  the installation failed or was aborted\n"
         "  2  the server sent a message instead of the product (printed)\n"
         "  3  the setup server could not be reached or sent no usable answer\n"
         "  4  a newer installer was fetched and started in this one's place\n";
}

bool WantsSilent(const TNxParams& switches) {
  return switches.Has("silent");
}

bool WantsHelp(const TNxParams& switches) {
  for (const std::string& token : switches.Tokens()) {
    if (token == "--help" || token == "-help" || token == "/help" || token == "-h" ||
        token == "/?" || token == "-?") {
      return true;
    }
  }
  return false;
}

void TXSilentFrontEnd::Say(const std::string& line) {
  if (console_) console_(line);
}

bool TXSilentFrontEnd::Attach(TXSetupProgram& program) {
  TXInstallWizardEngine& engine = program.Engine();
  if (Prepare) Prepare(engine);
  engine.ParseCommandLine();
  // Silent is Typical: nothing to choose.
  engine.TypicalMode = true;

  if (engine.Switches.Has("log")) {
    const std::string file = engine.Switches.Value("log");
    if (file.empty() || !OpenAttemptLogForRun(file)) {
      Say("cannot write the log file \"" + file + "\"");
      return false;
    }
    LogAttempt("installer " + engine.SetupVersion + ", silent, language " +
               std::to_string(InstallLgID) + ", server " + engine.SetupUrl);
  }

  MessageDialog = [this, last = std::string(), repeats = 0](
                      const std::string& text, const std::string& caption, uint32_t,
                      TXCommandFrameClass frame, int default_result) mutable {
    repeats = text == last ? repeats + 1 : 0;
    last = text;
    int answer = default_result;
    if (repeats >= kMaxRepeats && frame == TXCommandFrameClass::TXCmdOKCancel) {
      answer = kResultCancel;
    }
    const std::string line = "message" + (caption.empty() ? "" : " [" + OneLine(caption) + "]") +
                             " (" + FrameButtonNames(frame) + "): " + OneLine(text) + " -> " +
                             std::to_string(answer);
    Say(line);
    LogAttempt(line);
    return answer;
  };
  InputBox = [this](const std::string& caption, const std::string&, std::string&) {
    Say("input [" + OneLine(caption) + "] -> cancelled");
    LogAttempt("input box " + OneLine(caption) + ": cancelled");
    return false;
  };

  // Whoever ends the program says how.
  engine.Terminate = [this](int exit_code) {
    exit_code_ = exit_code == kExitRestarted && shell_failed_ ? kSilentFailed : exit_code;
    platform::Quit(exit_code_);
  };
  // A newer installer started from a silent one stays silent and talks to the
  // same server.
  engine.ShellExecute =
      [this, shell = std::move(engine.ShellExecute), server = engine.Switches.Value("server")](
          const std::string& file, const std::string& parameters, const std::string& verb) {
        std::string more = parameters + " -silent";
        if (!server.empty()) more += " \"-server:" + server + "\"";
        LogAttempt("start " + file + " " + more);
        const bool started = shell && shell(file, more, verb);
        if (!started) {
          shell_failed_ = true;
          Say("the newer installer " + file + " could not be started");
        } else {
          Say("handed over to the newer installer " + file);
        }
        return started;
      };
  return true;
}

int TXSilentFrontEnd::Run(TXSetupProgram& program) {
  TXInstallWizardEngine& engine = program.Engine();
  engine.ResetInstall();
  TXEngineDownloadHost host(engine);
  TXDownloadSteps steps(host);
  std::string last_step;
  steps.SetOnViewChanged([this, &last_step](const TXDownloadView& view) {
    if (view.WorkingTitle.empty() || view.WorkingTitle == last_step) return;
    last_step = view.WorkingTitle;
    Say(last_step);
  });
  host.OnRaise = [this, &steps](TXCustomAspect& aspect) {
    if (aspect.InheritsFrom(TXInstallCompletedAspect::ClassType())) {
      exit_code_ = steps.LastOutcome() == RunOutcome::kInstalled ? kSilentInstalled : kSilentFailed;
    } else if (aspect.InheritsFrom(TXInstallRetryAspect::ClassType())) {
      exit_code_ = steps.LastReason() == "RESTART" ? kSilentServerMessage : kSilentNetworkFailure;
    } else {
      exit_code_ = kSilentFailed;
    }
    platform::Quit(exit_code_);
  };
  platform::Queue([&steps] {
    TXInstallActionDownload action;
    steps.ProcessInitPageDataNotification(&action);
  });
  platform::RunMessageLoop();
  switch (exit_code_) {
    case kSilentInstalled:
      Say("installed into " + InstallFolder);
      break;
    case kSilentServerMessage:
      Say("the server sent a message instead of the product");
      break;
    case kSilentNetworkFailure:
      Say("the setup server could not be reached");
      break;
    case kSilentRestarted:
      break;
    default:
      Say("the installation failed");
      break;
  }
  LogAttempt("exit code " + std::to_string(exit_code_));
  return exit_code_;
}

void TXSilentFrontEnd::Detach(TXSetupProgram&) {
  CloseAttemptLog();
}

}  // namespace vantor
