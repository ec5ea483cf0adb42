// The HTTPS test server as a program, for the transfer tests under Wine (a
// Windows test program cannot start a Linux server itself). It makes its CA in
// DIR, writes DIR/ca.reg for the Wine prefix, prints "URL=..." and "CA=..." and
// serves the test routes until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "https_test_server.h"

namespace {

vantor::testing::HttpsTestServer* running = nullptr;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) == "--help") {
    std::fprintf(stderr, "usage: vantor-test-https-server DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  // Signals are taken by a thread that waits for them, so stopping the server
  // happens outside a signal handler.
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
  running = &server;
  std::thread stopper([&signals] {
    int signal = 0;
    sigwait(&signals, &signal);
    running->Stop();
  });
  std::printf("URL=%s\nCA=%s\n", server.BaseUrl().c_str(), server.CaPemPath().c_str());
  std::fflush(stdout);
  server.Wait();
  stopper.join();
  return 0;
}
