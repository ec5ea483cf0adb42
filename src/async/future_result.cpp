#include "async/future_result.h"

#include <utility>

namespace vantor {

EInvalidOperation::EInvalidOperation()
    : std::logic_error("Invalid operation, Nullable type has no value") {}

TNxFutureResult TNxFutureResult::Resolved(std::any value) {
  TNxFutureResult result;
  result.value_ = std::move(value);
  return result;
}

TNxFutureResult TNxFutureResult::Rejected(std::string error) {
  TNxFutureResult result;
  result.error_ = std::move(error);
  return result;
}

const std::any& TNxFutureResult::Value() const {
  if (!value_) throw EInvalidOperation();
  return *value_;
}

const std::string& TNxFutureResult::Error() const {
  if (!error_) throw EInvalidOperation();
  return *error_;
}

}  // namespace vantor
