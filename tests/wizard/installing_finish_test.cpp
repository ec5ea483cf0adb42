// The Installing page's run and bar, the Finish page, and the end actions
// that only a reached Finish page allows.

#include <filesystem>

#include "pages_fixture.h"
#include "platform/process.h"
#include "setup/items_file.h"
#include "wizard/finish_frame.h"

namespace vantor::test_support {
namespace {

using InstallingFinishTest = PagesTest;

TEST_F(InstallingFinishTest, RunPercentsFillTheBarAfterItsFirstTwoPercent) {
  struct Case {
    std::vector<int32_t> percents;
    int32_t bar;
  };
  const Case cases[] = {{{}, 20},
                        {{0}, 20},
                        {{50}, 510},
                        {{100}, 1000},
                        {{10, 50}, 510},
                        // Out-of-range reports stay on the bar.
                        {{250}, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    Start("-mode:a");
    Drain();
    CompleteDownload({1, 0, false, false});
    ASSERT_EQ(Page(), spStart);
    // Hold the result back so the bar is read while the run's page shows.
    auto& frame = FrameOf<TXInstallInstallingFrm>(spInstalling);
    std::vector<int32_t> bars;
    frame.Run = [&c](TXInstall&, const std::function<void(int32_t)>& progress) {
      for (int32_t percent : c.percents) progress(percent);
      return RunOutcome::kInstalled;
    };
    frame.OnUpdate = [&] { bars.push_back(frame.Control("MainProgressBar").Position); };
    window_->NextClick();
    ASSERT_TRUE(WaitForPage(spFinish));
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(frame.Control("MainProgressBar").Position, c.bar);
    EXPECT_FALSE(frame.Control("MainProgressBar").Marquee);
    EXPECT_EQ(frame.Control("WorkingTitle").Caption, "Installing...");
    EXPECT_EQ(frame.Control("MainSubTitle").Caption, CurrentLg().GetText(kTextInstallSucceeded));
    window_.reset();
    engine_.reset();
  }
}

TEST_F(InstallingFinishTest, BarStartsAtZeroEvenAfterAnEarlierRun) {
  Start("-mode:a");
  Drain();
  CompleteDownload({1, 0, false, false});
  auto& frame = FrameOf<TXInstallInstallingFrm>(spInstalling);
  // An earlier run left the bar far on.
  frame.Progress().Start("x")->SetPosition(900);
  frame.Progress().Stop();
  std::vector<int32_t> bars;
  frame.Run = [](TXInstall&, const std::function<void(int32_t)>& progress) {
    progress(0);
    return RunOutcome::kInstalled;
  };
  frame.OnUpdate = [&] {
    if (frame.Progress().Active()) bars.push_back(frame.Control("MainProgressBar").Position);
  };
  window_->NextClick();
  ASSERT_TRUE(WaitForPage(spFinish));
  ASSERT_FALSE(bars.empty());
  EXPECT_EQ(frame.Control("MainProgressBar").Position, 20);
  for (int32_t bar : bars) EXPECT_LE(bar, 20);
}

TEST_F(InstallingFinishTest, FailedRunMovesOnToFinishWithTheCloseButtonAndLaunchesNothing) {
  Start("-mode:a");
  Drain();
  CompleteDownload({1, 0, false, false});
  TXUIAppItem& app = engine_->Install->AppItems[0];
  app.Launch = "<pf>Vantor\\vantor.exe";
  engine_->Link = "https://example.invalid/thanks";
  engine_->Subtitle = "Enjoy";
  ASSERT_EQ(Page(), spStart);
  SetRun({30}, "disk full");
  window_->NextClick();
  ASSERT_TRUE(WaitForPage(spFinish));
  auto& installing = FrameOf<TXInstallInstallingFrm>(spInstalling);
  EXPECT_TRUE(installing.Failed());
  EXPECT_EQ(installing.Control("MainSubTitle").Caption, "FAILED disk full");
  auto& finish = FrameOf<TXInstallFinishFrm>(spFinish);
  EXPECT_EQ(finish.Control("MainSubTitle").Caption, "FAILED disk full");
  EXPECT_FALSE(finish.Control("FinishTitle").Visible);
  EXPECT_TRUE(Button("CancelBtn").Visible);
  EXPECT_TRUE(Button("CancelBtn").Enabled);
  EXPECT_FALSE(engine_->FinishReached);
  EXPECT_FALSE(engine_->LaunchOnExit);
  EXPECT_TRUE(engine_->CancelAllowed);
  window_->CancelClick();
  EXPECT_TRUE(window_->Closed());
  EXPECT_TRUE(dialogs_.empty());
  engine_->RunFinishActions();
  EXPECT_TRUE(started_.empty());
}

TEST_F(InstallingFinishTest, StoppingAtTheRunningApplicationEndsSetupWithoutTheFinishPage) {
  const std::string mutex = "VantorPagesTest" + std::to_string(reinterpret_cast<uintptr_t>(this));
  platform::NamedMutex running(mutex);
  ASSERT_TRUE(running.Held());
  Start("-mode:a");
  Drain();
  CompleteDownload({1, 0, true, false});
  TXUIAppItem& app = engine_->Install->AppItems[0];
  app.Mutex = mutex;
  app.MutexTitle = "Vantor Calendar";
  app.Launch = "<pf>Vantor\\vantor.exe";
  engine_->Link = "https://example.invalid/thanks";
  auto& folder = engine_->Install->Items.AddNew<TXUIFolderItem>();
  folder.FolderName = root_ / "never.d";
  // OK while it still runs asks again; Cancel stops.
  answers_ = {kResultOK, kResultCancel};
  window_->NextClick();
  ASSERT_EQ(Page(), spStart);
  window_->NextClick();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (terminated_.empty() && Page() != spFinish && std::chrono::steady_clock::now() < deadline) {
    if (!platform::ProcessPendingMessages()) std::this_thread::yield();
  }
  EXPECT_EQ(terminated_, std::vector<int>{1});
  ASSERT_EQ(2u, dialogs_.size());
  EXPECT_EQ(TXCommandFrameClass::TXCmdOKCancel, dialogs_[1].frame);
  EXPECT_EQ(Page(), spInstalling);
  EXPECT_FALSE(std::filesystem::exists(root_ / "never.d"));
  EXPECT_FALSE(engine_->FinishReached);
  EXPECT_FALSE(engine_->LaunchOnExit);
  engine_->RunFinishActions();
  EXPECT_TRUE(started_.empty());
}

TEST_F(InstallingFinishTest, FinishActionsRunOnlyAfterTheFinishPage) {
  struct Case {
    const char* name;
    TSetupPageID last_page;
    bool acts;
  };
  const Case cases[] = {{"left from Welcome", spWelcome, false},
                        {"left from the download", spDownload, false},
                        {"left from Start", spStart, false},
                        {"closed on Finish", spFinish, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    started_.clear();
    Start();
    if (c.last_page != spWelcome) window_->NextClick();
    if (c.last_page >= spStart) {
      engine_->TypicalMode = false;
      CompleteDownload({1, 0, false, false});
      engine_->Install->AppItems[0].Launch = "\"<pf>Vantor\\vantor.exe\"";
      engine_->Link = "https://example.invalid/thanks";
      engine_->Subtitle = "Enjoy";
    }
    if (c.last_page == spFinish) {
      SetRun({100});
      window_->NextClick();
      ASSERT_TRUE(WaitForPage(spFinish));
      EXPECT_EQ(FrameOf<TXInstallFinishFrm>(spFinish).Control("MainSubTitle").Caption, "Enjoy");
      EXPECT_TRUE(FrameOf<TXInstallFinishFrm>(spFinish).Control("FinishTitle").Visible);
    }
    ASSERT_EQ(Page(), c.last_page);
    EXPECT_EQ(engine_->FinishReached, c.acts);
    EXPECT_EQ(engine_->LaunchOnExit, c.acts);
    // Start-up runs them when the window goes.
    window_.reset();
    engine_->RunFinishActions();
    EXPECT_EQ(started_.size(), c.acts ? 2u : 0u);
    engine_.reset();
  }
}

}  // namespace
}  // namespace vantor::test_support
