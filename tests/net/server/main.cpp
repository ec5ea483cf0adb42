// The HTTPS test server as a program, for the transfer tests under Wine (a
// Windows test program cannot start a Linux server itself). It makes its CA in
// DIR, writes DIR/ca.reg for the Wine prefix, prints "URL=..." and "CA=..." and
// serves the test routes until SIGINT or SIGTERM. "--big MIB" adds
// /files/big.bin of that many MiB, for timing a download by hand under Wine.
// "--wine-reg CA.der OUT.reg" writes the registry file for another CA and exits.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "https_test_server.h"

int main(int argc, char** argv) {
  // "--wine-reg CA.der OUT.reg": only write the registry file for another CA
  // (vantor-server's), so Wine trusts that one too.
  if (argc == 4 && std::string(argv[1]) == "--wine-reg") {
    return vantor::testing::WriteWineCaRegistryFile(argv[2], argv[3]) ? 0 : 1;
  }
  const bool big = argc == 4 && std::string(argv[2]) == "--big";
  if ((argc != 2 && !big) || std::string(argv[1]) == "--help") {
    std::fprintf(stderr,
                 "usage: vantor-test-https-server DIR [--big MIB] | --wine-reg CA.der OUT.reg\n");
    return 2;
  }
  const std::string dir = argv[1];
  const long big_mib = big ? std::strtol(argv[3], nullptr, 10) : 0;
  if (big && (big_mib <= 0 || big_mib > 4096)) {
    std::fprintf(stderr, "vantor-test-https-server: --big takes 1..4096 MiB\n");
    return 2;
  }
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
  if (big_mib > 0) {
    vantor::testing::TestAnswer answer;
    answer.SharedBody = std::make_shared<const std::string>(
        vantor::testing::TestFileBytes(static_cast<size_t>(big_mib) << 20));
    server.SetAnswer("/files/big.bin", answer);
  }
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
