// A small HTTPS server on 127.0.0.1 for the transfer tests: a fresh test CA and
// a server certificate for localhost and 127.0.0.1 made with the openssl
// command, and a fixed table of answers (TestRoutes) that both backends'
// tests request. Native tests may add answers of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/test_routes.h"

namespace vantor::testing {

struct TestAnswer {
  int Status = 200;
  std::string Body;
  std::string ContentType = "application/octet-stream";
  bool Chunked = false;
  // Close the connection after this many body bytes (-1: send everything).
  int64_t CutAfter = -1;
  // Announce this Content-Length (-1: the body's), sending only Body.
  int64_t AnnouncedLength = -1;
  std::string Location;  // a redirect target
  // A large body served without a copy per request (Body is then unused).
  std::shared_ptr<const std::string> SharedBody;
};

// What the server saw of the last POST.
struct SeenRequest {
  std::string Path;
  std::string Body;
  std::string ContentType;
};

class HttpsTestServer {
 public:
  // Makes the certificates in `dir` (created) and starts listening on a free
  // port of 127.0.0.1. Ok() is false when anything failed; Error() says what.
  explicit HttpsTestServer(const std::string& dir);
  ~HttpsTestServer();
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  bool Ok() const;
  const std::string& Error() const;
  int Port() const;
  // "https://localhost:PORT" (Wine's WinHTTP matches DNS names only).
  std::string BaseUrl() const;
  const std::string& CaPemPath() const;
  const std::string& CaDerPath() const;

  // GET or POST of `path` answers with `answer` (replacing an earlier one).
  void SetAnswer(const std::string& path, TestAnswer answer);
  // POST of `path` answers with what the function makes of the request body.
  void SetPostHandler(const std::string& path,
                      std::function<TestAnswer(const SeenRequest&)> handler);
  SeenRequest LastPost() const;

  // Stops listening and waits for the server's thread. Idempotent.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The answers every transfer test relies on, on both backends:
//   GET  /files/small.bin        kTestFileSize bytes with Content-Length
//   GET  /files/chunked.bin      the same bytes, chunked
//   GET  /files/missing.bin      404 with an HTML page
//   GET  /files/error.bin        500 with a body
//   GET  /files/cut.bin          Content-Length kTestFileSize, cut after kCutAfter
//   GET  /files/cut-chunked.bin  chunked, cut after kCutAfter
//   GET  /files/huge.bin         announces 2 GiB + 1, sends a little
//   GET  /files/empty.bin        200 with no body
//   GET  /files/redirect.bin     302 to /files/small.bin
//   GET  /files/redirect-http.bin 302 to http://localhost:PORT/files/small.bin
//   POST /echo                   envelope, status 1 format 0, payload = the
//                                request's Content-Type "|" body
//   POST /envelope/NAME          the envelope named in TestEnvelopes()
//   POST /envelope-404           404 with an HTML page
void AddTestRoutes(HttpsTestServer& server);

// The registry file that makes Wine trust the CA (the value wine-notes
// describe, under HKLM's Root store), written next to the CA.
bool WriteWineCaRegistryFile(const std::string& der_path, const std::string& reg_path);

}  // namespace vantor::testing
