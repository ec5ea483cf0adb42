#include "async/progress_scale.h"

#include <algorithm>
#include <limits>

namespace vantor {

namespace {

int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

int64_t RoundHalfEven(int64_t numerator, int64_t denominator) {
  int64_t quotient = numerator / denominator;
  int64_t remainder = numerator % denominator;
  // Work on the magnitude of the remainder so negative values round alike.
  if (remainder < 0) {
    remainder += denominator;
    quotient -= 1;
  }
  int64_t twice = remainder * 2;
  if (twice > denominator || (twice == denominator && quotient % 2 != 0)) quotient += 1;
  return quotient;
}

int32_t ProgressScale::BarPosition(uint32_t value) const {
  return Saturate(RoundHalfEven(int64_t{span} * value, max) + base);
}

uint32_t ProgressScale::Clamp(uint32_t value) const {
  return std::min<uint32_t>(value, static_cast<uint32_t>(max));
}

void ProgressScale::SetMax(int32_t m) {
  // A range of 0 or below has no meaning and would divide by zero or flip the
  // scale; such a maximum is ignored like 0.
  if (m > 0 && m != max) max = m;
  position = Clamp(position);
}

// Shares outside 0..100 % are held to the node's own range.
uint32_t ProgressScale::PercentPosition(int32_t percent) const {
  int64_t value = RoundHalfEven(int64_t{std::max(percent, 0)} * max, 100);
  return static_cast<uint32_t>(std::min<int64_t>(value, max));
}

uint32_t ProgressScale::PermillePosition(int32_t permille) const {
  int64_t value = RoundHalfEven(int64_t{std::max(permille, 0)} * max, 1000);
  return static_cast<uint32_t>(std::min<int64_t>(value, max));
}

ProgressScale ProgressScale::Child(uint8_t percent) const {
  const int64_t share = percent & 0x7F;
  ProgressScale child;
  child.base = BarPosition(position);
  child.end = Saturate(RoundHalfEven(int64_t{max} * share, 100) + position);
  child.span = Saturate(RoundHalfEven(share * span, 100));
  return child;
}

ProgressScale ProgressScale::StepChild() const {
  ProgressScale child;
  child.base = BarPosition(position);
  uint32_t next = Clamp(position + 1);
  child.end = static_cast<int32_t>(next);
  child.span = BarPosition(next) - child.base;
  return child;
}

bool ProgressBar::Set(int32_t value) {
  if (value != 0 && position_ >= value) return false;
  position_ = value;
  return Catch();
}

bool ProgressBar::Catch() {
  if (position_ == reported_) return false;
  reported_ = position_;
  return true;
}

}  // namespace vantor
