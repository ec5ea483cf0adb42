// Natively only: the runs need the HTTPS test server inside the process.
#ifndef _WIN32
#include "wizard/download_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "lang/lg.h"
#include "lang/lg_keys.h"
#include "platform/process.h"
#include "wizard/download_fixture.h"

namespace vantor::testing {
namespace {

bool Exists(const std::string& path) {
  return std::filesystem::exists(path);
}

// Whether `wanted` appears in `seen` in this order (other values between).
bool InOrder(const std::vector<int32_t>& seen, const std::vector<int32_t>& wanted) {
  auto it = seen.begin();
  for (const int32_t w : wanted) {
    it = std::find(it, seen.end(), w);
    if (it == seen.end()) return false;
  }
  return true;
}

bool NeverBackwards(const std::vector<int32_t>& seen) {
  return std::is_sorted(seen.begin(), seen.end());
}

std::string Joined(const std::vector<int32_t>& seen) {
  std::string text;
  for (const int32_t p : seen) text += std::to_string(p) + " ";
  return text;
}

TEST_F(DownloadTest, TypicalOneFileInstallsWithTheProgressPlan) {
  // Four items: the run reports 1, 25, 50 and 75 %.
  Serve("/files/one", ContainerCreating({root_ / "one.d", root_ / "one.d/a", root_ / "one.d/b",
                                         root_ / "one.d/c"},
                                        root_ / "scratch-one"));
  const std::string url = Url("/files/one");
  ServeDocument(
      "<title><en>Vantor Calendar</en></title><subtitle>Release 5.4</subtitle>"
      "<link>https://localhost/thanks</link><files>" +
      url + "</files>");
  int32_t at_load = -1;
  host_.on_load = [&] { at_load = page_->View().ProgressPosition; };
  Run();

  EXPECT_EQ(host_.raised, std::vector<std::string>{"TXInstallCompletedAspect"});
  EXPECT_TRUE(Exists(root_ / "one.d"));
  EXPECT_TRUE(dialogs_.empty());
  EXPECT_EQ("Vantor Calendar", host_.title);
  EXPECT_EQ("Release 5.4", host_.subtitle);
  EXPECT_EQ("https://localhost/thanks", host_.link);
  EXPECT_EQ("Release 5.4", page_->View().MainSubTitle);
  EXPECT_EQ(host_.cancel_allowed, (std::vector<bool>{true, false}));
  EXPECT_EQ(host_.cancel_button, std::vector<std::string>{"|0|0"});
  EXPECT_FALSE(page_->View().ProgressVisible);
  EXPECT_EQ(RunOutcome::kInstalled, page_->LastOutcome());
  // 10 % request, 40 % the one file, 10 % loading, 40 % installing.
  EXPECT_EQ(500, at_load);
  EXPECT_TRUE(InOrder(positions_, {100, 500, 600, 604, 700, 800, 900})) << Joined(positions_);
  EXPECT_TRUE(NeverBackwards(positions_)) << Joined(positions_);
  EXPECT_LE(positions_.back(), 1000);
}

TEST_F(DownloadTest, ThreeFilesShareTheDownloadStepAndMergeInOrder) {
  const std::string a = ServeContainer("a"), b = ServeContainer("b"), c = ServeContainer("c");
  ServeDocument("<files>" + a + ";" + b + ";" + c + "</files>");
  Run();

  EXPECT_EQ(host_.raised, std::vector<std::string>{"TXInstallCompletedAspect"});
  EXPECT_EQ(1, host_.loads);
  EXPECT_EQ(2, host_.merges);
  for (const char* name : {"a.d", "b.d", "c.d"}) EXPECT_TRUE(Exists(root_ / name)) << name;
  // Each file is 33 % of the 40 % share: the bar stops at 496 until loading
  // completes the share (500); loading steps by thirds of its 10 %.
  EXPECT_TRUE(InOrder(positions_, {100, 232, 364, 496, 500, 533, 567, 600})) << Joined(positions_);
  EXPECT_TRUE(NeverBackwards(positions_)) << Joined(positions_);
  const std::string log = Log();
  EXPECT_LT(log.find("container 1/3: GET " + a), log.find("container 2/3: GET " + b));
  EXPECT_LT(log.find("container 2/3: GET " + b), log.find("container 3/3: GET " + c));
}

TEST_F(DownloadTest, AdvancedModeEndsAfterLoadingWithoutInstalling) {
  host_.typical = false;
  ServeDocument("<files>" + ServeContainer("adv") + "</files>");
  Run();

  EXPECT_EQ(host_.raised, std::vector<std::string>{"TXDownloadCompletedAspect"});
  EXPECT_EQ(1, host_.loads);
  EXPECT_EQ(0, host_.installs);
  EXPECT_FALSE(Exists(root_ / "adv.d"));
  EXPECT_FALSE(page_->View().ProgressVisible);
  EXPECT_EQ(host_.cancel_allowed, std::vector<bool>{true});
  EXPECT_TRUE(host_.cancel_button.empty());
  // 10 % request, 80 % the file, 10 % loading.
  EXPECT_TRUE(InOrder(positions_, {100, 900, 1000})) << Joined(positions_);
}

TEST_F(DownloadTest, ServerMessageGoesBackAndARetryDownloadsAnew) {
  InstallLgID = 1050;
  ServeDocument(
      "<msg><en>Closed for maintenance</en><hr>Zatvoreno#13#10zbog radova</hr></msg>"
      "<files>" +
      ServeContainer("never") + "</files>");
  Run();

  EXPECT_EQ(host_.raised, std::vector<std::string>{"TXInstallRetryAspect"});
  ASSERT_EQ(1u, dialogs_.size());
  EXPECT_EQ("Zatvoreno\r\nzbog radova", dialogs_[0].text);
  EXPECT_EQ(kIconWarning, dialogs_[0].icon);
  EXPECT_EQ(TXCommandFrameClass::TXCmdOK, dialogs_[0].frame);
  EXPECT_EQ(0, host_.loads);
  EXPECT_EQ(std::string::npos, Log().find("container"));
  EXPECT_EQ("RESTART", page_->LastReason());

  // The wizard went back; Next raises the download action again.
  host_.raised.clear();
  positions_.clear();
  ServeDocument("<files>" + ServeContainer("again") + "</files>");
  Run();
  EXPECT_EQ(host_.raised, std::vector<std::string>{"TXInstallCompletedAspect"});
  EXPECT_TRUE(Exists(root_ / "again.d"));
  EXPECT_EQ(1u, dialogs_.size());
  // The new run starts its bar from the beginning.
  ASSERT_FALSE(positions_.empty());
  EXPECT_EQ(0, positions_.front());
}

TEST_F(DownloadTest, NetworkFailuresShowTheErrorOnceAndGoBack) {
  struct Case {
    const char* name;
    std::function<void(DownloadTest&)> serve;
  };
  const Case cases[] = {
      {"refused envelope",
       [](DownloadTest& t) {
         t.Serve("/cgi/tessel/tessel.php", "<cgi_status><code>3</code></cgi_status>");
       }},
      {"invalid envelope",
       [](DownloadTest& t) { t.Serve("/cgi/tessel/tessel.php", "<html>busy</html>"); }},
      {"setup request status 500",
       [](DownloadTest& t) { t.Serve("/cgi/tessel/tessel.php", "oops", 500); }},
      {"empty file list",
       [](DownloadTest& t) { t.Serve("/cgi/tessel/tessel.php", Envelope("<files></files>")); }},
      {"installer fetch",
       [](DownloadTest& t) {
         t.ServeDocument("<setup_link>" + t.Url("/files/gone.exe") + "</setup_link>");
       }},
      {"search script and containers missing",
       [](DownloadTest& t) {
         t.ServeDocument("<version>5.4</version><base_search>" + t.Url("/files/nosearch") +
                         "</base_search><base_files>" + t.Url("/files/nobase") +
                         "</base_files><files>" + t.Url("/files/nofiles") + "</files>");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_.raised.clear();
    dialogs_.clear();
    c.serve(*this);
    Run();
    EXPECT_EQ(host_.raised, std::vector<std::string>{"TXInstallRetryAspect"});
    ASSERT_EQ(1u, dialogs_.size());
    EXPECT_EQ(CurrentLg().GetText(kTextNetworkError), dialogs_[0].text);
    EXPECT_EQ(kIconWarning, dialogs_[0].icon);
    EXPECT_EQ(TXCommandFrameClass::TXCmdOK, dialogs_[0].frame);
    EXPECT_EQ(0, host_.loads);
    EXPECT_FALSE(host_.replace_called);
    EXPECT_EQ(-1, host_.end_code);
    EXPECT_FALSE(page_->View().ProgressVisible);
    EXPECT_EQ("HTTP", page_->LastReason());
  }
}

TEST_F(DownloadTest, AFailedContainerStopsTheRestAndDropsTheFetched) {
  const std::string first = ServeContainer("first");
  const std::string third = ServeContainer("third");
  ServeDocument("<files>" + first + ";" + Url("/files/missing") + ";" + third + "</files>");
  Run();

  EXPECT_EQ(host_.raised, std::vector<std::string>{"TXInstallRetryAspect"});
  ASSERT_EQ(1u, dialogs_.size());
  EXPECT_EQ(CurrentLg().GetText(kTextNetworkError), dialogs_[0].text);
  EXPECT_EQ(0, host_.loads);
  EXPECT_FALSE(Exists(root_ / "first.d"));
  const std::string log = Log();
  EXPECT_NE(std::string::npos, log.find("container 2: fetch failed"));
  EXPECT_EQ(std::string::npos, log.find("container 3/3")) << log;
}

TEST_F(DownloadTest, AContainerThatDoesNotLoadEndsTheProcess) {
  struct Case {
    const char* name;
    std::vector<std::string> bodies;
    int loads, merges;
  };
  const std::string good = ContainerCreating({root_ / "good.d"}, root_ / "scratch-good");
  const Case cases[] = {
      {"first is no container", {"this is not a container"}, 1, 0},
      {"second does not merge", {good, good.substr(0, good.size() / 2)}, 1, 1},
      {"empty body", {""}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_ = RecordingHost();
    host_.setup_url = Url("/cgi/tessel/tessel.php");
    dialogs_.clear();
    std::string list;
    for (size_t i = 0; i < c.bodies.size(); ++i) {
      const std::string path = "/files/body" + std::to_string(i);
      Serve(path, c.bodies[i]);
      list += (i ? ";" : "") + Url(path);
    }
    ServeDocument("<files>" + list + "</files>");
    Run();
    EXPECT_TRUE(host_.raised.empty());
    EXPECT_EQ(1, host_.end_code);
    ASSERT_EQ(1u, dialogs_.size());
    EXPECT_EQ("Installation failed", dialogs_[0].text);
    EXPECT_EQ(kIconError, dialogs_[0].icon);
    EXPECT_EQ(TXCommandFrameClass::TXCmdClose, dialogs_[0].frame);
    EXPECT_EQ(c.loads, host_.loads);
    EXPECT_EQ(c.merges, host_.merges);
    EXPECT_EQ(0, host_.installs);
    EXPECT_FALSE(Exists(root_ / "good.d"));
  }
}

TEST_F(DownloadTest, StoppingAtTheRunningApplicationEndsUnfinishedWithNothingWritten) {
  const std::string mutex =
      "VantorDownloadTest" + std::to_string(reinterpret_cast<uintptr_t>(this));
  platform::NamedMutex running(mutex);
  ASSERT_TRUE(running.Held());
  TXInstall script;
  TXUIAppItem& app = script.AppItems.Add();
  app.Title = "Vantor Calendar";
  app.Mutex = mutex;
  app.MutexTitle = "Vantor Calendar";
  auto folder = std::make_unique<TXUIFolderItem>();
  folder->FolderName = root_ / "never.d";
  script.Items.Add(std::move(folder));
  Serve("/files/app", ContainerOf(script, root_ / "scratch-app"));
  ServeDocument("<link>https://localhost/thanks</link><files>" + Url("/files/app") + "</files>");
  MessageDialog = [this](const std::string& text, const std::string&, uint32_t icon,
                         TXCommandFrameClass frame, int) {
    dialogs_.push_back({text, icon, frame});
    return kResultCancel;
  };
  Run();

  // No Finish page (which would start the program) but an unfinished attempt.
  EXPECT_TRUE(host_.raised.empty());
  EXPECT_EQ(1, host_.end_code);
  EXPECT_EQ(RunOutcome::kCancelled, page_->LastOutcome());
  ASSERT_EQ(1u, dialogs_.size());
  EXPECT_EQ(TXCommandFrameClass::TXCmdOKCancel, dialogs_[0].frame);
  EXPECT_EQ(kIconWarning, dialogs_[0].icon);
  EXPECT_FALSE(Exists(root_ / "never.d"));
  EXPECT_NE(std::string::npos, Log().find("installation: cancelled"));
}

TEST_F(DownloadTest, ANewerInstallerIsHandedOverAndItsMessageShownOnlyOnFailure) {
  const std::string program = TestFileBytes(kTestFileSize);
  Serve("/files/VantorSetup.exe", program);
  ServeDocument("<setup_link>" + Url("/files/VantorSetup.exe") +
                "</setup_link><msg>Please download the new installer yourself</msg>"
                "<title>ignored</title><files>" +
                ServeContainer("ignored") + "</files>");
  Run();
  EXPECT_TRUE(host_.replace_called);
  EXPECT_TRUE(program == host_.replaced);
  EXPECT_TRUE(dialogs_.empty());
  EXPECT_TRUE(host_.title.empty());
  EXPECT_EQ(0, host_.loads);
  EXPECT_EQ(-1, host_.end_code);
  // 10 % request, then the installer's 80 %.
  EXPECT_TRUE(InOrder(positions_, {100, 900})) << Joined(positions_);

  host_ = RecordingHost();
  host_.setup_url = Url("/cgi/tessel/tessel.php");
  host_.replace_throws = true;
  Run();
  ASSERT_EQ(1u, dialogs_.size());
  EXPECT_EQ("Please download the new installer yourself", dialogs_[0].text);
  EXPECT_EQ(kIconError, dialogs_[0].icon);
  EXPECT_EQ(TXCommandFrameClass::TXCmdClose, dialogs_[0].frame);
  EXPECT_EQ(1, host_.end_code);
  EXPECT_TRUE(host_.raised.empty());
}

TEST_F(DownloadTest, TheSearchDecidesWhetherTheBaseContainersAreFetched) {
  struct Case {
    bool typical, current;
    int merges;  // base and files: 1; files alone: 0
  };
  const Case cases[] = {{true, true, 0}, {true, false, 1}, {false, true, 1}};
  const std::string search = ContainerCreating({}, root_ / "scratch-search");
  Serve("/files/search", search);
  const std::string base = ServeContainer("base"), files = ServeContainer("files");
  ServeDocument("<version>5.4</version><base_search>" + Url("/files/search") +
                "</base_search><base_files>" + base + "</base_files><files>" + files + "</files>");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typical ? "typical" : "advanced") +
                 (c.current ? " current" : " not current"));
    host_ = RecordingHost();
    host_.setup_url = Url("/cgi/tessel/tessel.php");
    host_.typical = c.typical;
    host_.installed_current = c.current;
    std::filesystem::remove_all(root_ / "base.d");
    Run();
    EXPECT_EQ(host_.searches, std::vector<bool>{true});
    EXPECT_EQ(1, host_.loads);
    EXPECT_EQ(c.merges, host_.merges);
    if (c.typical) {
      EXPECT_EQ(c.merges == 1, Exists(root_ / "base.d"));
    }
  }
}

TEST_F(DownloadTest, OnlyTheDownloadActionStartsARun) {
  ServeDocument("<subtitle>S</subtitle><files>" + ServeContainer("x") + "</files>");
  TXInstallAction install;
  TXInstallRetryAspect retry;
  for (const TXCustomAspect* aspect :
       {static_cast<const TXCustomAspect*>(nullptr), static_cast<const TXCustomAspect*>(&install),
        static_cast<const TXCustomAspect*>(&retry)}) {
    page_->ProcessInitPageDataNotification(aspect);
    EXPECT_FALSE(page_->Running());
    EXPECT_TRUE(page_->View().MainSubTitle.empty());
  }
  EXPECT_TRUE(host_.cancel_allowed.empty());
  Run();
  EXPECT_EQ("S", page_->View().MainSubTitle);
  // Entering the page again clears the sub-title until the next answer.
  page_->ProcessInitPageDataNotification(&install);
  EXPECT_TRUE(page_->View().MainSubTitle.empty());
}

TEST_F(DownloadTest, AClosedPageIgnoresTheTransferFinishingLater) {
  TestAnswer big;
  big.SharedBody = std::make_shared<const std::string>(TestFileBytes(8 << 20));
  server_->SetAnswer("/files/big", big);
  struct Case {
    const char* name;
    std::string document;
    const char* started;   // the log line once the transfer is on its way
    const char* finished;  // the log line once it ended in the background
  };
  const Case cases[] = {
      {"container", "<files>" + Url("/files/big") + "</files>", "container 1/1: GET",
       "container 1: "},
      {"search script",
       "<version>5.4</version><base_search>" + Url("/files/big") + "</base_search><base_files>" +
           Url("/files/big") + "</base_files><files>" + Url("/files/big") + "</files>",
       "search script: GET", "search script: 8388608 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_ = RecordingHost();
    host_.setup_url = Url("/cgi/tessel/tessel.php");
    NewPage();
    ServeDocument(c.document);
    TXInstallActionDownload action;
    page_->ProcessInitPageDataNotification(&action);
    ASSERT_TRUE(PumpUntil([&] { return Log().find(c.started) != std::string::npos; }));
    page_.reset();
    ASSERT_TRUE(PumpUntil([&] { return Log().find(c.finished) != std::string::npos; }));
    for (int i = 0; i < 10 && platform::ProcessPendingMessages(); ++i) {
    }
    EXPECT_TRUE(dialogs_.empty());
    EXPECT_TRUE(host_.raised.empty());
    EXPECT_TRUE(host_.searches.empty());
    EXPECT_EQ(0, host_.loads);
    EXPECT_EQ(-1, host_.end_code);
  }
}

}  // namespace
}  // namespace vantor::testing
#endif  // _WIN32
