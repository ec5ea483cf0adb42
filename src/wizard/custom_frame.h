// The page frames' common base: an observable of its own bound to the engine,
// a language listener, the control model a view draws, and the operations
// through which page states fill a frame and read it back.
//
// Frames are built in two steps (constructor, then Initialize) by Create:
//
//   std::unique_ptr<TXInstallFolderFrm> frame = TXCustomFrame::Create<TXInstallFolderFrm>(&engine);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/observable.h"
#include "lang/language_listeners.h"
#include "wizard/control_model.h"

namespace vantor {

class TXInstallWizardEngine;

class TXCustomFrame : public TXObject {
 public:
  // Default size of an install frame (pixels at 96 DPI).
  static constexpr int32_t kDefaultWidth = 624;
  static constexpr int32_t kDefaultHeight = 356;

  TXCustomFrame(const TXCustomFrame&) = delete;
  TXCustomFrame& operator=(const TXCustomFrame&) = delete;
  // Unregisters the language listener, then Finalize.
  ~TXCustomFrame() override;

  // Constructs, runs Initialize, then registers ApplyLanguage as a language
  // listener (which runs it at once).
  template <class T, class... Args>
  static std::unique_ptr<T> Create(Args&&... args) {
    std::unique_ptr<T> frame(new T(std::forward<Args>(args)...));
    frame->Initialize();
    frame->AfterCreation();
    return frame;
  }

  virtual void Initialize() {}
  virtual void Finalize() {}
  virtual void OnShown() {}
  virtual void OnHidden() {}
  virtual void ApplyLanguage() {}
  virtual void OnResized() {}
  // Delivers on the frame's observable.
  virtual void Notify(IXNotification& notification);
  // Whatever `observable` delivers (of that name and class) is re-delivered on
  // the frame's observable.
  void Observe(IXObservable& observable, const std::string& name,
               const TXAspectClass& aspect_class);
  void Observe(IXObservable& observable, const TXAspectClass& aspect_class);

  virtual void ProcessInitDataNotification(IXNotification&) {}
  virtual void ProcessUpdateDataNotification(IXNotification&) {}

  TXContainedObservable& Observable() { return observable_; }

  // Showing: a docked frame is visible; showing and hiding call OnShown /
  // OnHidden and raise TXShownAspect / TXHiddenAspect on the observable.
  void Dock();
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  void SetVisible(bool visible);
  bool Visible() const { return visible_; }
  bool Docked() const { return docked_; }

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  // The controls as the view draws them.
  TXFrameModel& Model() { return model_; }
  const TXFrameModel& Model() const { return model_; }
  TXControlModel& Control(std::string_view name) { return model_[name]; }
  const TXControlModel& Control(std::string_view name) const { return model_[name]; }

  // The view's reports of user input. A click toggles a check box (a check
  // list's entry `item`, whose group rules then apply) or selects list entry
  // `item`; an edit replaces a text; a selection picks a combo box entry. A
  // folder choice is the folder tree's selected path. Each then runs the
  // frame's handler for that control.
  void UserClick(std::string_view name, int32_t item = -1);
  void UserEdit(std::string_view name, const std::string& text);
  void UserSelect(std::string_view name, int32_t index);
  void UserChooseFolder(std::string_view name, const std::string& path);

  // Tells the view to re-read the model; set by the view.
  std::function<void()> OnUpdate;

 protected:
  // With the engine the frame's observable is bound to (none: not bound).
  explicit TXCustomFrame(TXInstallWizardEngine* engine);

  // A control's handler after the user changed it.
  virtual void ControlChanged(TXControlModel& /*control*/, int32_t /*item*/) {}
  void Changed() {
    if (OnUpdate) OnUpdate();
  }
  void SetSize(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
  }

 private:
  void AfterCreation();
  void Redeliver(IXNotification& notification) { Notify(notification); }

  TXContainedObservable observable_;
  TXFrameModel model_;
  LanguageListener language_;
  bool visible_ = false;
  bool docked_ = false;
  int32_t width_ = kDefaultWidth;
  int32_t height_ = kDefaultHeight;
};

// A frame of the install wizard: knows its engine and whether it has been
// filled from the setup script since the engine's last reset.
class TXCustomInstallFrame : public TXCustomFrame {
 public:
  ~TXCustomInstallFrame() override;

  // Subscribes to TXInstallInitAspect on the engine, which clears the filled flag.
  void Initialize() override;

  // True only once per engine reset, with an engine: marks the frame filled.
  // Choice frames fill from the script only when it answers True, so Back and
  // Next keep the user's edits and a new download refills them.
  bool FirstFill();
  bool Filled() const { return filled_; }

  virtual void ProcessInitPageDataNotification(IXNotification&) {}
  virtual void ProcessUpdatePageDataNotification(IXNotification&) {}

  TXInstallWizardEngine* Engine() const { return engine_; }

 protected:
  explicit TXCustomInstallFrame(TXInstallWizardEngine* engine);
  // The engine started a new attempt: the old script is gone. Drop whatever
  // refers to it.
  virtual void InstallReset() {}
  // The product's logo and title in the engine's title font, where the
  // full-height pages (Welcome, Working, Finish) show them.
  void AddLogoAndTitle();
  // The text under the title on those pages; the frame fills it.
  void AddSubTitle();

 private:
  void InstallInit(IXNotification& notification);

  TXInstallWizardEngine* engine_;
  bool filled_ = false;
};

}  // namespace vantor
