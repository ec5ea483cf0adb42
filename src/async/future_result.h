// The state of a future: pending, resolved with a value, or rejected with a text.
#pragma once

#include <any>
#include <optional>
#include <stdexcept>
#include <string>

namespace vantor {

// Raised when a result member is read that is not set.
class EInvalidOperation : public std::logic_error {
 public:
  EInvalidOperation();
};

// A value record. The value is a std::any so that a task can resolve with a
// boolean, a byte string or a shared object alike; a resolved result may carry an
// empty std::any ("resolved with no value"), which is still distinct from pending.
class TNxFutureResult {
 public:
  TNxFutureResult() = default;
  static TNxFutureResult Resolved(std::any value);
  static TNxFutureResult Rejected(std::string error);

  bool IsPending() const { return !value_ && !error_; }
  bool IsResolved() const { return value_.has_value(); }
  bool IsRejected() const { return error_.has_value(); }

  // Both raise EInvalidOperation when the member is not set.
  const std::any& Value() const;
  const std::string& Error() const;

 private:
  std::optional<std::any> value_;
  std::optional<std::string> error_;
};

}  // namespace vantor
