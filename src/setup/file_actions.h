// The shared operations of the file and folder actions: whether a file may be
// written over an existing one (asking the user where the options say so),
// removing a file with its help-file companions, and the version rule that
// lets a newer file replace an installed one.
#pragma once

#include <string>
#include <vector>

#include "setup/script_types.h"
#include "setup/version_number.h"

namespace vantor {

// Whether a file of `new_version` (text, may be empty) and `new_time` (local
// days, 0 = unknown) may be written to `dest`. optfRename may change `dest` to
// the name the user typed. On yes an existing destination loses its read-only,
// hidden and system attributes.
bool DecideOverwrite(TXUIFileOptions options, std::string& dest,
                     const std::string& protected_release, const std::string& new_version,
                     double new_time);

// Deletes the file (clearing read-only first); a missing file is success. A
// ".HLP" file takes its ".GID" and ".FTS" companions along.
bool RemoveFile(const std::string& path);

// Whether the new version N may replace the installed E, with P the protected
// release (empty: none).
bool IsNewerVersion(const VersionNumber& existing, const VersionNumber& protected_release,
                    const VersionNumber& new_version);

// The masks of a ";"-separated filter, blanks trimmed, empty parts left out.
std::vector<std::string> SplitFilter(const std::string& filter);

// A local date-time for the user: the date, then the time unless it is midnight.
std::string FormatLocalDateTime(double local_days);

}  // namespace vantor
