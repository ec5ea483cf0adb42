// The download page's frame. Until the download page exists, a working frame
// that shows progress but starts nothing stands in for it.
#include "wizard/view_gear.h"
#include "wizard/working_frame.h"

namespace vantor {

std::unique_ptr<TXCustomInstallFrame> CreateDownloadFrame(TXInstallWizardEngine& engine) {
  return TXCustomFrame::Create<TXInstallWorkingFrm>(&engine);
}

}  // namespace vantor
