// Nested progress: a tree of nodes, each a share of its parent, shown on one bar
// of 0..1000 by the manager's events. Used on the ui thread only; reports from
// other threads get there through Synchronise or Queue first.
//
//   TNxProgress* root = manager.Start("Downloading...");
//   TNxProgress* request = root->StartChild(10);   // 0..100 of the bar
//   request->SetPermille(500);                     // bar at 50
//   root->StartChild(40);                          // finishes the first: bar at 100
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "async/progress_scale.h"

namespace vantor {

class TNxProgressManager;

class TNxProgress {
 public:
  TNxProgress(const TNxProgress&) = delete;
  TNxProgress& operator=(const TNxProgress&) = delete;
  ~TNxProgress();

  // Clamped to max; reports the matching bar position to the manager.
  void SetPosition(uint32_t value);
  // Ignores 0 (and, as meaningless, negative values); does not report.
  void SetMax(int32_t max);
  void SetMaxIfNonZero(int32_t max);
  // Finishes and frees the present child, then opens one covering `percent` %
  // (low 7 bits only) of this node from its present position. The child is owned
  // by this node and becomes the manager's current node; the pointer stays valid
  // until the next StartChild on this node, Finish of this node, or Stop.
  TNxProgress* StartChild(uint8_t percent);
  TNxProgress* StartChild(const std::string& text, uint8_t percent);
  // Moves to max, moves the parent to this node's end, frees this node's child
  // and makes the parent current.
  void Finish();
  void Step();
  void SetPercent(int32_t percent);
  void SetPermille(int32_t permille);

  uint32_t Position() const { return scale_.position; }
  int32_t Max() const { return scale_.max; }
  int32_t Base() const { return scale_.base; }
  int32_t Span() const { return scale_.span; }
  int32_t End() const { return scale_.end; }
  TNxProgress* Parent() const { return parent_; }
  TNxProgress* Child() const { return child_.get(); }
  TNxProgressManager& Manager() const { return manager_; }

 private:
  friend class TNxProgressManager;
  TNxProgress(TNxProgressManager& manager, TNxProgress* parent, const ProgressScale& scale);

  TNxProgressManager& manager_;
  TNxProgress* parent_;
  std::unique_ptr<TNxProgress> child_;
  ProgressScale scale_;
};

using TNxProgressTextEvent = std::function<void(TNxProgressManager&, const std::string&)>;
using TNxProgressStyleEvent = std::function<void(TNxProgressManager&, bool indeterminate)>;
using TNxProgressPositionEvent = std::function<void(TNxProgressManager&, int32_t position)>;

class TNxProgressManager {
 public:
  TNxProgressManager();
  TNxProgressManager(const TNxProgressManager&) = delete;
  TNxProgressManager& operator=(const TNxProgressManager&) = delete;
  ~TNxProgressManager();

  // Replaces any earlier tree with a new root (range 1000 over the whole bar) and
  // announces text, style and, when it changed unreported, the position. The bar
  // position is kept: a new run shows nothing until it passes the previous run's
  // furthest point, unless someone sets 0.
  TNxProgress* Start(const std::string& text);
  // Frees the whole tree.
  void Stop();
  void SetText(const std::string& text);

  TNxProgress* Root() const { return root_.get(); }
  // The most recently started node; none after the root finished or Stop.
  TNxProgress* Current() const { return current_; }
  const std::string& Text() const { return text_; }
  bool Style() const { return style_; }
  bool Active() const { return active_; }
  int32_t Position() const { return bar_.Position(); }
  int32_t Reported() const { return bar_.Reported(); }

  // Set by the owner of the display; an event without a handler is not raised.
  void SetOnText(TNxProgressTextEvent handler) { on_text_ = std::move(handler); }
  void SetOnStyle(TNxProgressStyleEvent handler) { on_style_ = std::move(handler); }
  void SetOnPosition(TNxProgressPositionEvent handler) { on_position_ = std::move(handler); }

 private:
  friend class TNxProgress;
  void SetBarPosition(int32_t value);
  void ReportPosition();
  void RaiseText();

  std::string text_;
  bool style_ = false;
  bool active_ = false;
  ProgressBar bar_;
  TNxProgressTextEvent on_text_;
  TNxProgressStyleEvent on_style_;
  TNxProgressPositionEvent on_position_;
  std::unique_ptr<TNxProgress> root_;
  TNxProgress* current_ = nullptr;
};

}  // namespace vantor
