// Whether an item takes part in the installation run, decided against the
// installation variables at the moment the run reaches it.
#pragma once

#include "setup/custom_item.h"

namespace vantor {

// False for an empty Condition, an item of another language or of a component
// that was not chosen. Otherwise cdAlways runs; exactly [cdDemo] never runs;
// and every pair (cdReinstall/cdNotReinstall, cdOld/cdNotOld,
// cdCardMode/cdNotCardMode, cdAllUsers/cdSingleUser) that the item names must
// hold, the first member deciding when both are named.
bool ShouldRun(const TXUICustomItem& item);

}  // namespace vantor
