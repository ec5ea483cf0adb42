// The whole wizard with the real download page against an HTTPS server in the
// process: what the user sees from pressing Next on the Welcome page to the
// Finish page, the Welcome page again, or the process ending. Natively only.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "https_test_server.h"
#include "pages_fixture.h"
#include "platform/http_client.h"
#include "wizard/download_fixture.h"
#include "wizard/download_frame.h"

namespace vantor::test_support {
namespace {

using ::vantor::testing::ContainerCreating;
using ::vantor::testing::Envelope;
using ::vantor::testing::HttpsTestServer;
using ::vantor::testing::TestAnswer;

class WizardDownloadTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    server_ = std::make_unique<HttpsTestServer>(Path("https"));
    ASSERT_TRUE(server_->Ok()) << server_->Error();
    platform::SetHttpTestCaFile(server_->CaPemPath());
  }
  void TearDown() override {
    window_.reset();
    engine_.reset();
    Drain();
    server_.reset();
    PagesTest::TearDown();
  }

  // The wizard on the Welcome page, with the real download page.
  void StartWizard(const std::string& arguments = {}) {
    engine_ = MakeEngine(arguments);
    engine_->SetupUrl = Url("/cgi/tessel/tessel.php");
    engine_->AppName = "vantor";
    engine_->SetupVersion = "5.4";
    window_ = std::make_unique<TXInstallMainFrm>();
    window_->AttachEngine(*engine_);
    view_ = &TROraririZiewGear::Build(*engine_);
  }

  std::string Url(const std::string& path) const { return server_->BaseUrl() + path; }
  void Serve(const std::string& path, const std::string& body) {
    TestAnswer answer;
    answer.Body = body;
    server_->SetAnswer(path, answer);
  }
  void ServeDocument(const std::string& document) {
    Serve("/cgi/tessel/tessel.php", Envelope(document));
  }
  // A container whose one item makes the folder root/NAME.d; its URL.
  std::string ServeContainer(const std::string& name) {
    Serve("/files/" + name, ContainerCreating({Path(name + ".d")}, Path("scratch-" + name)));
    return Url("/files/" + name);
  }
  // Runs the ui thread until `done` (bounded).
  bool WaitFor(const std::function<bool()>& done) {
    return ::vantor::testing::PumpUntil(done, std::chrono::seconds(30));
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  std::unique_ptr<HttpsTestServer> server_;
};

TEST_F(WizardDownloadTest, TypicalRunsFromNextOnWelcomeToFinish) {
  ServeDocument("<title>Vantor Calendar</title><subtitle>5.10</subtitle><files>" +
                ServeContainer("a") + ";" + ServeContainer("b") + "</files>");
  StartWizard();
  window_->NextClick();
  ASSERT_EQ(Page(), spDownload);
  const TXControlModel& bar = FrameOf<TXCustomFrame>(spDownload).Control("MainProgressBar");
  EXPECT_TRUE(bar.Visible);
  ASSERT_TRUE(WaitForPage(spFinish));
  EXPECT_TRUE(std::filesystem::exists(Path("a.d")));
  EXPECT_TRUE(std::filesystem::exists(Path("b.d")));
  EXPECT_EQ("Vantor Calendar", engine_->Title);
  EXPECT_EQ("5.10", FrameOf<TXCustomFrame>(spDownload).Control("MainSubTitle").Caption);
  EXPECT_FALSE(bar.Visible);
  EXPECT_TRUE(dialogs_.empty());
  EXPECT_TRUE(terminated_.empty());
}

TEST_F(WizardDownloadTest, AdvancedLoadsAndMovesOnToTheFolderPage) {
  Serve("/files/folder", [this] {
    TXInstall script;
    script.DefaultFolderName = "<pf>Vantor";
    auto item = std::make_unique<TXUIFolderItem>();
    item->FolderName = Path("adv.d");
    script.Items.Add(std::move(item));
    EXPECT_TRUE(SaveInstallFile(Path("scratch-adv"), script));
    return Read(Path("scratch-adv"));
  }());
  ServeDocument("<files>" + Url("/files/folder") + "</files>");
  StartWizard();
  window_->ModeBoxSelect(1);
  window_->NextClick();
  ASSERT_TRUE(WaitForPage(spFolder));
  EXPECT_EQ(1, engine_->Install->Items.Count());
  EXPECT_FALSE(std::filesystem::exists(Path("adv.d")));
  EXPECT_TRUE(engine_->CancelAllowed);
}

TEST_F(WizardDownloadTest, AServerMessageLeadsBackToWelcomeAndNextDownloadsAgain) {
  ServeDocument("<msg>Back soon</msg>");
  StartWizard();
  window_->NextClick();
  ASSERT_TRUE(WaitFor([this] { return !dialogs_.empty(); }));
  ASSERT_TRUE(WaitForPage(spWelcome));
  ASSERT_EQ(1u, dialogs_.size());
  EXPECT_EQ("Back soon", dialogs_[0].text);
  EXPECT_EQ(kIconWarning, dialogs_[0].icon);

  ServeDocument("<files>" + ServeContainer("second") + "</files>");
  window_->NextClick();
  ASSERT_TRUE(WaitForPage(spFinish));
  EXPECT_TRUE(std::filesystem::exists(Path("second.d")));
  EXPECT_EQ(1u, dialogs_.size());
}

TEST_F(WizardDownloadTest, FailuresEitherGoBackToWelcomeOrEndTheProcess) {
  struct Case {
    const char* name;
    std::string files;
    std::string text;
    uint32_t icon;
    bool ends;
  };
  Serve("/files/junk", "no container");
  const Case cases[] = {
      {"missing container", Url("/files/missing"), CurrentLg().GetText(kTextNetworkError),
       kIconWarning, false},
      {"container that does not load", Url("/files/junk"), "Installation failed", kIconError, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs_.clear();
    terminated_.clear();
    ServeDocument("<files>" + c.files + "</files>");
    StartWizard();
    window_->NextClick();
    ASSERT_TRUE(WaitFor([this] { return !dialogs_.empty(); }));
    Drain();
    ASSERT_EQ(1u, dialogs_.size());
    EXPECT_EQ(c.text, dialogs_[0].text);
    EXPECT_EQ(c.icon, dialogs_[0].icon);
    if (c.ends) {
      EXPECT_EQ(terminated_, std::vector<int>{1});
      EXPECT_EQ(Page(), spDownload);
    } else {
      EXPECT_TRUE(terminated_.empty());
      EXPECT_EQ(Page(), spWelcome);
    }
    window_.reset();
    engine_.reset();
  }
}

TEST_F(WizardDownloadTest, ANewerInstallerTakesThePlaceOfTheRunningOne) {
  const std::string program = Path("inst/Tessel.exe");
  { std::ofstream(program, std::ios::binary) << "old installer"; }
  Serve("/files/Tessel.exe", "new installer");
  ServeDocument("<setup_link>" + Url("/files/Tessel.exe") + "</setup_link>");
  InstallLgID = 7;
  StartWizard();
  window_->ModeBoxSelect(1);
  window_->NextClick();
  ASSERT_TRUE(WaitFor([this] { return !terminated_.empty(); }));
  const std::string backup = Path("inst/Tessel__bkp.exe");
  EXPECT_EQ("new installer", Read(program));
  EXPECT_EQ("old installer", Read(backup));
  ASSERT_EQ(1u, started_.size());
  EXPECT_EQ(program, started_[0].file);
  EXPECT_EQ("-mode:a -lg:7 -d:\"" + backup + "\"", started_[0].parameters);
  EXPECT_EQ(terminated_, std::vector<int>{kExitRestarted});
  EXPECT_TRUE(dialogs_.empty());
}

}  // namespace
}  // namespace vantor::test_support
#endif  // _WIN32
