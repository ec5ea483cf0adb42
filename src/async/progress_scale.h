// The arithmetic shared by both progress trees. Every node maps its own 0..max
// range onto [base, base + span] of one 0..1000 bar; a child covers a share of its
// parent starting at the parent's present position. Roundings are to the nearest
// integer with halves to even, done on exact integers so that no binary fraction
// of 0.01 tips a half either way.
#pragma once

#include <cstdint>

namespace vantor {

// round(numerator / denominator), halves to even; denominator > 0.
int64_t RoundHalfEven(int64_t numerator, int64_t denominator);

// A node's place on the bar. max is always at least 1 and position at most max.
struct ProgressScale {
  uint32_t position = 0;
  int32_t max = 1000;
  int32_t base = 0;
  int32_t span = 1000;
  // The parent's position to set when this node finishes.
  int32_t end = 0;

  // The bar position of `value` (0..max) of this node.
  int32_t BarPosition(uint32_t value) const;
  // Clamps to max; returns the position now held.
  uint32_t Clamp(uint32_t value) const;
  // Changes max unless `m` is 0 or negative, then pulls position under it.
  void SetMax(int32_t m);
  uint32_t PercentPosition(int32_t percent) const;
  uint32_t PermillePosition(int32_t permille) const;

  // A fresh child (max 1000, position 0) covering `percent` % of this node from
  // its present position; only the low 7 bits of `percent` count.
  ProgressScale Child(uint8_t percent) const;
  // A fresh child covering exactly one step (position .. position + 1).
  ProgressScale StepChild() const;
};

// The 0..1000 position a bar shows: it only moves forward, except to an explicit 0.
class ProgressBar {
 public:
  // Returns whether the value to report changed.
  bool Set(int32_t value);
  // Moves without reporting.
  void Force(int32_t value) { position_ = value; }
  // Makes the reported value catch up; returns whether it moved.
  bool Catch();

  int32_t Position() const { return position_; }
  int32_t Reported() const { return reported_; }

 private:
  int32_t position_ = 0;
  int32_t reported_ = 0;
};

}  // namespace vantor
