// A page's rules: its id, where Back and Next lead, what the buttons show and
// whether cancelling is allowed. It mediates between its frame and the page
// gear: what the frame raises reaches the state's observers (Forward), and the
// page data notifications delivered to the state fill and read the frame.
#pragma once

#include <string>

#include "core/engine.h"
#include "wizard/setup_page_id.h"

namespace vantor {

class TXCustomFrame;
class TXCustomInstallFrame;
class TXInstallWizardEngine;
class TXWizardPageGear;

class TXWizardPageState : public TXObservable {
 public:
  // Binds to the engine, keeps and hides the frame, forwards everything the
  // frame raises and subscribes the frame's page data operations.
  TXWizardPageState(IXEngine* engine, TXCustomFrame& frame);
  TXWizardPageState(const TXWizardPageState&) = delete;
  TXWizardPageState& operator=(const TXWizardPageState&) = delete;
  // Does not touch the frame, which may already be gone.
  ~TXWizardPageState() override;

  // Sets the page id and the next page id.
  virtual void Initialize() {}
  // Configures the host (header, mode box, background, buttons).
  virtual void OnEnter(TSetupPageID /*from_page*/) {}
  // After the frame is shown and filled.
  virtual void AfterEnter() {}
  virtual void OnLeave() {}
  virtual void DeliverInitData(IXNotification& notification) { Notify(notification); }
  virtual void DeliverUpdateData(IXNotification& notification) { Notify(notification); }
  virtual TSetupPageID PreviousPage() { return PreviousPageID; }
  virtual TSetupPageID NextPage() { return NextPageID; }
  // May the wizard be cancelled now; `target` may name a page to show instead.
  virtual bool ConfirmCancel(TSetupPageID& /*target*/) { return true; }
  // The window may close without asking.
  virtual bool CanCloseDirectly() { return false; }
  virtual bool AllowResize() { return false; }
  virtual void Forward(IXNotification& notification) { Notify(notification); }

  // Helpers raising one notification each on the state's observers.
  void SetHeader(const std::string& title, const std::string& subtitle, bool flag);
  void SetControl(const std::string& name, const std::string& caption, bool enabled, bool visible);
  void HideBack();
  void ShowBack();
  void HideNext();
  void ShowNext();
  void SetNext(const std::string& caption, bool enabled);
  void HideCancel();
  void SetCancel(const std::string& caption);

  TXCustomFrame& Frame() const { return frame_; }
  TXWizardPageGear* Gear() const { return gear_; }

  bool Active = false;
  TSetupPageID PageID = kDefaultPageID;
  TSetupPageID PreviousPageID = kDefaultPageID;
  TSetupPageID NextPageID = kDefaultPageID;

 private:
  friend class TXWizardPageGear;
  void ForwardHandler(IXNotification& notification) { Forward(notification); }

  TXCustomFrame& frame_;
  TXWizardPageGear* gear_ = nullptr;
};

// A page state of the install wizard, with its engine.
class TXInstallWizardPageState : public TXWizardPageState {
 public:
  TXInstallWizardPageState(TXInstallWizardEngine& engine, TXCustomInstallFrame& frame);
  TXInstallWizardEngine& Engine() const { return engine_; }
  TXCustomInstallFrame& InstallFrame() const;

 private:
  TXInstallWizardEngine& engine_;
};

}  // namespace vantor
