// The platform HTTP client: one HTTPS request, its answer handed over piece by
// piece as it arrives.
//
// win32: WinHTTP; posix: libcurl. Both refuse every scheme but https before
// connecting, keep certificate verification on, follow redirects only to https
// (a bounded number of them) and leave time-outs, proxy and User-Agent at
// values close to WinHTTP's defaults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vantor::platform {

struct HttpRequest {
  std::string Url;  // absolute https URL without a fragment
  bool Post = false;
  std::string Body;         // POST only
  std::string ContentType;  // POST only
};

// Receives the answer. Returning false from either call stops the transfer,
// which then fails with HttpError::Aborted set.
class HttpReceiver {
 public:
  virtual ~HttpReceiver() = default;
  // Once, when the status line and the headers are in. content_length is -1
  // when the server announced none (chunked, or read to the end).
  virtual bool OnResponse(int status, int64_t content_length) = 0;
  // The next piece of the body.
  virtual bool OnData(const char* data, size_t size) = 0;
};

struct HttpError {
  // The backend's own code (a CURLcode, a WinHTTP/Win32 error); 0 when none.
  int64_t Code = 0;
  bool Aborted = false;  // the receiver stopped the transfer
  std::string Text;
};

// Performs the request. False on any transport failure (no connection, TLS or
// certificate failure, time-out, a cut or malformed answer, a refused scheme,
// or the receiver stopping it), with `error` filled. A response with any HTTP
// status is a success here; the caller judges the status.
bool HttpPerform(const HttpRequest& request, HttpReceiver& receiver, HttpError& error);

// Tests only: trust exactly this CA file (PEM) from now on, in this process.
// posix only: the win32 backend always uses the system's store, which tests
// fill inside their own Wine prefix. Empty restores the system's CAs.
void SetHttpTestCaFile(const std::string& pem_path);

}  // namespace vantor::platform
