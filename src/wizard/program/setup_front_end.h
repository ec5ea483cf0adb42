// The front end the programs run until the window and the silent flow take
// over: it reads the command line into the engine and ends at once.
#pragma once

#include "wizard/setup_program.h"

namespace vantor {

class TXPlainFrontEnd : public IXSetupFrontEnd {
 public:
  bool Attach(TXSetupProgram& program) override;
  int Run(TXSetupProgram& program) override;
  void Detach(TXSetupProgram& program) override;
};

}  // namespace vantor
