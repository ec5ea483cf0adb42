#include "core/error_store.h"

#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vantor {

EXError::EXError(int32_t code) : std::runtime_error(std::to_string(code)), code_(code) {}

namespace {

constexpr int32_t kFatalAll = 0;     // bit 0 of the fatal set: every code is fatal
constexpr int32_t kFatalLarge = 3;   // bit 3: codes of 64 or more
constexpr int32_t kSmallCodes = 64;  // codes below this have a bit of their own

class ErrorStore {
 public:
  // Runs `op` on the calling thread's record under the lock. Returns false (and
  // does not call `op`) once the store is closing.
  template <class Op>
  bool With(Op&& op) {
    std::lock_guard lock(mutex_);
    if (closing_) return false;
    op(RecordLocked());
    return true;
  }

  void SetUiThread() {
    std::lock_guard lock(mutex_);
    ui_thread_ = std::this_thread::get_id();
  }
  void SetRedirect(std::optional<std::thread::id> id) {
    std::lock_guard lock(mutex_);
    redirect_ = id;
  }
  void CreateThreadRecord() {
    std::lock_guard lock(mutex_);
    if (closing_) return;
    const auto id = std::this_thread::get_id();
    if (Find(id) == nullptr) records_.push_back({id, TXErrorData{}});
  }
  void Close() {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  void Reset() {
    std::lock_guard lock(mutex_);
    closing_ = false;
    redirect_.reset();
    records_.clear();
  }

 private:
  TXErrorData* Find(std::thread::id id) {
    for (auto& [key, data] : records_)
      if (key == id) return &data;
    return nullptr;
  }

  TXErrorData& RecordLocked() {
    const auto self = std::this_thread::get_id();
    // Nobody named the ui thread: the first thread that reports an error is it.
    if (!ui_thread_) ui_thread_ = self;
    const auto key = (self == *ui_thread_) ? redirect_.value_or(*ui_thread_) : self;
    if (TXErrorData* found = Find(key)) return *found;
    if (TXErrorData* ui = Find(*ui_thread_)) return *ui;
    records_.push_back({*ui_thread_, TXErrorData{}});
    return records_.back().second;
  }

  std::mutex mutex_;
  bool closing_ = false;
  std::optional<std::thread::id> ui_thread_;
  // Lets the ui thread work on another thread's record. Nothing sets it today.
  std::optional<std::thread::id> redirect_;
  std::vector<std::pair<std::thread::id, TXErrorData>> records_;
};

ErrorStore& Store() {
  // Never destroyed: threads still running at process exit may report errors.
  static ErrorStore* store = new ErrorStore();
  return *store;
}

void Assign(TXErrorData& data, int32_t code, int32_t value, const std::string& text) {
  data.Code = code;
  data.Value = value;
  data.Text = text;
}

}  // namespace

void ClearError() {
  Store().With([](TXErrorData& data) { Assign(data, 0, 0, std::string()); });
}

int32_t GetErrorCode() {
  int32_t code = 0;
  Store().With([&](TXErrorData& data) { code = data.Code; });
  return code;
}

int32_t GetErrorValue() {
  int32_t value = 0;
  Store().With([&](TXErrorData& data) { value = data.Value; });
  return value;
}

std::string GetErrorText() {
  std::string text;
  Store().With([&](TXErrorData& data) { text = data.Text; });
  return text;
}

TXErrorData GetErrorData() {
  TXErrorData copy;
  Store().With([&](TXErrorData& data) { copy = data; });
  return copy;
}

// A closed store records nothing, but a raise the caller asked for still
// happens: callers rely on it to leave early, and returning instead would let
// them carry on as if the operation had worked.
void SetError(int32_t code, int32_t value, const std::string& text, bool raise) {
  Store().With([&](TXErrorData& data) { Assign(data, code, value, text); });
  if (raise) throw EXError(code);
}

void SetFirstError(int32_t code, int32_t value, const std::string& text, bool raise) {
  int32_t raised = code;
  Store().With([&](TXErrorData& data) {
    if (data.Code == 0) Assign(data, code, value, text);
    raised = data.Code;
  });
  if (raise) throw EXError(raised);
}

void SetErrorUnless(bool ok, int32_t code, int32_t value, const std::string& text, bool raise) {
  if (!ok) SetFirstError(code, value, text, raise);
}

void ClearOrSetError(bool ok, int32_t code, int32_t value, const std::string& text, bool raise) {
  if (ok)
    ClearError();
  else
    SetError(code, value, text, raise);
}

void RaiseLastError() {
  int32_t code = kErrGeneric;
  Store().With([&](TXErrorData& data) {
    if (data.Code == 0) data.Code = kErrGeneric;
    code = data.Code;
  });
  throw EXError(code);
}

void CheckFatalError() {
  bool fatal = false;
  int32_t code = 0;
  Store().With([&](TXErrorData& data) {
    code = data.Code;
    if (code == 0) return;
    const int bit = (code >= 0 && code < kSmallCodes) ? code : kFatalLarge;
    data.SeenCodes |= uint64_t{1} << bit;
    fatal = (data.FatalCodes & (uint64_t{1} << kFatalAll)) != 0 ||
            (data.FatalCodes & (uint64_t{1} << bit)) != 0;
  });
  if (fatal) throw EXError(code);
}

void SetFatalErrors(uint64_t fatal_codes) {
  Store().With([&](TXErrorData& data) { data.FatalCodes = fatal_codes; });
}

void SetErrorStoreUiThread() {
  Store().SetUiThread();
}

void SetErrorRedirectThread(std::optional<std::thread::id> id) {
  Store().SetRedirect(id);
}

void CreateThreadErrorRecord() {
  Store().CreateThreadRecord();
}

void CloseErrorStore() {
  Store().Close();
}

void ResetErrorStoreForTesting() {
  Store().Reset();
}

}  // namespace vantor
