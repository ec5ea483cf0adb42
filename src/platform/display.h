// The primary display's size in pixels.
#pragma once

namespace vantor::platform {

struct DisplaySize {
  int Width = 0;
  int Height = 0;
};

// win32: the primary monitor; posix: no display is known, so 0 x 0.
DisplaySize PrimaryDisplaySize();

}  // namespace vantor::platform
