// Start-up and shutdown of the installer, the same for the Windows program,
// the posix program and tests. A front end (the main window, or the silent
// flow without one) takes the engine once it is configured and runs the
// program until it ends.
//
//   class SilentFrontEnd : public IXSetupFrontEnd { ... };
//   int main(int argc, char** argv) {
//     SilentFrontEnd front_end;
//     return RunSetupProgram(JoinCommandLine(...argv...), front_end);
//   }
//
// Order (each undone in reverse at the end):
//   module services   ui thread, macro providers, invariant number format,
//                     text table (language 9), process engine with the HTTP
//                     parameter service, installation variables (language 9)
//   program body      TSetupModule, TSetupData, language identity 111/510,
//                     English, German, Croatian, select the first language,
//                     the engine, TSetupData::InitializeEngine
//   front end         Attach (reads the command line, builds the pages),
//                     Run (the message loop or the silent flow)
//   shutdown          the engine's end-of-program actions, Detach (the window
//                     and its frames go), the engine, TSetupData, TSetupModule,
//                     module services
#pragma once

#include <memory>
#include <string>

#include "core/engine.h"
#include "wizard/setup_data.h"
#include "wizard/setup_module.h"
#include "wizard/wizard_engine.h"

namespace vantor {

class TXSetupProgram;

class IXSetupFrontEnd {
 public:
  virtual ~IXSetupFrontEnd() = default;
  // Takes the configured engine: reads the command line into it
  // (engine.ParseCommandLine()), sets its WizardHost and ViewGear. False ends
  // the program at once (exit code 1) without Run.
  virtual bool Attach(TXSetupProgram& program) = 0;
  // Runs until the program ends; answers the exit code.
  virtual int Run(TXSetupProgram& program) = 0;
  // The engine's end-of-program actions have run; the window and the pages
  // go now (also after a refused Attach). The engine is freed right after.
  virtual void Detach(TXSetupProgram& program) = 0;
};

// The module-level services, set up in their order by the constructor and
// torn down in reverse by the destructor.
class TXSetupServices {
 public:
  TXSetupServices();
  ~TXSetupServices();
  TXSetupServices(const TXSetupServices&) = delete;
  TXSetupServices& operator=(const TXSetupServices&) = delete;

  // The application engine, to which windows are bound when no other engine
  // claims them, and the process-wide engine beside the HTTP parameter
  // service. Both deliver on the thread that made the services (the ui
  // thread).
  TXEngine& ApplicationEngine() { return *application_engine_; }
  TXEngine& ProcessEngine() { return *process_engine_; }

 private:
  std::unique_ptr<TXEngine> application_engine_;
  std::unique_ptr<TXEngine> process_engine_;
};

// The long-lived objects of one run, made by Start in the start-up order and
// freed by Shutdown (or the destructor) in the shutdown order.
class TXSetupProgram {
 public:
  // `command_line` is the whole process command line, program path first.
  explicit TXSetupProgram(std::string command_line);
  ~TXSetupProgram();
  TXSetupProgram(const TXSetupProgram&) = delete;
  TXSetupProgram& operator=(const TXSetupProgram&) = delete;

  // Module services and the program body up to the configured engine.
  void Start();
  // End-of-program actions, the front end's Detach (when given), the engine,
  // TSetupData, TSetupModule, the module services. Safe to call twice.
  void Shutdown(IXSetupFrontEnd* front_end = nullptr);

  const std::string& CommandLine() const { return command_line_; }
  bool Started() const { return engine_ != nullptr; }
  TXSetupServices& Services() { return *services_; }
  TSetupModule& Module() { return *module_; }
  TSetupData& Data() { return *data_; }
  TXInstallWizardEngine& Engine() { return *engine_; }

 private:
  std::string command_line_;
  std::unique_ptr<TXSetupServices> services_;
  std::unique_ptr<TSetupModule> module_;
  std::unique_ptr<TSetupData> data_;
  std::unique_ptr<TXInstallWizardEngine> engine_;
};

// The whole program: Start, the front end's Attach and Run, Shutdown.
// Answers the exit code.
int RunSetupProgram(const std::string& command_line, IXSetupFrontEnd& front_end);

}  // namespace vantor
