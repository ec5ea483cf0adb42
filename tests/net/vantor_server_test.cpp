// The client against the reference server, natively: vantor-pack builds a
// release, vantor-server serves it over TLS with its own CA, and the installer's
// exchanges run as the download page runs them.
//
// Under Wine the server runs outside (scripts/test starts it on the same kind
// of release and trusts its CA in the prefix) and its address arrives in
// VANTOR_TEST_SETUP_SERVER; without it the tests fail.
#if defined(_WIN32) || defined(VANTOR_SERVER_EXE)

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "lang/app_wizard.h"
#include "lang/language_files.h"
#include "net/language_request.h"
#include "net/nx_http.h"
#include "net/server_address.h"
#include "net/setup_document.h"
#include "platform/http_client.h"

#ifndef _WIN32
extern char** environ;
#endif

namespace vantor {
namespace {

#ifdef _WIN32
struct ReferenceServer {
  std::string base;
  std::string error =
      "VANTOR_TEST_SETUP_SERVER is not set: scripts/test starts vantor-server on a test release "
      "and trusts its CA in the Wine prefix before running test_net.exe";
  ReferenceServer() {
    const char* url = std::getenv("VANTOR_TEST_SETUP_SERVER");
    if (url != nullptr) base = url;
  }
};
#else

// One release and one server for the whole program, stopped at exit.
struct ReferenceServer {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vantor-e2e-" + std::to_string(::getpid()));
  pid_t pid = -1;
  std::string base;
  std::string ca;
  std::string error;

  ReferenceServer() {
    std::filesystem::create_directories(dir);
    const std::string d = "'" + dir.string() + "'";
    const std::string make = "cd " + d +
                             " && bash -c '. \"" VANTOR_SERVER_TEST_LIB
                             "\"; make_release_sources src \"" VANTOR_LANGUAGE_SOURCE
                             "\"' && \"" VANTOR_PACK_EXE
                             "\" release src/release.txt -o rel >pack.log 2>&1";
    if (std::system(make.c_str()) != 0) {
      error = "making the release failed";
      return;
    }
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string log = (dir / "server.log").string();  // one line per request
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string rel = (dir / "rel").string();
    const std::string ca_dir = (dir / "ca").string();
    const char* argv[] = {VANTOR_SERVER_EXE, "--self-signed", ca_dir.c_str(), "--port", "0",
                          rel.c_str(),       nullptr};
    if (posix_spawn(&pid, VANTOR_SERVER_EXE, &actions, nullptr, const_cast<char**>(argv),
                    environ) != 0) {
      pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // Its start-up report: "ca FILE", then "listening https://127.0.0.1:PORT/".
    // Bounded: at most 60 s in all, ending at the server's exit.
    std::string text;
    pollfd fd{out[0], POLLIN, 0};
    while (pid > 0 && base.empty() && ::poll(&fd, 1, 60000) > 0) {
      char buffer[512];
      const ssize_t n = ::read(out[0], buffer, sizeof(buffer));
      if (n <= 0) break;
      text.append(buffer, static_cast<size_t>(n));
      const size_t ca_pos = text.find("ca ");
      const size_t listen = text.find("listening https://127.0.0.1:");
      if (ca_pos != std::string::npos && listen != std::string::npos &&
          text.find('\n', listen) != std::string::npos) {
        ca = text.substr(ca_pos + 3, text.find('\n', ca_pos) - ca_pos - 3);
        std::string url = text.substr(listen + 10, text.find('\n', listen) - listen - 10);
        while (!url.empty() && url.back() == '/') url.pop_back();
        base = url;
      }
    }
    ::close(out[0]);
    if (base.empty()) error = "vantor-server did not start: " + text;
  }
  ~ReferenceServer() {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

#endif

ReferenceServer& Reference() {
  static ReferenceServer server;
  return server;
}

class VantorServer : public ::testing::Test {
 protected:
  void SetUp() override {
    ReferenceServer& s = Reference();
    ASSERT_FALSE(s.base.empty()) << s.error;
#ifndef _WIN32
    platform::SetHttpTestCaFile(s.ca);
#endif
    base_ = s.base;
  }
  std::string base_;
};

TEST_F(VantorServer, SetupRequestLeadsToVerifiedContainers) {
  const auto result =
      TNxHTTP::PostFormFuture(SetupUrlFor(base_), {"app=vantor", "ver=5.10"})->Result();
  ASSERT_TRUE(result.IsResolved());
  const std::string document = std::any_cast<std::string>(result.Value());
  const TXSetupDocument d = ParseSetupDocument(document, 1050);
  EXPECT_EQ(d.Title, "Vantor Kalendar");
  EXPECT_EQ(ParseSetupDocument(document, 9).Title, "Vantor Calendar");
  const TXSetupDecision decision = DecideSetup(d);
  ASSERT_EQ(decision.Outcome, TXSetupOutcome::FetchFiles);
  ASSERT_TRUE(decision.NeedsSearch);
  EXPECT_TRUE(VersionsEqual(d.Version, VersionNumber{5, 10, 0, 0}));
  EXPECT_NE(d.BaseSearch.find("#sha256="), std::string::npos);
  EXPECT_TRUE(TNxHTTP::FetchStream(d.BaseSearch));
  const auto files = SetupFileList(d, true, /*typical=*/true, /*current=*/false);
  ASSERT_EQ(files.size(), 3u);
  for (const auto& url : files) {
    EXPECT_NE(url.find("#sha256="), std::string::npos) << url;
    auto stream = TNxHTTP::FetchStream(url);
    ASSERT_TRUE(stream) << url;
    EXPECT_GT(stream->Size(), 0) << url;
  }
}

TEST_F(VantorServer, OlderInstallerIsSentTheNewerOne) {
  const std::string document = TNxHTTP::PostForm(SetupUrlFor(base_), {"app=vantor", "ver=5.4"});
  const TXSetupDocument d = ParseSetupDocument(document, 9);
  ASSERT_EQ(DecideSetup(d).Outcome, TXSetupOutcome::NewerInstaller);
  auto installer = TNxHTTP::FetchStream(d.SetupLink);
  ASSERT_TRUE(installer) << d.SetupLink;
  EXPECT_EQ(installer->Size(), 300000);
}

TEST_F(VantorServer, LanguagesEndpointOffersTheReleasesLanguage) {
  TMemoryStream english(testing::MakeLanguageFile({9, "English", {}}));
  TXAppWizard registry;
  registry.AddLanguageStream(english);
  EXPECT_EQ(AddLanguagesFromServer(registry, LanguagesUrlFor(base_), "ivantor510"), 1);
  EXPECT_TRUE(registry.FindLanguage(7));
}

TEST_F(VantorServer, TestSwitchesReachTheClientAsFailures) {
  const auto refused =
      TNxHTTP::PostFormFuture(base_ + "/test/status3/cgi/tessel/tessel.php", {"app=vantor"});
  EXPECT_TRUE(refused->Result().IsRejected());
  const auto broken =
      TNxHTTP::PostFormFuture(base_ + "/test/broken/cgi/tessel/tessel.php", {"app=vantor"});
  EXPECT_TRUE(broken->Result().IsRejected());
  const std::string document = TNxHTTP::PostForm(SetupUrlFor(base_), {"app=vantor", "ver=5.10"});
  const std::string first = SplitFileList(ParseSetupDocument(document, 9).BaseFiles).front();
  const std::string path = first.substr(base_.size());  // "/files/base.bin#sha256=..."
  EXPECT_TRUE(TNxHTTP::FetchStream(base_ + "/test/chunked" + path));
  EXPECT_FALSE(TNxHTTP::FetchStream(base_ + "/test/404" + path));
  EXPECT_FALSE(TNxHTTP::FetchStream(base_ + "/test/cut" + path));
}

}  // namespace
}  // namespace vantor

#endif
