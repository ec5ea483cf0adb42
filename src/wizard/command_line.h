// The whole command line of the running process, as TNxParams reads it: on
// Windows the system's own text, on posix the arguments joined back into one
// (JoinCommandLine).
#pragma once

#include <string>

namespace vantor {

std::string ProcessCommandLine(int argc, char** argv);

}  // namespace vantor
