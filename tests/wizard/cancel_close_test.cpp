// Cancel and close requests on each page: who asks what, and what follows;
// window commands that are refused; the run that cannot be interrupted.

#include <condition_variable>
#include <mutex>

#include "pages_fixture.h"

namespace vantor::test_support {
namespace {

using CancelCloseTest = PagesTest;

enum class Via { kCancelButton, kCloseButton };

struct CancelCase {
  const char* name;
  TSetupPageID page;
  Via via;
  std::deque<int> answers;
  // The question asked, if any.
  bool asks;
  TXCommandFrameClass buttons;
  uint32_t icon;
  uint32_t text_key;
  bool terminated;
  bool closed;
};

TEST_F(CancelCloseTest, EachPageAnswersCancelAndCloseByItsRule) {
  const CancelCase cases[] = {
      {"Welcome, Cancel", spWelcome, Via::kCancelButton, {}, false, {}, 0, 0, false, true},
      {"Welcome, close", spWelcome, Via::kCloseButton, {}, false, {}, 0, 0, false, true},
      {"Download, Cancel, Continue",
       spDownload,
       Via::kCancelButton,
       {kResultNo},
       true,
       TXCommandFrameClass::TXCmdStopContinue,
       kIconQuestion,
       kTextConfirmStopDownload,
       false,
       false},
      {"Download, Cancel, Stop",
       spDownload,
       Via::kCancelButton,
       {kResultYes},
       true,
       TXCommandFrameClass::TXCmdStopContinue,
       kIconQuestion,
       kTextConfirmStopDownload,
       true,
       false},
      {"Download, close, Stop",
       spDownload,
       Via::kCloseButton,
       {kResultYes},
       true,
       TXCommandFrameClass::TXCmdStopContinue,
       kIconQuestion,
       kTextConfirmStopDownload,
       true,
       true},
      {"Download, close, Continue",
       spDownload,
       Via::kCloseButton,
       {kResultNo},
       true,
       TXCommandFrameClass::TXCmdStopContinue,
       kIconQuestion,
       kTextConfirmStopDownload,
       false,
       false},
      {"Folder, Cancel, Resume",
       spFolder,
       Via::kCancelButton,
       {kResultOK},
       true,
       TXCommandFrameClass::TXCmdResumeExitSetup,
       kIconWarning,
       kTextConfirmExit,
       false,
       false},
      {"Folder, close, Resume",
       spFolder,
       Via::kCloseButton,
       {kResultOK},
       true,
       TXCommandFrameClass::TXCmdResumeExitSetup,
       kIconWarning,
       kTextConfirmExit,
       false,
       false},
      {"Folder, close, Exit Setup",
       spFolder,
       Via::kCloseButton,
       {kResultCancel},
       true,
       TXCommandFrameClass::TXCmdResumeExitSetup,
       kIconWarning,
       kTextConfirmExit,
       true,
       true},
      {"Start, Cancel, Exit Setup",
       spStart,
       Via::kCancelButton,
       {kResultCancel},
       true,
       TXCommandFrameClass::TXCmdResumeExitSetup,
       kIconWarning,
       kTextConfirmExit,
       true,
       false},
      {"Finish, Cancel", spFinish, Via::kCancelButton, {}, false, {}, 0, 0, false, true},
      {"Finish, close", spFinish, Via::kCloseButton, {}, false, {}, 0, 0, false, true},
  };
  for (const CancelCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    if (c.page != spWelcome) window_->NextClick();
    if (c.page == spFinish) {
      engine_->ViewGear->NotifyPosted(*MakeNotification<TXInstallCompletedAspect>());
      Drain();
    } else if (c.page > spDownload) {
      engine_->TypicalMode = false;
      CompleteDownload({1, 0, true, false});
      if (c.page == spStart) window_->NextClick();
    }
    ASSERT_EQ(Page(), c.page);
    dialogs_.clear();
    terminated_.clear();
    answers_ = c.answers;
    if (c.via == Via::kCancelButton)
      window_->CancelClick();
    else
      EXPECT_EQ(window_->Close(), c.closed);
    if (c.asks) {
      ASSERT_EQ(dialogs_.size(), 1u);
      EXPECT_EQ(dialogs_[0].frame, c.buttons);
      EXPECT_EQ(dialogs_[0].icon, c.icon);
      EXPECT_EQ(dialogs_[0].text, CurrentLg().GetText(c.text_key));
      EXPECT_FALSE(dialogs_[0].text.empty());
    } else {
      EXPECT_TRUE(dialogs_.empty());
    }
    EXPECT_EQ(terminated_ == std::vector<int>{1}, c.terminated);
    if (!c.terminated) EXPECT_TRUE(terminated_.empty());
    EXPECT_EQ(window_->Closed(), c.closed);
    // Refused or not, nothing moved.
    EXPECT_EQ(Page(), c.page);
    window_.reset();
    engine_.reset();
  }
}

TEST_F(CancelCloseTest, ExitSetupQuestionNamesItsCaptionAndDefault) {
  Start("-mode:a");
  Drain();
  CompleteDownload({2, 0, false, true});
  ASSERT_EQ(Page(), spComponents);
  window_->CancelClick();
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(dialogs_[0].caption, CurrentLg().GetText(kTextExitSetup));
  EXPECT_EQ(dialogs_[0].default_result, kResultOK);
  window_->NextClick();
  window_->CancelClick();
  ASSERT_EQ(dialogs_.size(), 2u);
  EXPECT_EQ(Page(), spIcons);
}

TEST_F(CancelCloseTest, DownloadThatMayNotBeCancelledAsksNothing) {
  Start();
  window_->NextClick();
  engine_->CancelAllowed = false;
  window_->CancelClick();
  EXPECT_FALSE(window_->Close());
  EXPECT_TRUE(dialogs_.empty());
  EXPECT_TRUE(terminated_.empty());
  EXPECT_EQ(Page(), spDownload);
}

TEST_F(CancelCloseTest, MaximizeAndResizeAreRefusedOnEveryPageMoveAndMinimizeAreNot) {
  struct Case {
    uint32_t command;
    bool allowed;
  };
  const Case cases[] = {{kSysCommandMaximize, false},
                        {kSysCommandSize, false},
                        {kSysCommandMove, true},
                        {kSysCommandMinimize, true},
                        // A title-bar drag sends the move command with extra low bits.
                        {kSysCommandMove | 2, true},
                        {kSysCommandSize | 8, true}};
  Start("-mode:a");
  for (TSetupPageID page : {spWelcome, spDownload, spFolder}) {
    if (page == spDownload) Drain();
    if (page == spFolder) CompleteDownload({1, 0, true, false});
    ASSERT_EQ(Page(), page);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.command);
      EXPECT_EQ(window_->SystemCommand(c.command), c.allowed);
    }
    EXPECT_FALSE(window_->SizingAllowed());
  }
  EXPECT_TRUE(dialogs_.empty());
}

// A run the test lets go when it has seen what it wanted.
class Gate {
 public:
  void Wait() {
    std::unique_lock lock(mutex_);
    entered_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
  }
  void WaitEntered() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return entered_; });
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool entered_ = false;
  bool open_ = false;
};

TEST_F(CancelCloseTest, DuringTheRunEveryCancelAndCloseIsRefused) {
  Start("-mode:a");
  Drain();
  CompleteDownload({1, 0, true, false});
  window_->NextClick();
  Gate gate;
  FrameOf<TXInstallInstallingFrm>(spInstalling).Run = [&gate](TXInstall&,
                                                              const std::function<void(int32_t)>&) {
    gate.Wait();
    return RunOutcome::kInstalled;
  };
  window_->NextClick();
  ASSERT_EQ(Page(), spInstalling);
  gate.WaitEntered();
  EXPECT_FALSE(engine_->CancelAllowed);
  EXPECT_FALSE(Button("CancelBtn").Visible);
  EXPECT_FALSE(Button("NextBtn").Visible);
  EXPECT_FALSE(Button("BackBtn").Visible);
  window_->CancelClick();
  EXPECT_FALSE(window_->Close());
  // A cancel request raised anywhere on the engine is refused as well.
  auto request = MakeNotification<TXRequestActionCancelAspect>();
  engine_->Notify(*request);
  EXPECT_TRUE(request->TypedAspect().Refused);
  // Even a request that bypasses the hidden button.
  auto direct = MakeNotification<TXRequestActionCancelAspect>();
  window_->Notify(*direct);
  EXPECT_TRUE(direct->TypedAspect().Refused);
  EXPECT_TRUE(dialogs_.empty());
  EXPECT_TRUE(terminated_.empty());
  EXPECT_EQ(Page(), spInstalling);
  gate.Open();
  ASSERT_TRUE(WaitForPage(spFinish));
  EXPECT_TRUE(window_->Close());
}

}  // namespace
}  // namespace vantor::test_support
