#include "storage/inflate_budget.h"

#include <limits>

namespace vantor {
namespace {

// One chain per thread: reads on other threads have their own files.
thread_local TXInflateBudget* current_budget = nullptr;

}  // namespace

int64_t MaxInflatedSize(int64_t stored_size) {
  if (stored_size <= 0) return 0;
  if (stored_size > std::numeric_limits<int64_t>::max() / kMaxDeflateRatio) {
    return std::numeric_limits<int64_t>::max();
  }
  return stored_size * kMaxDeflateRatio;
}

TXInflateBudget::TXInflateBudget(int64_t limit)
    : remaining_(CombineLimits(limit, Remaining())), outer_(current_budget) {
  if (remaining_ < 0) remaining_ = std::numeric_limits<int64_t>::max();
  current_budget = this;
}

TXInflateBudget::~TXInflateBudget() {
  current_budget = outer_;
}

int64_t TXInflateBudget::Remaining() {
  int64_t remaining = -1;
  for (const TXInflateBudget* budget = current_budget; budget; budget = budget->outer_) {
    remaining = CombineLimits(remaining, budget->remaining_ < 0 ? 0 : budget->remaining_);
  }
  return remaining;
}

bool TXInflateBudget::Charge(int64_t bytes) {
  bool within = true;
  for (TXInflateBudget* budget = current_budget; budget; budget = budget->outer_) {
    budget->remaining_ -= bytes;
    if (budget->remaining_ < 0) within = false;
  }
  return within;
}

void TXInflateBudget::Refuse(const char* what) {
  for (TXInflateBudget* budget = current_budget; budget; budget = budget->outer_) {
    budget->refused_ = true;
  }
  throw EInflateLimit(what);
}

}  // namespace vantor
