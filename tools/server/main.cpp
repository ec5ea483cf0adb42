// vantor-server: the reference setup server. Serves one release folder (made by
// `vantor-pack release`) over TLS on 127.0.0.1: the setup and languages form
// endpoints, and the release's containers, language files and installer.
//
// stdout carries only the start-up report ("ca FILE" with --self-signed, then
// "listening https://127.0.0.1:PORT/"), so scripts can read the port from it;
// the one line per request goes to stderr.
#include <pthread.h>
#include <signal.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <thread>

#include "self_signed.h"
#include "served_release.h"
#include "setup_server.h"
#include "test_switches.h"

namespace {

using vantor::server::ServerOptions;

constexpr int kBadArguments = 2;
constexpr int kCannotStart = 1;

// Blocks SIGINT and SIGTERM in every thread (the server's workers inherit the
// mask) and waits for them on one thread, which asks the server to stop; a
// signal handler could not call into the server safely.
class StopOnSignal {
 public:
  explicit StopOnSignal(vantor::server::SetupServer& server) {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
    waiter_ = std::thread([this, &server] {
      int signal = 0;
      sigwait(&signals_, &signal);
      server.Stop();
    });
  }
  ~StopOnSignal() {
    // When the server ended on its own, wake the waiter with the signal it waits for.
    pthread_kill(waiter_.native_handle(), SIGTERM);
    waiter_.join();
  }
  StopOnSignal(const StopOnSignal&) = delete;
  StopOnSignal& operator=(const StopOnSignal&) = delete;

 private:
  sigset_t signals_;
  std::thread waiter_;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "vantor-server: the Vantor Setup reference setup server. Serves a release folder over "
      "HTTPS on 127.0.0.1: POST /cgi/tessel/tessel.php (setup document by app and ver), POST "
      "/cgi/languages/languages.php (language list by lgver), GET of the files the release "
      "manifest names. Test switches (" +
      vantor::server::KnownSwitchNames() +
      ") apply per run (--switch), to file GETs (--files-switch), or per request under "
      "/test/LIST/PATH. Exit codes: 0 stopped by SIGINT/SIGTERM, 1 cannot start, 2 bad "
      "arguments."};
  std::string release_folder;
  std::string self_signed;
  std::string run_switches;
  std::string file_switches;
  int format = 1;
  ServerOptions options;
  app.add_option("RELEASE", release_folder, "release folder (with release.manifest)")->required();
  app.add_option("--cert", options.certificate, "server certificate (PEM)");
  app.add_option("--key", options.key, "its private key (PEM)");
  app.add_option("--self-signed", self_signed,
                 "make (or reuse) a local CA and a certificate for 127.0.0.1 and localhost in "
                 "DIR; prints the CA file to trust")
      ->excludes("--cert")
      ->excludes("--key");
  app.add_option("--port", options.port, "port on 127.0.0.1; 0 picks a free one (printed)")
      ->check(CLI::Range(0, 65535));
  app.add_option("--format", format, "payload format of the answers: 0 as it is, 1 digit pairs")
      ->check(CLI::Range(0, 1));
  app.add_option("--switch", run_switches, "test switches for every request, comma-separated");
  app.add_option("--files-switch", file_switches,
                 "test switches for the GETs of release files only");
  app.add_option("--public-url", options.public_url,
                 "base of the file URLs in setup documents (default: https:// and the "
                 "request's Host)");
  app.add_option("--slow-ms", options.slow_pause_ms, "pause before each piece under \"slow\"")
      ->check(CLI::Range(0, 10000));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : kBadArguments;
  }
  options.format = static_cast<uint8_t>(format);
  while (options.public_url.ends_with('/')) options.public_url.pop_back();
  // The installer takes only https:// URLs, and the base goes into documents
  // as it is, so it must not be able to close or open a tag.
  if (!options.public_url.empty() &&
      (!options.public_url.starts_with("https://") ||
       options.public_url.find_first_of("<>\"' ;#?") != std::string::npos)) {
    std::cerr << "vantor-server: --public-url must be an https:// URL without spaces, quotes, "
                 "<, >, ;, # or ?\n";
    return kBadArguments;
  }
  std::string error;
  if (!vantor::server::ParseSwitchList(run_switches, options.run_switches, error) ||
      !vantor::server::ParseSwitchList(file_switches, options.file_switches, error)) {
    std::cerr << "vantor-server: " << error << "\n";
    return kBadArguments;
  }
  if (self_signed.empty() && (options.certificate.empty() || options.key.empty())) {
    std::cerr << "vantor-server: give --cert and --key, or --self-signed DIR\n";
    return kBadArguments;
  }

  vantor::server::ServedRelease release;
  if (!vantor::server::LoadServedRelease(release_folder, release, error)) {
    std::cerr << "vantor-server: " << error << "\n";
    return kCannotStart;
  }
  if (!self_signed.empty()) {
    vantor::server::SelfSignedFiles files;
    if (!vantor::server::MakeSelfSigned(self_signed, files, error)) {
      std::cerr << "vantor-server: " << error << "\n";
      return kCannotStart;
    }
    options.certificate = files.Certificate;
    options.key = files.Key;
    std::cout << "ca " << files.CaCertificate << std::endl;
  }

  // A client that hangs up in the middle of a body must not end the server.
  signal(SIGPIPE, SIG_IGN);
  vantor::server::SetupServer server(release, options);
  if (!server.Bind(error)) {
    std::cerr << "vantor-server: " << error << "\n";
    return kCannotStart;
  }
  bool served = false;
  {
    StopOnSignal stop(server);
    std::cout << "listening https://127.0.0.1:" << server.Port() << "/" << std::endl;
    served = server.Run();
  }
  std::cerr << "vantor-server: stopped\n";
  return served ? 0 : kCannotStart;
}
