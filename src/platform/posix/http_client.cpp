#include "platform/http_client.h"

#include <curl/curl.h>
#include <openssl/crypto.h>

#include <memory>
#include <mutex>

namespace vantor::platform {
namespace {

std::mutex ca_mutex;
std::string test_ca_file;

std::string TestCaFile() {
  std::lock_guard lock(ca_mutex);
  return test_ca_file;
}

// curl_global_init is not thread-safe on every libcurl build; run it once.
bool GlobalInit() {
  static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ok;
}

struct EasyFree {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct Transfer {
  CURL* curl = nullptr;
  HttpReceiver* receiver = nullptr;
  bool responded = false;
  bool aborted = false;

  // Called before the first body byte, and also for an answer without a body.
  bool Respond() {
    if (responded) return true;
    responded = true;
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t length = -1;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) {
      length = -1;
    }
    if (!receiver->OnResponse(static_cast<int>(status), static_cast<int64_t>(length))) {
      aborted = true;
      return false;
    }
    return true;
  }
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (!transfer->Respond()) return CURL_WRITEFUNC_ERROR;
  if (!transfer->receiver->OnData(data, bytes)) {
    transfer->aborted = true;
    return CURL_WRITEFUNC_ERROR;
  }
  return bytes;
}

bool IsHttps(const std::string& url) {
  if (url.size() < 8) return false;
  static constexpr char kScheme[] = "https://";
  for (size_t i = 0; i < 8; ++i) {
    const char c = url[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != kScheme[i]) return false;
  }
  return true;
}

}  // namespace

void SetHttpTestCaFile(const std::string& pem_path) {
  std::lock_guard lock(ca_mutex);
  test_ca_file = pem_path;
}

namespace {

bool Perform(const HttpRequest& request, HttpReceiver& receiver, HttpError& error) {
  error = HttpError();
  if (!IsHttps(request.Url)) {
    error.Code = CURLE_UNSUPPORTED_PROTOCOL;
    error.Text = "only https URLs are allowed";
    return false;
  }
  if (!GlobalInit()) {
    error.Code = CURLE_FAILED_INIT;
    error.Text = "libcurl could not start";
    return false;
  }
  std::unique_ptr<CURL, EasyFree> curl(curl_easy_init());
  if (!curl) {
    error.Code = CURLE_FAILED_INIT;
    error.Text = "libcurl could not start";
    return false;
  }
  CURL* c = curl.get();
  char message[CURL_ERROR_SIZE] = {};
  Transfer transfer;
  transfer.curl = c;
  transfer.receiver = &receiver;

  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
  curl_easy_setopt(c, CURLOPT_URL, request.Url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  // WinHTTP's limit, so both backends agree on what a redirect loop is.
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // WinHTTP gives up connecting after 60 s and waiting for data after 30 s;
  // libcurl would wait for ever on a server that stops sending.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 60L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 30L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  const std::string ca = TestCaFile();
  if (!ca.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.c_str());

  std::unique_ptr<curl_slist, ListFree> headers;
  if (request.Post) {
    headers.reset(curl_slist_append(nullptr, ("Content-Type: " + request.ContentType).c_str()));
    // No "Expect: 100-continue" round trip: WinHTTP does not send one either.
    headers.reset(curl_slist_append(headers.release(), "Expect:"));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.Body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
  } else {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  }

  const CURLcode result = curl_easy_perform(c);
  if (result == CURLE_OK && !transfer.Respond()) {
    error.Aborted = true;
    error.Code = CURLE_WRITE_ERROR;
    error.Text = "stopped by the receiver";
    return false;
  }
  if (result != CURLE_OK) {
    error.Code = result;
    error.Aborted = transfer.aborted;
    error.Text = message[0] != '\0' ? message : curl_easy_strerror(result);
    return false;
  }
  return true;
}

}  // namespace

bool HttpPerform(const HttpRequest& request, HttpReceiver& receiver, HttpError& error) {
  const bool ok = Perform(request, receiver, error);
  // Transfers run on short-lived task threads, and a program may end as soon
  // as the last result is delivered, before such a thread has finished
  // exiting: the thread's OpenSSL state (its random generators) goes with
  // the transfer, not with the thread. OpenSSL makes it again when needed.
  OPENSSL_thread_stop();
  return ok;
}

}  // namespace vantor::platform
