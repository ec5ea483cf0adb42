// How many bytes decompression may still produce while one file is read.
//
// A container item, a group data block and a compressed data object inflate
// independently, and a compressed object may sit inside a compressed item: the
// ratios multiply, so a few kilobytes can ask for gigabytes. Each block already
// has its own bound (deflate cannot expand beyond kMaxDeflateRatio, a data
// object not beyond its Size); a budget adds one overall cap for everything a
// read of one file inflates. The filer that reads a file installs one for the
// duration of the read, on the reading thread:
//
//   TXInflateBudget budget(kLanguageFileMaxInflated);
//   ... every inflate on this thread is charged to it ...
//
// Budgets nest: an inner one never allows more than what the outer has left.
#pragma once

#include <cstdint>

#include "storage/zlib_stream.h"

namespace vantor {

// Thrown where inflating stops at a bound. Readers that otherwise keep going
// past damaged data let this one through: the input is hostile, not damaged.
class EInflateLimit : public EZlibError {
 public:
  using EZlibError::EZlibError;
};

// A deflate stream produces at most 258 bytes per two bits of input (a
// length-258 match whose literal/length and distance codes are one bit each).
inline constexpr int64_t kMaxDeflateRatio = 1032;

// The most a zlib stream of stored_size bytes can inflate to, saturated at
// INT64_MAX.
int64_t MaxInflatedSize(int64_t stored_size);

class TXInflateBudget {
 public:
  // A negative limit adds no cap of its own.
  explicit TXInflateBudget(int64_t limit);
  ~TXInflateBudget();
  TXInflateBudget(const TXInflateBudget&) = delete;
  TXInflateBudget& operator=(const TXInflateBudget&) = delete;

  // What the budgets installed on this thread still allow; -1 without any.
  static int64_t Remaining();
  // Charges bytes produced to every installed budget. False when that
  // overdraws one of them (the charge is still recorded).
  static bool Charge(int64_t bytes);
  // Records on every installed budget that some inflate stopped at a bound
  // (its own, the block's or the budget's), and throws EInflateLimit.
  [[noreturn]] static void Refuse(const char* what);
  // Some inflate stopped at a bound while this budget was installed.
  bool Refused() const { return refused_; }

 private:
  int64_t remaining_;
  bool refused_ = false;
  TXInflateBudget* outer_;
};

// The smaller of two limits where -1 means "none".
inline int64_t CombineLimits(int64_t a, int64_t b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return a < b ? a : b;
}

}  // namespace vantor
