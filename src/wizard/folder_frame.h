// The Folder page: the destination folder as an edit box and a folder tree.
#pragma once

#include <functional>
#include <string>

#include "wizard/choice_frame.h"

namespace vantor {

class TXInstallFolderFrm : public TXInstallChoiceFrm {
 public:
  explicit TXInstallFolderFrm(TXInstallWizardEngine* engine);
  void ApplyLanguage() override;
  void ProcessInitPageDataNotification(IXNotification& notification) override;
  // InstallFolder := the edit's text with a trailing path delimiter.
  void ProcessUpdatePageDataNotification(IXNotification& notification) override;
  // On the first show after a fill: select the edit's folder in the tree, or
  // its nearest existing ancestor, then follow the tree's changes.
  void OnShown() override;

  // The tree's change handler: the edit follows the selected folder (with the
  // script's folder extension for a full installation).
  void DestFolderTreeChange(const std::string& path);
  bool TreeConnected() const { return tree_connected_; }

  // Whether the tree can select a folder; the Win32 tree replaces it. Empty:
  // an existing folder can be selected.
  std::function<bool(const std::string&)> CanSelectFolder;

 protected:
  void ControlChanged(TXControlModel& control, int32_t item) override;

 private:
  bool tree_connected_ = false;
};

// The nearest folder of `path` (itself or an ancestor) that `can_select`
// accepts; empty when none does.
std::string NearestSelectableFolder(const std::string& path,
                                    const std::function<bool(const std::string&)>& can_select);

}  // namespace vantor
