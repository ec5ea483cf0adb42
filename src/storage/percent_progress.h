// Percentage reports of the storage layer's long copies (compression,
// decompression, block copies).
//
// A plain callback keeps the storage layer free of any particular progress
// object; a caller that drives a framework progress object passes a lambda that
// forwards the percentage to it.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

namespace vantor {

// Receives 0..100. May be empty (no reports).
using TXPercentProgress = std::function<void(int32_t percent)>;

// Turns positions into rounded percentages of a known total and hands each new
// value to the callback. Nothing is reported while the total is unknown (0).
// Whatever the receiver throws is swallowed: a broken progress display must
// not break the copy it watches.
class PercentReporter {
 public:
  PercentReporter(TXPercentProgress progress, int64_t total)
      : progress_(std::move(progress)), total_(total) {}

  void SetTotal(int64_t total) { total_ = total; }
  int64_t Total() const { return total_; }

  void Report(int64_t position) {
    if (!progress_ || total_ <= 0 || position < 0) return;
    const auto percent = static_cast<int32_t>(std::lround(
        static_cast<long double>(position) * 100.0L / static_cast<long double>(total_)));
    if (percent == last_) return;
    last_ = percent;
    try {
      progress_(percent);
    } catch (...) {
    }
  }

 private:
  TXPercentProgress progress_;
  int64_t total_;
  int32_t last_ = -1;
};

}  // namespace vantor
