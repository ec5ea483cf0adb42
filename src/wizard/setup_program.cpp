#include "wizard/setup_program.h"

#include <clocale>

#include "lang/app_wizard.h"
#include "net/params_writer.h"
#include "platform/ui_thread.h"
#include "setup/install_variables.h"
#include "setup/macro_providers.h"

namespace vantor {

TXSetupServices::TXSetupServices() {
  // Engines deliver on the thread that made them: this one runs the loop.
  platform::SetUiThread();
  AddStandardMacroProviders();
  application_engine_ = std::make_unique<TXEngine>("Application");
  // Numbers in stored forms and requests are written with "." whatever the
  // user's locale says.
  std::setlocale(LC_NUMERIC, "C");
  process_engine_ = std::make_unique<TXEngine>();
  HTTPParamsService();
  InstallLgID = kFallbackLgID;
}

TXSetupServices::~TXSetupServices() {
  process_engine_.reset();
  application_engine_.reset();
  RemoveStandardMacroProviders();
}

TXSetupProgram::TXSetupProgram(std::string command_line) : command_line_(std::move(command_line)) {}

TXSetupProgram::~TXSetupProgram() {
  Shutdown();
}

void TXSetupProgram::Start() {
  if (Started()) return;
  services_ = std::make_unique<TXSetupServices>();
  module_ = std::make_unique<TSetupModule>();
  data_ = std::make_unique<TSetupData>();
  module_->AppWiz.AppID = kSetupLanguageAppID;
  module_->AppWiz.AppVer = kSetupLanguageAppVer;
  module_->AddBuiltinLanguages();
  module_->AppWiz.SelectLanguage(0);
  engine_ = std::make_unique<TXInstallWizardEngine>(command_line_);
  data_->InitializeEngine(*engine_);
}

void TXSetupProgram::Shutdown(IXSetupFrontEnd* front_end) {
  if (engine_) {
    engine_->RunFinishActions();
    if (front_end != nullptr) front_end->Detach(*this);
    if (data_) data_->EngineFreed();
    engine_.reset();
  }
  data_.reset();
  module_.reset();
  services_.reset();
}

int RunSetupProgram(const std::string& command_line, IXSetupFrontEnd& front_end) {
  TXSetupProgram program(command_line);
  program.Start();
  int exit_code = 1;
  if (front_end.Attach(program)) exit_code = front_end.Run(program);
  program.Shutdown(&front_end);
  return exit_code;
}

}  // namespace vantor
