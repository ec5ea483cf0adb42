#include "net/test_server.h"

#include <cstdlib>

#ifndef _WIN32
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "https_test_server.h"
#include "platform/http_client.h"
#endif

namespace vantor::testing {

#ifndef _WIN32
namespace {

struct NativeServer {
  std::filesystem::path dir;
  std::unique_ptr<HttpsTestServer> server;

  NativeServer() {
    dir =
        std::filesystem::temp_directory_path() / ("vantor-net-test-" + std::to_string(::getpid()));
    server = std::make_unique<HttpsTestServer>(dir.string());
    if (!server->Ok()) return;
    AddTestRoutes(*server);
    // Only this process trusts the test CA; the system's store is untouched.
    platform::SetHttpTestCaFile(server->CaPemPath());
  }
  ~NativeServer() {
    server.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

NativeServer& Native() {
  static NativeServer native;
  return native;
}

}  // namespace

HttpsTestServer& NativeTestServer() {
  return *Native().server;
}

std::string TestServerUrl(std::string* why) {
  NativeServer& native = Native();
  if (!native.server->Ok()) {
    if (why) *why = native.server->Error();
    return {};
  }
  // Other tests of this program trust other CAs (vantor-server's); each test
  // of this server trusts its CA again.
  platform::SetHttpTestCaFile(native.server->CaPemPath());
  return native.server->BaseUrl();
}

#else

std::string TestServerUrl(std::string* why) {
  const char* url = std::getenv("VANTOR_TEST_HTTPS_URL");
  if (url == nullptr || *url == '\0') {
    if (why) {
      *why =
          "VANTOR_TEST_HTTPS_URL is not set: scripts/test starts vantor-test-https-server and "
          "trusts its CA in the Wine prefix before running test_net.exe";
    }
    return {};
  }
  return url;
}

#endif

}  // namespace vantor::testing
