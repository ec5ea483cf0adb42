// The page flow of the whole wizard: Typical and Advanced sequences, the Back
// rules, the retry path, a restarted installer and the buttons each page shows.

#include "pages_fixture.h"

namespace vantor::test_support {
namespace {

using PageFlowTest = PagesTest;

struct FlowCase {
  const char* name;
  ScriptShape shape;
  // The pages from the end of the download to Finish, pressing Next on each
  // choice page; Back visible on each of them in that order.
  std::vector<TSetupPageID> pages;
  std::vector<bool> back_visible;
};

TEST_F(PageFlowTest, AdvancedSequencesFollowTheScript) {
  const FlowCase cases[] = {
      {"one application, a folder", {1, 0, true, false}, {spFolder, spStart}, {false, true}},
      {"one application, folder and group",
       {1, 0, true, true},
       {spFolder, spIcons, spStart},
       {false, true, true}},
      {"one application, nothing to choose", {1, 0, false, false}, {spStart}, {false}},
      {"one application, a group only", {1, 0, false, true}, {spIcons, spStart}, {false, true}},
      {"one application with a component",
       {1, 1, true, false},
       {spComponents, spFolder, spStart},
       {false, true, true}},
      {"two applications, everything",
       {2, 0, true, true},
       {spComponents, spFolder, spIcons, spStart},
       {false, true, true, true}},
      {"two applications, no folder", {2, 0, false, false}, {spComponents, spStart}, {false, true}},
  };
  for (const FlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start("-mode:a");
    EXPECT_FALSE(engine_->TypicalMode);
    // The restart switch was read: the Welcome page moves on by itself.
    Drain();
    ASSERT_EQ(Page(), spDownload);
    CompleteDownload(c.shape);
    for (size_t i = 0; i < c.pages.size(); ++i) {
      ASSERT_EQ(Page(), c.pages[i]) << "step " << i;
      EXPECT_EQ(Button("BackBtn").Visible, c.back_visible[i]) << "step " << i;
      EXPECT_TRUE(Button("NextBtn").Visible);
      window_->NextClick();
    }
    // Next on the Start page (captioned Install) starts the run.
    ASSERT_EQ(Page(), spInstalling);
    SetRun({50, 100});
    ASSERT_TRUE(WaitForPage(spFinish));
    EXPECT_TRUE(engine_->FinishReached);
    EXPECT_TRUE(engine_->LaunchOnExit);
    window_.reset();
    engine_.reset();
  }
}

TEST_F(PageFlowTest, TypicalGoesFromTheDownloadStraightToFinish) {
  Start();
  ASSERT_EQ(Page(), spWelcome);
  EXPECT_TRUE(engine_->TypicalMode);
  EXPECT_EQ(download_->Starts, 0);
  window_->NextClick();
  ASSERT_EQ(Page(), spDownload);
  EXPECT_EQ(download_->Starts, 1);
  FillScript(*engine_->Install, {2, 1, true, true});
  engine_->ViewGear->NotifyPosted(*MakeNotification<TXInstallCompletedAspect>());
  Drain();
  EXPECT_EQ(Page(), spFinish);
  EXPECT_TRUE(engine_->FinishReached);
}

TEST_F(PageFlowTest, ModeBoxDecidesWhereTheDownloadLeads) {
  Start();
  window_->ModeBoxSelect(1);
  EXPECT_FALSE(engine_->TypicalMode);
  window_->ModeBoxSelect(0);
  EXPECT_TRUE(engine_->TypicalMode);
  window_->ModeBoxSelect(1);
  window_->NextClick();
  CompleteDownload({1, 0, true, false});
  EXPECT_EQ(Page(), spFolder);
}

TEST_F(PageFlowTest, BackReturnsToThePageThatLedThereAndNeverIntoTheDownload) {
  Start("-mode:a");
  Drain();
  CompleteDownload({2, 0, true, false});
  ASSERT_EQ(Page(), spComponents);
  EXPECT_FALSE(Button("BackBtn").Visible);
  window_->BackClick();  // hidden: nothing happens
  EXPECT_EQ(Page(), spComponents);
  window_->NextClick();
  ASSERT_EQ(Page(), spFolder);
  EXPECT_TRUE(Button("BackBtn").Visible);
  EXPECT_EQ(Button("BackBtn").Caption, "< Back");
  window_->BackClick();
  ASSERT_EQ(Page(), spComponents);
  EXPECT_FALSE(Button("BackBtn").Visible);
  window_->NextClick();
  ASSERT_EQ(Page(), spFolder);
  window_->NextClick();
  ASSERT_EQ(Page(), spStart);
  window_->BackClick();
  ASSERT_EQ(Page(), spFolder);
  // Going Back kept where Back leads from here.
  window_->BackClick();
  EXPECT_EQ(Page(), spComponents);
}

struct ButtonsCase {
  TSetupPageID page;
  bool back, next, cancel, mode, background;
  const char* next_caption;
  const char* cancel_caption;
};

TEST_F(PageFlowTest, EachPageConfiguresTheCommandPanel) {
  const ButtonsCase cases[] = {
      {spWelcome, false, true, true, true, true, "Start", "Exit"},
      {spDownload, false, false, true, false, true, "", "Cancel"},
      {spComponents, false, true, true, false, false, "Next >", "Cancel"},
      {spFolder, true, true, true, false, false, "Next >", "Cancel"},
      {spIcons, true, true, true, false, false, "Next >", "Cancel"},
      {spStart, true, true, true, false, false, "Install", "Cancel"},
  };
  Start("-mode:a");
  for (const ButtonsCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.page));
    if (c.page == spComponents) CompleteDownload({2, 0, true, true});
    if (c.page > spComponents) window_->NextClick();
    if (c.page == spWelcome) {
      ASSERT_EQ(Page(), spWelcome);
      Drain();  // the restart moves on
    }
    if (c.page == spWelcome) continue;
    ASSERT_EQ(Page(), c.page);
    EXPECT_EQ(Button("BackBtn").Visible, c.back);
    EXPECT_EQ(Button("NextBtn").Visible, c.next);
    EXPECT_EQ(Button("CancelBtn").Visible, c.cancel);
    EXPECT_EQ(Button("ModeBox").Visible, c.mode);
    EXPECT_EQ(Button("LocaleBox").Visible, c.mode);
    EXPECT_EQ(window_->Background(), c.background);
    EXPECT_EQ(Button("NextBtn").Caption, c.next_caption);
    EXPECT_EQ(Button("CancelBtn").Caption, c.cancel_caption);
  }
}

TEST_F(PageFlowTest, WelcomeAndFinishPanels) {
  Start();
  EXPECT_FALSE(Button("BackBtn").Visible);
  EXPECT_EQ(Button("NextBtn").Caption, "Start");
  EXPECT_EQ(Button("CancelBtn").Caption, "Exit");
  EXPECT_TRUE(Button("ModeBox").Visible);
  EXPECT_TRUE(window_->Background());
  ASSERT_NE(window_->VisibleFrame(), nullptr);
  EXPECT_EQ(window_->VisibleFrame(), &view_->PageGear().Page(spWelcome)->Frame());
  window_->NextClick();
  engine_->Subtitle = "Enjoy";
  engine_->ViewGear->NotifyPosted(*MakeNotification<TXInstallCompletedAspect>());
  Drain();
  ASSERT_EQ(Page(), spFinish);
  EXPECT_FALSE(Button("BackBtn").Visible);
  EXPECT_FALSE(Button("NextBtn").Visible);
  EXPECT_TRUE(Button("CancelBtn").Visible);
  EXPECT_TRUE(Button("CancelBtn").Enabled);
  EXPECT_EQ(Button("CancelBtn").Caption, "Finish");
  EXPECT_EQ(window_->VisibleFrame(), &view_->PageGear().Page(spFinish)->Frame());
  // Exactly one frame shows at a time.
  int visible = 0;
  for (const auto& frame : window_->Frames()) visible += frame->Visible() ? 1 : 0;
  EXPECT_EQ(visible, 1);
}

TEST_F(PageFlowTest, RetryReturnsToWelcomeResetsTheEngineAndNextDownloadsAgain) {
  Start("-mode:a");
  Drain();
  ASSERT_EQ(Page(), spDownload);
  EXPECT_EQ(download_->Starts, 1);
  // A first attempt that got as far as the Folder page, then a new one.
  CompleteDownload({1, 0, true, false});
  ASSERT_EQ(Page(), spFolder);
  const TXControlModel& edit = FrameOf<TXCustomFrame>(spFolder).Control("DestFolderEdit");
  FrameOf<TXCustomFrame>(spFolder).UserEdit("DestFolderEdit", "/typed/here");
  window_->NextClick();
  ASSERT_EQ(Page(), spStart);
  // No way back to the download from here but a new run of the wizard: the
  // retry path starts at the download page.
  view_->PageGear().GoToPage(spDownload);
  const int starts = download_->Starts;
  engine_->CancelAllowed = false;
  engine_->Title = "old";
  engine_->ViewGear->NotifyPosted(*MakeNotification<TXInstallRetryAspect>());
  Drain();
  ASSERT_EQ(Page(), spWelcome);
  EXPECT_TRUE(engine_->CancelAllowed);
  EXPECT_EQ(engine_->Title, "");
  EXPECT_EQ(engine_->Install->AppItems.Count(), 0);
  // The restart switch counted once: Welcome waits for the user now.
  EXPECT_EQ(download_->Starts, starts);
  window_->NextClick();
  ASSERT_EQ(Page(), spDownload);
  EXPECT_EQ(download_->Starts, starts + 1);
  // The new script fills the Folder page again.
  CompleteDownload({1, 0, true, false});
  ASSERT_EQ(Page(), spFolder);
  EXPECT_NE(edit.Caption, "/typed/here");
}

TEST_F(PageFlowTest, RestartedInstallerMovesOnFromWelcomeOnce) {
  struct Case {
    const char* arguments;
    bool moves_on;
    bool typical;
    int32_t lg;
  };
  const Case cases[] = {
      {"", false, true, 9},
      {"-mode:a -lg:1050", true, false, 1050},
      {"-mode:t", true, true, 9},
      {"/MODE=a -lg:7", true, false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    Start(c.arguments);
    // Nothing moves inside start-up: the move is posted.
    EXPECT_EQ(Page(), spWelcome);
    Drain();
    EXPECT_EQ(Page(), c.moves_on ? spDownload : spWelcome);
    EXPECT_EQ(download_->Starts, c.moves_on ? 1 : 0);
    EXPECT_EQ(engine_->TypicalMode, c.typical);
    EXPECT_EQ(InstallLgID, c.lg);
    EXPECT_EQ(window_->CommandPanel()["ModeBox"].ItemIndex, c.typical ? 0 : 1);
    EXPECT_FALSE(engine_->IsRestarted());
    window_.reset();
    engine_.reset();
    InstallLgID = 9;
  }
}

}  // namespace
}  // namespace vantor::test_support

namespace vantor::test_support {
namespace {

TEST_F(PagesTest, WhatAFrameRaisesReachesTheViewGearThroughItsPage) {
  Start();
  std::vector<std::string> seen;
  auto record = TXNotifyHandler(this, 7, [&seen](IXNotification& notification) {
    seen.push_back(notification.Aspect().ClassInfo().ClassName());
  });
  view_->Subscribe(TXShownAspect::ClassType(), record);
  view_->Subscribe(TXHiddenAspect::ClassType(), record);
  view_->Subscribe(TXInstallActionDownload::ClassType(), record);
  window_->NextClick();
  EXPECT_EQ(seen, (std::vector<std::string>{"TXShownAspect", "TXInstallActionDownload",
                                            "TXHiddenAspect"}));
}

}  // namespace
}  // namespace vantor::test_support
