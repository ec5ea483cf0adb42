// The main window as a portable model: the command panel (Back, Next, Cancel,
// the mode box and the locale box), the page frames it hosts and owns, the
// background flag, and the translation of clicks and window commands into
// request and action notifications. The Win32 window draws this model and
// reports clicks and commands to it; it holds no rule of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/engine.h"
#include "lang/language_listeners.h"
#include "lang/locale_combo_box.h"
#include "wizard/control_model.h"
#include "wizard/product_config.h"
#include "wizard/wizard_dock.h"

namespace vantor {

class TXCustomFrame;
class TXInstallWizardEngine;

// Window system commands the window translates into requests (compared exactly).
inline constexpr uint32_t kSysCommandSize = 0xF000;
inline constexpr uint32_t kSysCommandMove = 0xF010;
inline constexpr uint32_t kSysCommandMinimize = 0xF020;
inline constexpr uint32_t kSysCommandMaximize = 0xF030;

class TXInstallMainFrm : public TXImplements<TXObservable, IXVCLWizardDock> {
 public:
  static constexpr int32_t kClientWidth = 624;
  static constexpr int32_t kClientHeight = 410;
  static constexpr int32_t kCommandPanelHeight = 32;

  TXInstallMainFrm();
  // Frees the frames. The engine outlives the window (start-up frees it
  // after the window) and stops naming it as its host.
  ~TXInstallMainFrm() override;

  // Binds the window to the engine (which it becomes the host of), attaches
  // the locale box to the language registry, reads the command line into the
  // engine and shows its mode and language.
  void AttachEngine(TXInstallWizardEngine& engine);
  TXInstallWizardEngine* Engine() const { return engine_; }

  // IXVCLWizardDock
  void Register(IXObservable& observable) override;
  IXObservable& DockObservable() override { return *this; }
  TXCustomFrame& AdoptFrame(std::unique_ptr<TXCustomFrame> frame) override;
  void CloseHost() override { Close(); }

  // Window caption, the engine's install language, button and mode box captions.
  void ApplyLanguage();
  void ModeBoxChange();
  // The view's report of a mode box pick.
  void ModeBoxSelect(int32_t index);
  // The first drop-down only: fetch the server's languages (failures ignored).
  void LocaleBoxDropDown();

  // The view's reports.
  void BackClick();
  void NextClick();
  void CancelClick();
  // A window system command; false when it is refused and must be dropped.
  bool SystemCommand(uint32_t command);
  // The user drags the window's frame: false when sizing is refused.
  bool SizingAllowed();
  // The close query; true when the window closed (Closed() from then on).
  bool Close();
  bool Closed() const { return closed_; }

  TXFrameModel& CommandPanel() { return panel_; }
  const TXFrameModel& CommandPanel() const { return panel_; }
  TXLocaleComboBox& LocaleBox() { return locale_box_; }
  const std::string& Caption() const { return caption_; }
  // Draw the background picture.
  bool Background() const { return background_; }
  const std::vector<std::unique_ptr<TXCustomFrame>>& Frames() const { return frames_; }
  // The frame shown, or nullptr.
  TXCustomFrame* VisibleFrame() const;

  // Fetches the language list; replaced by tests. Empty: the server's list.
  std::function<void(TXInstallWizardEngine&)> FetchLanguages;

  // Tells the view to re-read the model; set by the view.
  std::function<void()> OnUpdate;
  // The window closed; the view destroys itself.
  std::function<void()> OnClosed;

 private:
  void OnControlChanged(IXNotification& notification);
  void Ignore(IXNotification&) {}
  void Changed() {
    if (OnUpdate) OnUpdate();
  }
  // Raises the request; false when a handler refused it.
  bool Request(int32_t action_id);

  TXFrameModel panel_;
  TXLocaleComboBox locale_box_;
  std::string caption_;
  TXInstallWizardEngine* engine_ = nullptr;
  std::vector<std::unique_ptr<TXCustomFrame>> frames_;
  LanguageListener language_;
  bool languages_fetched_ = false;
  bool background_ = false;
  bool closed_ = false;
  bool closing_ = false;
};

}  // namespace vantor
