// The observable twin of TNxProgress: the same tree of nodes mapped onto one
// 0..1000 scale, but instead of a manager's events the root's observers get a
// TXProgressChangedAspect whenever that position moves. Used by one thread at a
// time (the thread of the operation that reports).
//
//   TXProgress progress;
//   progress.Subscribe<TXProgressChangedAspect>(this, &Owner::OnProgress);
//   IXProgress* read = progress.StartChild(80);
//   read->SetPermille(500);   // observers get 400
#pragma once

#include <cstdint>
#include <memory>

#include "async/progress_interface.h"
#include "async/progress_scale.h"
#include "core/observable.h"

namespace vantor {

class TXProgress : public TXImplements<TXObservable, IXProgress> {
 public:
  // A root: range 1000 over the whole scale.
  TXProgress();
  ~TXProgress() override;

  void SetPosition(uint32_t value) override;
  uint32_t Position() const override { return scale_.position; }
  void SetMax(int32_t max) override;
  void SetMaxIfNonZero(int32_t max) override;
  int32_t Max() const override { return scale_.max; }
  IXProgress* StartChild(uint8_t percent) override;
  IXProgress* StartStep() override;
  // Moves to max and the parent to this node's end (the root moves its scale to
  // 1000 without a notification), then frees this node's child.
  void Finish() override;
  void Step() override;
  void SetPercent(int32_t percent) override;
  void SetPermille(int32_t permille) override;

  int32_t Base() const { return scale_.base; }
  int32_t Span() const { return scale_.span; }
  int32_t End() const { return scale_.end; }
  TXProgress* Parent() const { return parent_; }
  TXProgress* Child() const { return child_.get(); }
  // The root's position on the 0..1000 scale: forward only, except to an
  // explicit 0.
  int32_t ScalePosition() const;

 private:
  TXProgress(TXProgress* parent, const ProgressScale& scale);
  TXProgress& Root();
  // Finishes and frees the present child, if any.
  void EndChild();
  void MoveScale(int32_t value);

  TXProgress* parent_ = nullptr;
  std::unique_ptr<TXProgress> child_;
  ProgressScale scale_;
  ProgressBar bar_;  // kept by the root only
};

}  // namespace vantor
