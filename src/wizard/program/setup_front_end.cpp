#include "setup_front_end.h"

namespace vantor {

bool TXPlainFrontEnd::Attach(TXSetupProgram& program) {
  program.Engine().ParseCommandLine();
  return true;
}

int TXPlainFrontEnd::Run(TXSetupProgram&) {
  return 0;
}

void TXPlainFrontEnd::Detach(TXSetupProgram&) {}

}  // namespace vantor
