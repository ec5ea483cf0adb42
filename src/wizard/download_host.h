// What the download page needs from the wizard around it: the engine's values
// and operations, the view gear its notifications go through, and the way the
// process ends. The wizard engine provides it in the program; tests and the
// silent run provide their own.
#pragma once

#include <cstdint>
#include <string>

#include "core/aspect.h"
#include "setup/installation_run.h"
#include "storage/stream.h"

namespace vantor {

class IXDownloadHost {
 public:
  virtual ~IXDownloadHost() = default;

  virtual bool TypicalMode() const = 0;
  // The setup endpoint and the setup request's "app" and "ver".
  virtual std::string SetupUrl() const = 0;
  virtual std::string AppName() const = 0;
  virtual std::string SetupVersion() const = 0;
  // While false, the wizard refuses requests to cancel.
  virtual void SetCancelAllowed(bool allowed) = 0;
  // The setup document's "title", "subtitle" and "link", replacing earlier ones.
  virtual void SetDocumentValues(const std::string& title, const std::string& subtitle,
                                 const std::string& link) = 0;
  // Runs on a task thread while the ui thread only waits for its result. No
  // stream when the search script did not arrive.
  virtual bool IsInstalledVersionCurrent(TStream* search, const std::string& version) = 0;
  // False when the stream is not a setup script (the previous script is then
  // unspecified: the run ends anyway).
  virtual bool LoadSetup(TStream& stream) = 0;
  virtual bool MergeData(TStream& stream) = 0;
  // The installation of the loaded script, on a task thread. Raises on an
  // unexpected failure; an aborted or cancelled run returns its outcome.
  virtual RunOutcome RunInstall(const InstallProgressProc& progress) = 0;
  // Replaces the running installer by the fetched program and starts it; ends
  // the process when it returns. Raises when the replacement fails.
  virtual void ReplaceAndRestart(TStream& program) = 0;
  // Through the view gear: TXDownloadCompletedAspect, TXInstallCompletedAspect,
  // TXInstallRetryAspect and TXWizardCancelButtonChangedAspect.
  virtual void Raise(TXCustomAspect& aspect) = 0;
  // Caption, visible and enabled of the main window's Cancel button.
  virtual void CancelButtonChanged(const std::string& caption, bool visible, bool enabled) = 0;
  // Ends the process; does not return in the program. Tests record it.
  virtual void EndProcess(int exit_code) = 0;
};

}  // namespace vantor
