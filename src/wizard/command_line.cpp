#include "wizard/command_line.h"

#ifndef _WIN32
#include "platform/process.h"
#include "wizard/nx_params.h"

namespace vantor {

std::string ProcessCommandLine(int argc, char** argv) {
  return JoinCommandLine(platform::ProgramArguments(argc, argv));
}

}  // namespace vantor
#endif
