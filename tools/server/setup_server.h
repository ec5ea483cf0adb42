// vantor-server's HTTPS side: the two form endpoints and the static files of a
// release, with the test switches applied per run, per file or per request.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "served_release.h"

namespace httplib {
class SSLServer;
}

namespace vantor::server {

inline constexpr const char* kSetupPath = "/cgi/tessel/tessel.php";
inline constexpr const char* kLanguagesPath = "/cgi/languages/languages.php";

// A form request is a few short fields; anything larger is refused with 413
// before it is read into memory.
inline constexpr size_t kMaxRequestBody = 64 * 1024;

struct ServerOptions {
  std::string certificate;
  std::string key;
  int port = 0;                // 0: any free port
  uint32_t run_switches = 0;   // every request
  uint32_t file_switches = 0;  // GETs of release files only
  uint8_t format = 1;          // payload format of status-1 answers
  std::string public_url;      // base of file URLs; empty: https:// + the request's Host
  int slow_pause_ms = 100;     // pause before each piece under "slow"
};

class SetupServer {
 public:
  SetupServer(const ServedRelease& release, const ServerOptions& options);
  ~SetupServer();
  SetupServer(const SetupServer&) = delete;
  SetupServer& operator=(const SetupServer&) = delete;

  // Loads the certificate and binds 127.0.0.1. False with the reason in `error`.
  bool Bind(std::string& error);
  int Port() const { return port_; }
  // Serves until Stop; false when the listener failed.
  bool Run();
  // Safe from another thread; Run returns once the running requests end.
  void Stop();

 private:
  const ServedRelease& release_;
  const ServerOptions options_;
  std::unique_ptr<httplib::SSLServer> http_;
  int port_ = 0;
};

}  // namespace vantor::server
