#include "async/progress.h"

#include <utility>

namespace vantor {

namespace {

constexpr int32_t kBarMax = 1000;

}  // namespace

TNxProgress::TNxProgress(TNxProgressManager& manager, TNxProgress* parent,
                         const ProgressScale& scale)
    : manager_(manager), parent_(parent), scale_(scale) {}

TNxProgress::~TNxProgress() = default;

void TNxProgress::SetPosition(uint32_t value) {
  scale_.position = scale_.Clamp(value);
  manager_.SetBarPosition(scale_.BarPosition(scale_.position));
}

void TNxProgress::SetMax(int32_t max) {
  scale_.SetMax(max);
}

void TNxProgress::SetMaxIfNonZero(int32_t max) {
  if (max != 0) SetMax(max);
}

TNxProgress* TNxProgress::StartChild(uint8_t percent) {
  if (child_) {
    child_->Finish();
    child_.reset();
  }
  child_.reset(new TNxProgress(manager_, this, scale_.Child(percent)));
  manager_.current_ = child_.get();
  return child_.get();
}

TNxProgress* TNxProgress::StartChild(const std::string& text, uint8_t percent) {
  TNxProgress* child = StartChild(percent);
  manager_.SetText(text);
  return child;
}

void TNxProgress::Finish() {
  SetPosition(static_cast<uint32_t>(scale_.max));
  if (parent_) {
    parent_->SetPosition(static_cast<uint32_t>(scale_.end));
  } else {
    manager_.bar_.Force(kBarMax);
  }
  // The manager's current node may lie in the subtree freed here; it moves up
  // to the parent right after.
  child_.reset();
  manager_.current_ = parent_;
}

void TNxProgress::Step() {
  SetPosition(scale_.position + 1);
}

void TNxProgress::SetPercent(int32_t percent) {
  SetPosition(scale_.PercentPosition(percent));
}

void TNxProgress::SetPermille(int32_t permille) {
  SetPosition(scale_.PermillePosition(permille));
}

TNxProgressManager::TNxProgressManager() = default;

TNxProgressManager::~TNxProgressManager() {
  current_ = nullptr;
  root_.reset();
}

TNxProgress* TNxProgressManager::Start(const std::string& text) {
  current_ = nullptr;
  root_.reset();
  active_ = true;
  ProgressScale scale;
  scale.base = 0;
  scale.span = kBarMax;
  scale.max = kBarMax;
  root_.reset(new TNxProgress(*this, nullptr, scale));
  current_ = root_.get();
  if (text != text_) {
    SetText(text);
  } else {
    RaiseText();
  }
  if (on_style_) on_style_(*this, style_);
  if (bar_.Catch()) ReportPosition();
  return root_.get();
}

void TNxProgressManager::Stop() {
  active_ = false;
  current_ = nullptr;
  root_.reset();
}

void TNxProgressManager::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  RaiseText();
}

void TNxProgressManager::SetBarPosition(int32_t value) {
  if (bar_.Set(value)) ReportPosition();
}

void TNxProgressManager::ReportPosition() {
  if (on_position_) on_position_(*this, bar_.Reported());
}

void TNxProgressManager::RaiseText() {
  if (on_text_) on_text_(*this, text_);
}

}  // namespace vantor
