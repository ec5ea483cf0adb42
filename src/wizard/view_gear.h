// The view gear: creates every page frame and page state once at start-up,
// wires them to the window and the engine, and turns the download and
// installing pages' results into page moves.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/engine.h"
#include "wizard/wizard_page_gear.h"

namespace vantor {

class TXCustomFrame;
class TXCustomInstallFrame;
class TXInstallWizardEngine;

// The download page's frame for a new wizard (download_frame_factory.cpp).
std::unique_ptr<TXCustomInstallFrame> CreateDownloadFrame(TXInstallWizardEngine& engine);

class TROraririZiewGear : public TXGear {
 public:
  using FrameFactory = std::function<std::unique_ptr<TXCustomInstallFrame>(TXInstallWizardEngine&)>;

  explicit TROraririZiewGear(TXInstallWizardEngine& engine);
  ~TROraririZiewGear() override;

  // Start-up's last step: a view gear stored in the engine (which owns it),
  // with the pages built on the engine's wizard host; the Welcome page shows.
  // `download` replaces the download page's frame when set.
  static TROraririZiewGear& Build(TXInstallWizardEngine& engine, FrameFactory download = {});

  // Replaces CreateDownloadFrame when set before BuildPages.
  FrameFactory MakeDownloadFrame;

  // Once: the page gear on the engine's wizard host (as its dock), the eight
  // pages, then the Welcome page shows.
  void BuildPages();

  TXInstallWizardPageGear& PageGear() { return *page_gear_; }
  TXInstallWizardEngine& Engine() const { return engine_; }

 private:
  void RefuseCancel(IXNotification& notification);
  void Redeliver(IXNotification& notification) { Notify(notification); }
  void DownloadCompleted(IXNotification& notification);
  void InstallCompleted(IXNotification& notification);
  void InstallRetry(IXNotification& notification);

  TXInstallWizardEngine& engine_;
  std::unique_ptr<TXInstallWizardPageGear> page_gear_;
  // The dock's observable the page gear is subscribed on.
  IXObservable* window_ = nullptr;
  // Frames kept here only when the engine has no window to own them.
  std::vector<std::unique_ptr<TXCustomFrame>> own_frames_;
};

}  // namespace vantor
