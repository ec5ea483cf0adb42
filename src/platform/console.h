// The console the program writes to.
#pragma once

namespace vantor::platform {

// Whether standard output is an interactive terminal (win32: a console), where
// a line can be redrawn in place; false for a file or a pipe.
bool StandardOutputIsTerminal();

}  // namespace vantor::platform
