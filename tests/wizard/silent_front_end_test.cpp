// The silent installer in the process: the whole program (start-up, engine,
// download steps, shutdown) against an HTTPS server of the test, one case per
// exit code. Natively only.
#ifndef _WIN32
#include "wizard/silent_front_end.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/temp_machine_root.h"
#include "https_test_server.h"
#include "platform/http_client.h"
#include "wizard/download_fixture.h"

namespace vantor::testing {
namespace {

class SilentFrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<HttpsTestServer>(root_ / "https");
    ASSERT_TRUE(server_->Ok()) << server_->Error();
    platform::SetHttpTestCaFile(server_->CaPemPath());
    std::filesystem::create_directories(root_ / "inst");
    { std::ofstream(root_ / "inst/VantorSetup.exe", std::ios::binary) << "old"; }
  }
  void TearDown() override {
    platform::ProcessPendingMessages();
    server_.reset();
    MessageDialog = nullptr;
    InputBox = nullptr;
  }

  void Serve(const std::string& path, const std::string& body) {
    TestAnswer answer;
    answer.Body = body;
    server_->SetAnswer(path, answer);
  }

  // The program with -silent and -log against the test server; its exit code.
  int RunSilent(bool shell_starts = true) {
    std::ostringstream console;
    TXSilentFrontEnd front_end(&console);
    front_end.Prepare = [this, shell_starts](TXInstallWizardEngine& engine) {
      engine.ProgramPath = root_ / "inst/VantorSetup.exe";
      engine.TempFolder = root_ / "inst";
      engine.Pause = [](std::chrono::milliseconds) {};
      engine.ShellExecute = [this, shell_starts](const std::string& file,
                                                 const std::string& parameters,
                                                 const std::string&) {
        started_ = file + " " + parameters;
        return shell_starts;
      };
    };
    started_.clear();
    const int code = RunSetupProgram("VantorSetup.exe -silent \"-server:" + server_->BaseUrl() +
                                         "\" \"-log:" + (root_ / "attempt.log") + "\"",
                                     front_end);
    console_ = console.str();
    std::ifstream in(root_ / "attempt.log", std::ios::binary);
    std::stringstream log;
    log << in.rdbuf();
    log_ = log.str();
    return code;
  }

  test_support::TempMachineRoot root_;
  std::unique_ptr<HttpsTestServer> server_;
  std::string console_, log_, started_;
};

TEST_F(SilentFrontEndTest, EachWayAnAttemptEndsHasItsExitCode) {
  const std::string container = ContainerCreating({root_ / "silent.d"}, root_ / "scratch");
  Serve("/files/good", container);
  Serve("/files/junk", "junk");
  Serve("/files/new.exe", "new");
  const std::string url = server_->BaseUrl();
  struct Case {
    const char* name;
    std::string answer;  // the setup request's whole answer
    bool shell_starts;
    int code;
    const char* console;  // a line the console shows
  };
  const Case cases[] = {
      {"installed", Envelope("<files>" + url + "/files/good</files>"), true, kSilentInstalled,
       "installed into"},
      {"server message", Envelope("<msg>Closed today</msg>"), true, kSilentServerMessage,
       "Closed today"},
      {"refused", "<cgi_status><code>3</code></cgi_status>", true, kSilentNetworkFailure,
       "could not be reached"},
      {"missing container", Envelope("<files>" + url + "/files/gone</files>"), true,
       kSilentNetworkFailure, "could not be reached"},
      {"container that does not load", Envelope("<files>" + url + "/files/junk</files>"), true,
       kSilentFailed, "Installation failed"},
      {"newer installer", Envelope("<setup_link>" + url + "/files/new.exe</setup_link>"), true,
       kSilentRestarted, "handed over"},
      {"newer installer that does not start",
       Envelope("<setup_link>" + url + "/files/new.exe</setup_link>"), false, kSilentFailed,
       "could not be started"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(root_ / "silent.d");
    Serve("/cgi/tessel/tessel.php", c.answer);
    EXPECT_EQ(c.code, RunSilent(c.shell_starts));
    EXPECT_NE(std::string::npos, console_.find(c.console)) << console_;
    EXPECT_NE(std::string::npos, log_.find("exit code " + std::to_string(c.code))) << log_;
    EXPECT_EQ(c.code == kSilentInstalled, std::filesystem::exists(root_ / "silent.d"));
  }
}

TEST_F(SilentFrontEndTest, ANewerInstallerStartsSilentOnTheSameServer) {
  Serve("/files/new.exe", "new");
  Serve("/cgi/tessel/tessel.php",
        Envelope("<setup_link>" + server_->BaseUrl() + "/files/new.exe</setup_link>"));
  ASSERT_EQ(kSilentRestarted, RunSilent());
  const std::string program = root_ / "inst/VantorSetup.exe";
  EXPECT_EQ(program + " -mode:t -lg:9 -d:\"" + (root_ / "inst/VantorSetup__bkp.exe") +
                "\" -silent \"-server:" + server_->BaseUrl() + "\"",
            started_);
}

TEST_F(SilentFrontEndTest, TheLogNamesEveryItemWithItsResultAndTheRecordsWritten) {
  TXInstall script;
  TXUIAppItem& app = script.AppItems.Add();
  app.Title = "Vantor Calendar";
  app.AppIdx = 1;
  app.optSaveLog = true;
  app.UILog = root_ / "record.dat";
  auto made = std::make_unique<TXUIFolderItem>();
  made->FolderName = root_ / "logged.d";
  script.Items.Add(std::move(made));
  // A folder below a file cannot be made: the item fails and the run goes on.
  { std::ofstream(root_ / "plain-file") << "x"; }
  auto refused = std::make_unique<TXUIFolderItem>();
  refused->FolderName = root_ / "plain-file/below";
  script.Items.Add(std::move(refused));
  ASSERT_TRUE(SaveInstallFile(root_ / "scratch-log", script));
  std::ifstream in(root_ / "scratch-log", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  Serve("/files/logged", bytes.str());
  Serve("/cgi/tessel/tessel.php",
        Envelope("<files>" + server_->BaseUrl() + "/files/logged</files>"));

  EXPECT_EQ(kSilentInstalled, RunSilent());
  for (const std::string& line :
       {"setup request: POST " + server_->BaseUrl() + "/cgi/tessel/tessel.php app=vantor ver=",
        std::string("container 1/1: GET ") + server_->BaseUrl() + "/files/logged",
        std::string("container 1: load ok"), "item TXUIFolderItem " + (root_ / "logged.d") + ": ok",
        "item TXUIFolderItem " + (root_ / "plain-file/below") + ": failed (error ",
        "uninstall record " + (root_ / "record.dat") + ": written",
        std::string("installation: installed"), std::string("exit code 0")}) {
    EXPECT_NE(std::string::npos, log_.find(line)) << line << "\n" << log_;
  }
  EXPECT_TRUE(std::filesystem::exists(root_ / "record.dat"));
}

}  // namespace
}  // namespace vantor::testing
#endif  // _WIN32
