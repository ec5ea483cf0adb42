#include "async/observable_progress.h"

#include <utility>

#include "core/aspects.h"
#include "core/notification.h"

namespace vantor {

namespace {

constexpr int32_t kScaleMax = 1000;

}  // namespace

TXProgress::TXProgress() = default;

TXProgress::TXProgress(TXProgress* parent, const ProgressScale& scale)
    : parent_(parent), scale_(scale) {}

TXProgress::~TXProgress() = default;

TXProgress& TXProgress::Root() {
  TXProgress* node = this;
  while (node->parent_ != nullptr) node = node->parent_;
  return *node;
}

int32_t TXProgress::ScalePosition() const {
  const TXProgress* node = this;
  while (node->parent_ != nullptr) node = node->parent_;
  return node->bar_.Position();
}

void TXProgress::SetPosition(uint32_t value) {
  scale_.position = scale_.Clamp(value);
  MoveScale(scale_.BarPosition(scale_.position));
}

void TXProgress::MoveScale(int32_t value) {
  TXProgress& root = Root();
  if (!root.bar_.Set(value)) return;
  auto aspect = std::make_unique<TXProgressChangedAspect>();
  aspect->Progress = root.bar_.Reported();
  Ref<IXNotification> notification =
      New<TXNotification<TXProgressChangedAspect>>(std::move(aspect), std::string(), &root);
  root.Notify(*notification);
}

void TXProgress::SetMax(int32_t max) {
  scale_.SetMax(max);
}

void TXProgress::SetMaxIfNonZero(int32_t max) {
  if (max != 0) SetMax(max);
}

void TXProgress::EndChild() {
  if (!child_) return;
  child_->Finish();
  child_.reset();
}

IXProgress* TXProgress::StartChild(uint8_t percent) {
  // The new child's place is taken after the old one moved this node on.
  EndChild();
  child_.reset(new TXProgress(this, scale_.Child(percent)));
  return child_.get();
}

IXProgress* TXProgress::StartStep() {
  EndChild();
  child_.reset(new TXProgress(this, scale_.StepChild()));
  return child_.get();
}

void TXProgress::Finish() {
  SetPosition(static_cast<uint32_t>(scale_.max));
  if (parent_ != nullptr) {
    parent_->SetPosition(static_cast<uint32_t>(scale_.end));
  } else {
    bar_.Force(kScaleMax);
  }
  child_.reset();
}

void TXProgress::Step() {
  SetPosition(scale_.position + 1);
}

void TXProgress::SetPercent(int32_t percent) {
  SetPosition(scale_.PercentPosition(percent));
}

void TXProgress::SetPermille(int32_t permille) {
  SetPosition(scale_.PermillePosition(permille));
}

}  // namespace vantor
