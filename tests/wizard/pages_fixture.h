#pragma once

// The whole wizard without pixels: an engine on a private machine, the main
// window model as its host, the view gear with every page, the built-in
// languages (English selected) and scripted message dialogs. The download
// page is a stand-in that records each start; tests finish the download
// themselves with the script of their case.

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/aspects.h"
#include "engine_fixture.h"
#include "lang/language_listeners.h"
#include "lang/lg.h"
#include "lang/lg_keys.h"
#include "platform/ui_thread.h"
#include "setup/items_text.h"
#include "setup/message_dialog.h"
#include "wizard/install_aspects.h"
#include "wizard/installing_frame.h"
#include "wizard/main_frame.h"
#include "wizard/setup_module.h"
#include "wizard/view_gear.h"
#include "wizard/wizard_page_state.h"
#include "wizard/working_frame.h"

namespace vantor::test_support {

// Counts the download starts; does nothing else.
class FakeDownloadFrm : public TXInstallWorkingFrm {
 public:
  using TXInstallWorkingFrm::TXInstallWorkingFrm;
  void ProcessInitPageDataNotification(IXNotification& notification) override {
    if (notification.Aspect().As<TXInstallActionDownload>() != nullptr) ++Starts;
  }
  int Starts = 0;
};

struct DialogCall {
  std::string text, caption;
  uint32_t icon = 0;
  TXCommandFrameClass frame = TXCommandFrameClass::TXCmdOK;
  int default_result = 0;
};

// What a script of the flow tests holds.
struct ScriptShape {
  int apps = 1;
  int components = 0;
  bool folder = true;
  bool group = false;
};

class PagesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::SetUiThread();
    module_ = std::make_unique<TSetupModule>();
    module_->AddBuiltinLanguages();
    module_->AppWiz.SelectLanguage(0);
    MessageDialog = [this](const std::string& text, const std::string& caption, uint32_t icon,
                           TXCommandFrameClass frame, int default_result) {
      dialogs_.push_back({text, caption, icon, frame, default_result});
      if (answers_.empty()) return default_result;
      int answer = answers_.front();
      answers_.pop_front();
      return answer;
    };
  }

  void TearDown() override {
    window_.reset();
    engine_.reset();
    module_.reset();
    MessageDialog = nullptr;
    Drain();
    EngineTest::TearDown();
  }

  // The wizard as start-up leaves it: on the Welcome page.
  void Start(const std::string& arguments = {}) {
    engine_ = MakeEngine(arguments);
    window_ = std::make_unique<TXInstallMainFrm>();
    window_->AttachEngine(*engine_);
    view_ = &TROraririZiewGear::Build(*engine_, [this](TXInstallWizardEngine& engine) {
      auto frame = TXCustomFrame::Create<FakeDownloadFrm>(&engine);
      download_ = frame.get();
      return std::unique_ptr<TXCustomInstallFrame>(std::move(frame));
    });
  }

  // Runs what is posted to the ui thread until nothing is left.
  static void Drain() {
    while (platform::ProcessPendingMessages()) {
    }
  }

  // Runs the ui thread until the wizard shows `page` (bounded: a run that
  // never ends fails instead of hanging).
  bool WaitForPage(TSetupPageID page) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Page() != page) {
      if (!platform::ProcessPendingMessages()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
      }
    }
    return true;
  }

  TSetupPageID Page() const {
    TXWizardPageState* current = view_->PageGear().Current();
    return current != nullptr ? current->PageID : spUpgrade;
  }

  template <class Frame>
  Frame& FrameOf(TSetupPageID page) {
    return dynamic_cast<Frame&>(view_->PageGear().Page(page)->Frame());
  }

  const TXControlModel& Button(const char* name) const { return window_->CommandPanel()[name]; }

  // A script of that shape: applications "App1".. with AppIdx 1.., each
  // component i (Idx 10+i) belonging to the first application.
  static void FillScript(TXInstall& script, const ScriptShape& shape) {
    script.Title = "Calendar";
    for (int i = 0; i < shape.apps; ++i) {
      TXUIAppItem& app = script.AppItems.Add();
      app.Title = "App" + std::to_string(i + 1);
      app.AppIdx = static_cast<uint8_t>(i + 1);
    }
    for (int i = 0; i < shape.components; ++i) {
      auto& component = script.Items.AddNew<TXUIComponentItem>();
      component.Title = "Part" + std::to_string(i + 1);
      component.AppIdx = 1;
      component.Idx = static_cast<uint8_t>(10 + i);
    }
    if (shape.folder) script.DefaultFolderName = "<pf>Vantor";
    if (shape.group) script.DefaultGroupName = "Vantor";
    script.SortItems();
  }

  // The download page's end in Advanced mode: the script is loaded.
  void CompleteDownload(const ScriptShape& shape) {
    FillScript(*engine_->Install, shape);
    engine_->Title = "Vantor Calendar";
    engine_->ViewGear->NotifyPosted(*MakeNotification<TXDownloadCompletedAspect>());
    Drain();
  }

  // The installing page's run: reports `percents` and returns, or throws `failure`.
  void SetRun(std::vector<int32_t> percents, std::string failure = {}) {
    FrameOf<TXInstallInstallingFrm>(spInstalling).Run =
        [percents, failure](TXInstall&, const std::function<void(int32_t)>& progress) {
          for (int32_t percent : percents) progress(percent);
          if (!failure.empty()) throw std::runtime_error(failure);
          return RunOutcome::kInstalled;
        };
  }

  std::unique_ptr<TSetupModule> module_;
  std::unique_ptr<TXInstallWizardEngine> engine_;
  std::unique_ptr<TXInstallMainFrm> window_;
  TROraririZiewGear* view_ = nullptr;
  FakeDownloadFrm* download_ = nullptr;
  std::vector<DialogCall> dialogs_;
  std::deque<int> answers_;
};

}  // namespace vantor::test_support
