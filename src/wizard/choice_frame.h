// The choice pages' common layout: a top panel with the logo and the page
// title above a content area.
#pragma once

#include "wizard/custom_frame.h"

namespace vantor {

class TXInstallChoiceFrm : public TXCustomInstallFrame {
 public:
  static constexpr int32_t kFrameHeight = 378;

 protected:
  explicit TXInstallChoiceFrm(TXInstallWizardEngine* engine);
  void SetTitle(const std::string& text);
  // One line of explanation across the content area, `top` pixels down.
  void AddTextLine(const char* name, int32_t top, const char* caption);
};

}  // namespace vantor
