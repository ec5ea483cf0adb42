// The version search: whether a copy of the product is installed, where, and
// whether its version lies in the range a search item names. It fills the
// installation variables OldFolder and UpgradeFolder, and tells the
// installation run whether it is reinstalling.
#pragma once

#include <string>

#include "setup/install.h"
#include "setup/items_search.h"
#include "setup/version_number.h"

namespace vantor {

// optcVersion: VersionInRange(v, from, to). optcBuild: that, and the Build
// part alone within from.Build..to.Build as well.
bool VersionMatches(const VersionNumber& v, const std::string& from_text,
                    const std::string& to_text, TXUISearchCheckOptions options);

// The program or record path inside a registry value (an uninstall command
// line or a plain path), by the first rule that applies: after -f", after
// /file:", after "/UNINST=, after a space and a quote, inside the first
// quotes, else the value unchanged. Each cut ends at the next quote.
std::string PathFromRegistryValue(const std::string& value);

// Clears OldFolder and UpgradeFolder and fills them from the script's search
// items; the first match of each kind wins. Expands the items' paths in place.
void SearchInstalled(TXInstall& script);

// Whether `folder` holds a copy that a search item of kind `find` accepts.
bool FindInstalled(TXInstall& script, const std::string& folder, TXUISearchOptions find);

}  // namespace vantor
