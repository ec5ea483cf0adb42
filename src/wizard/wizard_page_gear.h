// The page gear: the ordered page states and the current page. It moves
// between pages, turns the window's requests into page moves, refusals and
// confirmations, and tells the dock what the current page wants shown.
#pragma once

#include <memory>
#include <vector>

#include "core/engine.h"
#include "wizard/setup_page_id.h"

namespace vantor {

class IXVCLWizardDock;
class TXWizardPageState;

// Action ids of the window commands (the cancel, back and next ids are in core/aspects.h).
inline constexpr int32_t kActionClose = -21;
inline constexpr int32_t kActionMove = -22;
inline constexpr int32_t kActionSize = -23;
inline constexpr int32_t kActionMaximize = -24;
inline constexpr int32_t kActionMinimize = -25;

class TXWizardPageGear : public TXGear {
 public:
  explicit TXWizardPageGear(IXEngine* engine);
  ~TXWizardPageGear() override;

  // Hide the old page only after the new one shows (no flicker of an empty window).
  bool HideOldAfterShow = true;

  void SetDock(IXVCLWizardDock* dock) { dock_ = dock; }
  IXVCLWizardDock* Dock() const { return dock_; }

  // Appends (and owns) the state; wires its notifications both ways.
  void AddPage(std::unique_ptr<TXWizardPageState> state);
  // -1 when no page has the id.
  int IndexOfPage(TSetupPageID page_id) const;
  TXWizardPageState* Page(TSetupPageID page_id) const;
  void GoToPage(TSetupPageID page_id);
  void GoToFirst();
  void GoBack();
  void GoNext();

  // Subscribed on the dock's observable: TXRequestActionAspect and TXActionAspect.
  void OnRequestAction(IXNotification& notification);
  void OnAction(IXNotification& notification);
  // Notification handlers for TXActionNextAspect / TXActionPreviousAspect.
  void NextAction(IXNotification&) { GoNext(); }
  void PreviousAction(IXNotification&) { GoBack(); }

  TXWizardPageState* Current() const { return current_; }
  const std::vector<std::unique_ptr<TXWizardPageState>>& Pages() const { return pages_; }

 private:
  void Redeliver(IXNotification& notification) { Notify(notification); }
  void Activate(TXWizardPageState& state, TSetupPageID from_page);
  void Deactivate(TXWizardPageState& state);

  std::vector<std::unique_ptr<TXWizardPageState>> pages_;
  TXWizardPageState* current_ = nullptr;
  IXVCLWizardDock* dock_ = nullptr;
};

class TXInstallWizardPageGear : public TXWizardPageGear {
 public:
  using TXWizardPageGear::TXWizardPageGear;
};

}  // namespace vantor
