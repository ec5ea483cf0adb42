// The plain-text log of one installation attempt ("-log:FILE"), for support:
// requests and their outcomes, containers, every item with its result and
// error, the records written. Off unless opened; every thread may write.
#pragma once

#include <string>

namespace vantor {

// Opens (replacing) the log file; false when it cannot be created.
bool OpenAttemptLog(const std::string& file_name);
// The same, and the installation run's items and records go to it too.
bool OpenAttemptLogForRun(const std::string& file_name);
// Closes the log and stops the run's reports.
void CloseAttemptLog();
bool AttemptLogOpen();
// One line, with the time since the log was opened in front. Nothing when no
// log is open. Control characters in `line` are written as spaces, so one
// call stays one line whatever a server sent.
void LogAttempt(const std::string& line);

}  // namespace vantor
