#include "wizard/engine_download_host.h"

#include <stdexcept>

#include "setup/install_variables.h"
#include "wizard/attempt_log.h"

namespace vantor {

void TXEngineDownloadHost::SetDocumentValues(const std::string& title, const std::string& subtitle,
                                             const std::string& link) {
  engine_.Title = title;
  engine_.Subtitle = subtitle;
  engine_.Link = link;
}

RunOutcome TXEngineDownloadHost::RunInstall(const InstallProgressProc& progress) {
  if (!engine_.Install) throw std::runtime_error("no setup script loaded");
  LogAttempt("installation: into " + InstallFolder);
  return RunInstallationOutcome(*engine_.Install, progress);
}

}  // namespace vantor
