// The HTTPS test server as a program, for the transfer tests under Wine (a
// Windows test program cannot start a Linux server itself). It makes its CA in
// DIR, writes DIR/ca.reg for the Wine prefix, prints "URL=..." and "CA=..." and
// serves the test routes until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <string>

#include "https_test_server.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) == "--help") {
    std::fprintf(stderr, "usage: vantor-test-https-server DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  // The signals are blocked in every thread (the server's threads inherit the
  // mask) and taken here by sigwait, so stopping happens outside a handler.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  vantor::testing::HttpsTestServer server(dir);
  if (!server.Ok()) {
    std::fprintf(stderr, "vantor-test-https-server: %s\n", server.Error().c_str());
    return 1;
  }
  vantor::testing::AddTestRoutes(server);
  if (!vantor::testing::WriteWineCaRegistryFile(server.CaDerPath(), dir + "/ca.reg")) {
    std::fprintf(stderr, "vantor-test-https-server: cannot write %s/ca.reg\n", dir.c_str());
    return 1;
  }
  std::printf("URL=%s\nCA=%s\n", server.BaseUrl().c_str(), server.CaPemPath().c_str());
  std::fflush(stdout);
  int signal = 0;
  sigwait(&signals, &signal);
  server.Stop();
  return 0;
}
