// The process-wide last-error store.
//
// Framework operations report failure with a false result and leave the reason
// here: a code, a secondary value and a text. Callers that asked for it (the
// `raise` flag) get an EXError whose message is the decimal code instead.
//
//   bool Load(...) {
//     ClearError();
//     if (!ok) { SetFirstError(44, 0, path, raise); return false; }
//     return true;
//   }
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace vantor {

// Raised with the decimal error code as its message, for example "44".
class EXError : public std::runtime_error {
 public:
  explicit EXError(int32_t code);
  int32_t Code() const { return code_; }

 private:
  int32_t code_;
};

// The error codes in use.
enum ErrorCode : int32_t {
  kErrSuccessNoData = -1,
  kErrNone = 0,
  kErrSuccess = 1,
  kErrGeneric = 3,
  kErrFileOpen = 4,
  kErrItemException = 5,
  kErrCreateFolder = 20,
  kErrFileOperation = 30,
  kErrFileNotFound = 31,
  kErrStreamChecksum = 40,
  kErrChecksumMismatch = 41,
  kErrVersionMismatch = 42,
  kErrRead = 44,
  kErrWrite = 45,
  kErrDirectory = 46,
  kErrEndRecordMissing = 47,
  kErrServerRefused = 1003,
};

// One thread's error record.
struct TXErrorData {
  int32_t Code = 0;
  int32_t Value = 0;
  std::string Text;
  uint64_t FatalCodes = 0;
  uint64_t SeenCodes = 0;
};

void ClearError();
int32_t GetErrorCode();
int32_t GetErrorValue();
std::string GetErrorText();
// A copy of the calling thread's whole record.
TXErrorData GetErrorData();
void SetError(int32_t code, int32_t value, const std::string& text, bool raise = false);
void SetFirstError(int32_t code, int32_t value, const std::string& text, bool raise = false);
void SetErrorUnless(bool ok, int32_t code, int32_t value, const std::string& text,
                    bool raise = false);
void ClearOrSetError(bool ok, int32_t code, int32_t value, const std::string& text,
                     bool raise = false);
// Raises EXError with the recorded code, recording 3 first when none is recorded.
[[noreturn]] void RaiseLastError();
// Marks the recorded code as seen and raises when the fatal set names it (bit 0:
// every code; bit 3: every code of 64 or more, and negative codes). The product
// never fills the fatal set, so this never raises there.
void CheckFatalError();
void SetFatalErrors(uint64_t fatal_codes);

// Which thread is the user-interface thread (its record is the shared one).
// Defaults to the thread that first touched the store.
void SetErrorStoreUiThread();
// Makes the ui thread use another thread's record (empty: its own). Unused by
// the product; kept so the lookup rule stays complete.
void SetErrorRedirectThread(std::optional<std::thread::id> id);
// Gives the calling thread a record of its own instead of sharing the ui
// thread's. Unused by the product: every thread shares the ui thread's record.
void CreateThreadErrorRecord();

// Shutdown: after this nothing is recorded and reads return neutral values (0,
// empty). A raise the caller asked for still happens, with the code it passed
// (3 for RaiseLastError), so nobody mistakes a failure for success.
void CloseErrorStore();
// Tests only: reopen and drop every record.
void ResetErrorStoreForTesting();

}  // namespace vantor
