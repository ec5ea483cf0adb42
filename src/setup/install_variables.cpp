#include "setup/install_variables.h"

namespace vantor {
namespace {

constexpr TXComponentSet OnlyApplicationZero() {
  return TXComponentSet(1);
}

}  // namespace

int32_t InstallLgID = 9;
std::string InstallFolder;
std::string GroupName;
std::string OldFolder;
std::string UpgradeFolder;
std::string UninstallFolder;
bool CreateDesktopShortcut = false;
// Empty until a script is loaded; the run adds 0 when it finds it empty.
TXComponentSet SelectedComponents;
TXUIConditions InstallState;

void ResetInstallVariables() {
  InstallFolder.clear();
  GroupName.clear();
  OldFolder.clear();
  UpgradeFolder.clear();
  UninstallFolder.clear();
  CreateDesktopShortcut = false;
  SelectedComponents = OnlyApplicationZero();
  InstallState = {};
}

}  // namespace vantor
