// vantor-setup: the installer on the posix backend.
#include "setup_front_end.h"
#include "wizard/command_line.h"

int main(int argc, char** argv) {
  vantor::TXPlainFrontEnd front_end;
  return vantor::RunSetupProgram(vantor::ProcessCommandLine(argc, argv), front_end);
}
