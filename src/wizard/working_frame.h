// The pages that show work in progress (download and installing): title and
// logo over the background picture, a progress bar driven by a progress
// manager, the step text and a result text. Late results from background
// threads are dropped once the frame is gone (the guardian).
#pragma once

#include <string>

#include "async/guardian.h"
#include "async/progress.h"
#include "wizard/custom_frame.h"

namespace vantor {

class TXInstallWorkingFrm : public TXCustomInstallFrame {
 public:
  static constexpr int32_t kFrameHeight = 378;

  explicit TXInstallWorkingFrm(TXInstallWizardEngine* engine);
  // Dismisses the guardian first.
  ~TXInstallWorkingFrm() override;

  // The product title follows the language (a downloaded language names it).
  void ApplyLanguage() override;

  TNxProgressManager& Progress() { return progress_; }
  const Ref<TNxGuardian>& Guardian() const { return guardian_; }
  // The result or server text under the title.
  void SetSubTitle(const std::string& text);

 private:
  Ref<TNxGuardian> guardian_;
  TNxProgressManager progress_;
};

}  // namespace vantor
