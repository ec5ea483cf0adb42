#include "setup/conditions.h"

#include "setup/install_variables.h"

namespace vantor {

namespace {

// A pair of opposite conditions: present decides what the first member
// requires, and the second member requires the opposite.
bool PairHolds(const TXUIConditions& condition, TXUICondition first, TXUICondition second,
               bool present) {
  if (condition.Contains(first)) return present;
  if (condition.Contains(second)) return !present;
  return true;
}

}  // namespace

bool ShouldRun(const TXUICustomItem& item) {
  const TXUIConditions& condition = item.Condition;
  if (condition.Empty()) return false;
  if (item.LgID != 0 && static_cast<int64_t>(item.LgID) != static_cast<int64_t>(InstallLgID)) {
    return false;
  }
  if (!SelectedComponents.test(item.Component)) return false;
  if (condition.Contains(cdAlways)) return true;
  if (condition == TXUIConditions{cdDemo}) return false;
  // Card mode never holds in this system, so cdNotCardMode always does.
  return PairHolds(condition, cdReinstall, cdNotReinstall, InstallState.Contains(cdReinstall)) &&
         PairHolds(condition, cdOld, cdNotOld, InstallState.Contains(cdOld)) &&
         PairHolds(condition, cdCardMode, cdNotCardMode, false) &&
         PairHolds(condition, cdAllUsers, cdSingleUser, InstallState.Contains(cdAllUsers));
}

}  // namespace vantor
