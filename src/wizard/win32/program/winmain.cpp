// VantorSetup.exe: the installer, a Windows GUI program.
#include <windows.h>

#include "setup_front_end.h"
#include "wizard/command_line.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  vantor::TXPlainFrontEnd front_end;
  return vantor::RunSetupProgram(vantor::ProcessCommandLine(0, nullptr), front_end);
}
