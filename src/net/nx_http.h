// One HTTPS request through the platform HTTP client, with receive progress in
// permille, and the class operations the installer uses: FetchStream (a plain
// GET into memory), PostForm and PostFormFuture (a form request whose answer is
// an envelope).
//
// Every request is refused before connecting unless its URL is https. A URL may
// end in "#sha256=<64 hex digits>": the fragment is not sent, and a body with
// another SHA-256 is a transport failure. Bodies are collected in memory up to
// MaxBodySize (1 GiB); a longer one, or an announced longer one, fails at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "async/future.h"
#include "storage/memory_stream.h"
#include "storage/string_list.h"

namespace vantor {

// Receives the progress in permille, on the ui thread (the transfer waits).
using TNxProgressCallback = std::function<void(int32_t)>;

// A transport failure: no connection, TLS, time-out, a cut answer, a refused
// URL, a status other than 2xx on a plain fetch, a body over the cap or a digest mismatch.
class ENxHTTPError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TNxHTTP {
 public:
  explicit TNxHTTP(TNxProgressCallback callback = {});
  TNxHTTP(const TNxHTTP&) = delete;
  TNxHTTP& operator=(const TNxHTTP&) = delete;

  // The receive-data event: content length (0 or less: not announced) and the
  // bytes read so far. Stores the rounded permille when it is not below the
  // stored one (which starts at 10), then calls the callback with the stored
  // value, changed or not. Nothing at all without a length.
  void ReceiveData(int64_t content_length, int64_t read_count);
  int32_t Progress() const { return progress_; }

  // GET of url, the body written to `body` at its position. False on transport
  // failure, also for any status outside 200..299; the reason goes to the error
  // store (code 44, the backend's code as value) and to FailureText. An
  // exception from the progress callback stops the transfer and is raised again.
  bool Get(std::string_view url, TStream& body);
  // Form POST of the "name=value" lines; the answer body, whatever its status,
  // written to `response`. False on transport failure, as Get.
  bool Post(std::string_view url, const TXStringList& fields, TStream& response);
  const std::string& FailureText() const { return failure_; }

  // A new stream holding the body (position at its end), or none on any failure.
  static std::unique_ptr<TMemoryStream> FetchStream(std::string_view url,
                                                    TNxProgressCallback callback = {});
  // The envelope's payload, or empty when the envelope is refused or invalid.
  // Raises ENxHTTPError on transport failure.
  static std::string PostForm(std::string_view url, const TXStringList& fields,
                              TNxProgressCallback callback = {});
  // Runs the request on the calling thread and returns an already settled future:
  // resolved with the payload (std::string), or rejected with "HTTP".
  static Ref<INxFuture> PostFormFuture(std::string_view url, const TXStringList& fields,
                                       TNxProgressCallback callback = {});

  static constexpr int64_t kDefaultMaxBodySize = int64_t{1} << 30;
  static int64_t MaxBodySize();
  // Tests only, process-wide: a smaller cap so that "too long" stays cheap.
  static void SetMaxBodySize(int64_t bytes);

 private:
  bool Perform(std::string_view url, bool post, const TXStringList* fields, TStream& out);
  bool Fail(int64_t code, std::string text);

  TNxProgressCallback callback_;
  int32_t progress_ = 10;
  std::string failure_;
};

// p = read / length * 1000, rounded to the nearest integer with halves to even.
int32_t PermilleOf(int64_t read_count, int64_t content_length);

}  // namespace vantor
