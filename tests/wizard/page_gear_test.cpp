// The page gear on its own: the order of a page change, the ids without a
// page, and the requests it answers for the current page.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/aspects.h"
#include "core/engine.h"
#include "platform/ui_thread.h"
#include "wizard/custom_frame.h"
#include "wizard/wizard_page_gear.h"
#include "wizard/wizard_page_state.h"

namespace vantor {
namespace {

using Log = std::vector<std::string>;

class RecordingFrame : public TXCustomInstallFrame {
 public:
  RecordingFrame(std::string name, Log& log)
      : TXCustomInstallFrame(nullptr), name_(std::move(name)), log_(log) {}
  void ProcessInitPageDataNotification(IXNotification&) override {
    log_.push_back(name_ + " fill");
  }
  void ProcessUpdatePageDataNotification(IXNotification&) override {
    log_.push_back(name_ + " store");
  }
  void OnShown() override { log_.push_back(name_ + " shown"); }
  void OnHidden() override { log_.push_back(name_ + " hidden"); }

 private:
  std::string name_;
  Log& log_;
};

class RecordingState : public TXWizardPageState {
 public:
  RecordingState(TXCustomFrame& frame, TSetupPageID id, TSetupPageID next, Log& log)
      : TXWizardPageState(nullptr, frame), log_(log) {
    PageID = id;
    NextPageID = next;
  }
  void OnEnter(TSetupPageID from) override {
    log_.push_back("enter " + std::to_string(PageID) + " from " + std::to_string(from));
  }
  void AfterEnter() override { log_.push_back("after " + std::to_string(PageID)); }
  void OnLeave() override { log_.push_back("leave " + std::to_string(PageID)); }
  bool ConfirmCancel(TSetupPageID& target) override {
    target = CancelTarget;
    return AllowCancel;
  }
  bool CanCloseDirectly() override { return CloseDirectly; }

  bool AllowCancel = true;
  bool CloseDirectly = false;
  TSetupPageID CancelTarget = kDefaultPageID;

 private:
  Log& log_;
};

class PageGearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetUiThread();
    for (auto [name, id, next] : {std::tuple{"welcome", spWelcome, spDownload},
                                  std::tuple{"download", spDownload, spFinish},
                                  std::tuple{"finish", spFinish, kDefaultPageID}}) {
      frames_.push_back(TXCustomFrame::Create<RecordingFrame>(name, log_));
      auto state = std::make_unique<RecordingState>(*frames_.back(), id, next, log_);
      states_.push_back(state.get());
      gear_.AddPage(std::move(state));
    }
    gear_.Subscribe<TXWizardPageChangedAspect<>>(this, &PageGearTest::PageChanged);
  }
  void PageChanged(IXNotification& notification) {
    auto* changed = notification.Aspect().As<TXWizardPageChangedAspect<TSetupPageID>>();
    log_.push_back("changed " + std::to_string(changed->PageID));
  }
  bool Request(int32_t action_id) {
    auto request = MakeNotification<TXRequestActionAspect>(action_id, 0);
    gear_.OnRequestAction(*request);
    return !request->TypedAspect().Refused;
  }

  Log log_;
  std::vector<std::unique_ptr<RecordingFrame>> frames_;
  std::vector<RecordingState*> states_;
  TXWizardPageGear gear_{nullptr};
};

TEST_F(PageGearTest, PageChangeStoresTheOldPageFillsTheNewOneAndHidesTheOldLast) {
  gear_.GoToFirst();
  EXPECT_EQ(log_, (Log{"enter 0 from 0", "welcome fill", "welcome shown", "after 0", "changed 0"}));
  log_.clear();
  gear_.GoNext();
  EXPECT_EQ(log_, (Log{"welcome store", "enter 1 from 0", "download fill", "download shown",
                       "after 1", "leave 0", "welcome hidden", "changed 1"}));
  EXPECT_FALSE(states_[0]->Active);
  EXPECT_TRUE(states_[1]->Active);
  // The same page, an id without a page, and a page of no page: nothing.
  log_.clear();
  for (TSetupPageID id : {spDownload, spUpgrade, spUpgrading, spComponents}) gear_.GoToPage(id);
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(gear_.IndexOfPage(spUpgrade), -1);
  EXPECT_EQ(gear_.IndexOfPage(spFinish), 2);
}

TEST_F(PageGearTest, WithoutHideAfterShowTheOldPageGoesFirst) {
  gear_.HideOldAfterShow = false;
  gear_.GoToFirst();
  log_.clear();
  gear_.GoNext();
  EXPECT_EQ(log_, (Log{"welcome store", "leave 0", "welcome hidden", "enter 1 from 0",
                       "download fill", "download shown", "after 1", "changed 1"}));
}

TEST_F(PageGearTest, RequestsAreAnsweredByTheCurrentPage) {
  // Without a page nothing is refused.
  EXPECT_TRUE(Request(kActionCancel));
  gear_.GoToFirst();
  struct Case {
    const char* name;
    int32_t action;
    bool allow_cancel, close_directly;
    bool allowed;
    bool cancel_raised;
  };
  const Case cases[] = {
      {"cancel allowed", kActionCancel, true, false, true, false},
      {"cancel refused", kActionCancel, false, false, false, false},
      {"close asks the page", kActionClose, false, false, false, false},
      {"close confirmed", kActionClose, true, false, true, true},
      {"close directly", kActionClose, false, true, true, true},
      {"maximize", kActionMaximize, true, true, false, false},
      {"size", kActionSize, true, true, false, false},
      {"move", kActionMove, false, false, true, false},
      {"minimize", kActionMinimize, false, false, true, false},
  };
  int cancels = 0;
  auto counter = TXNotifyHandler(this, 1, [&cancels](IXNotification&) { ++cancels; });
  gear_.Subscribe(TXActionCancelAspect::ClassType(), counter);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cancels = 0;
    states_[0]->AllowCancel = c.allow_cancel;
    states_[0]->CloseDirectly = c.close_directly;
    EXPECT_EQ(Request(c.action), c.allowed);
    EXPECT_EQ(cancels, c.cancel_raised ? 1 : 0);
  }
  // A page that names another page to show instead.
  states_[0]->AllowCancel = true;
  states_[0]->CancelTarget = spFinish;
  EXPECT_TRUE(Request(kActionCancel));
  EXPECT_TRUE(states_[2]->Active);
}

}  // namespace
}  // namespace vantor
