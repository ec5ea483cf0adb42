// --self-signed DIR: a local certificate authority and a server certificate
// signed by it, made with the openssl command, so installers and curl can verify
// the server with the CA file alone (verification stays on everywhere).
#pragma once

#include <string>

namespace vantor::server {

struct SelfSignedFiles {
  std::string CaCertificate;  // DIR/ca.pem: what clients trust
  std::string Certificate;    // DIR/server.pem
  std::string Key;            // DIR/server.key
};

// Makes DIR and the files unless all three already exist (so a CA that a test
// prefix trusts stays valid across runs). The server certificate names
// localhost and 127.0.0.1, the latter both as an IP address and as a DNS name,
// because Wine's WinHTTP matches only DNS names. Keys are readable by the owner
// only. False with the reason in `error`.
bool MakeSelfSigned(const std::string& dir, SelfSignedFiles& files, std::string& error);

}  // namespace vantor::server
