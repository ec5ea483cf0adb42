#include "net/nx_http.h"

#include <atomic>
#include <exception>

#include "core/error_store.h"
#include "net/form_encoding.h"
#include "net/net_data_filer.h"
#include "net/url_check.h"
#include "platform/http_client.h"
#include "platform/sha256.h"
#include "platform/ui_thread.h"

namespace vantor {
namespace {

std::atomic<int64_t> max_body_size{TNxHTTP::kDefaultMaxBodySize};

// Feeds one answer into the caller's stream, enforcing the cap, the status rule
// and the digest, and drives the receive-data event.
class BodyReceiver final : public platform::HttpReceiver {
 public:
  BodyReceiver(TNxHTTP& http, TStream& out, bool success_only, bool hash)
      : http_(http), out_(out), success_only_(success_only) {
    if (hash) sha_ = std::make_unique<platform::Sha256>();
  }

  bool OnResponse(int status, int64_t content_length) override {
    length_ = content_length;
    // An error page, or a redirect the client would not follow (to another
    // scheme), is never the file asked for.
    if (success_only_ && (status < 200 || status > 299)) {
      failure_ = "HTTP status " + std::to_string(status);
      return false;
    }
    if (content_length > cap_) {
      failure_ = "announced body of " + std::to_string(content_length) + " bytes is over the cap";
      return false;
    }
    Presize(content_length);
    return true;
  }

  bool OnData(const char* data, size_t size) override {
    const auto n = static_cast<int64_t>(size);
    if (n > cap_ - received_) {
      failure_ = "body is over the cap of " + std::to_string(cap_) + " bytes";
      return false;
    }
    if (out_.Write(data, n) != n) {
      failure_ = "the body could not be stored";
      return false;
    }
    if (sha_ && !sha_->Update(data, size)) {
      failure_ = "SHA-256 failed";
      return false;
    }
    received_ += n;
    // The callback runs on the ui thread; whatever it raises must not cross the
    // C client below, so it stops the transfer and is raised again afterwards.
    try {
      http_.ReceiveData(length_ > 0 ? length_ : 0, received_);
    } catch (...) {
      raised_ = std::current_exception();
      failure_ = "progress callback raised";
      return false;
    }
    return true;
  }

  // Checks that only make sense once the whole body is in.
  bool Finish(const std::optional<std::array<uint8_t, 32>>& expected) {
    if (length_ >= 0 && received_ != length_) {
      failure_ = "answer shorter than its Content-Length";
      return false;
    }
    if (expected) {
      platform::Sha256::Digest digest{};
      if (!sha_ || !sha_->Final(digest)) {
        failure_ = "SHA-256 failed";
        return false;
      }
      if (digest != *expected) {
        failure_ = "SHA-256 of the body does not match the URL";
        return false;
      }
    }
    return true;
  }

  const std::string& Failure() const { return failure_; }

 private:
  // Sizes an appended-to stream for the announced body at once: growing it
  // write by write copied and faulted in every byte about twice (half the time
  // of a large download). A body that then falls short fails in Finish.
  void Presize(int64_t content_length) {
    if (content_length <= 0) return;
    const int64_t start = out_.Position();
    if (start < 0 || start != out_.Size() || content_length > INT64_MAX - start) return;
    if (out_.SetSize(start + content_length) && out_.Seek(start, SeekOrigin::kBeginning) == start) {
      return;
    }
    out_.SetSize(start);  // could not have it at once: grow as the body comes
    out_.Seek(start, SeekOrigin::kBeginning);
  }

 public:
  std::exception_ptr Raised() const { return raised_; }

 private:
  TNxHTTP& http_;
  TStream& out_;
  const bool success_only_;
  const int64_t cap_ = TNxHTTP::MaxBodySize();
  std::unique_ptr<platform::Sha256> sha_;
  int64_t length_ = -1;
  int64_t received_ = 0;
  std::string failure_;
  std::exception_ptr raised_;
};

}  // namespace

int32_t PermilleOf(int64_t read_count, int64_t content_length) {
  if (content_length <= 0 || read_count <= 0) return 0;
  if (read_count >= content_length) return 1000;
  // read_count < content_length <= 2^63/1000 is not guaranteed; scale down a
  // huge length first so the product cannot overflow (bodies are capped far lower).
  while (content_length > INT64_MAX / 1000) {
    content_length >>= 1;
    read_count >>= 1;
  }
  const int64_t scaled = read_count * 1000;
  int64_t quotient = scaled / content_length;
  const int64_t twice_rest = 2 * (scaled % content_length);
  if (twice_rest > content_length || (twice_rest == content_length && quotient % 2 == 1)) {
    ++quotient;
  }
  return static_cast<int32_t>(quotient);
}

TNxHTTP::TNxHTTP(TNxProgressCallback callback) : callback_(std::move(callback)) {}

void TNxHTTP::ReceiveData(int64_t content_length, int64_t read_count) {
  if (content_length <= 0) return;
  const int32_t p = PermilleOf(read_count, content_length);
  if (p >= progress_) progress_ = p;
  if (callback_) {
    const int32_t value = progress_;
    platform::Synchronise([this, value] { callback_(value); });
  }
}

int64_t TNxHTTP::MaxBodySize() {
  return max_body_size.load();
}
void TNxHTTP::SetMaxBodySize(int64_t bytes) {
  max_body_size.store(bytes);
}

bool TNxHTTP::Fail(int64_t code, std::string text) {
  failure_ = std::move(text);
  SetError(kErrRead, static_cast<int32_t>(code), failure_);
  return false;
}

bool TNxHTTP::Perform(std::string_view url, bool post, const TXStringList* fields, TStream& out) {
  failure_.clear();
  const TNxUrlTarget target = ParseUrlTarget(url);
  if (!IsHttpsUrl(target.Address)) return Fail(0, "only https URLs are allowed");
  if (!target.Valid) return Fail(0, "the URL's sha256 fragment is not 64 hex digits");

  platform::HttpRequest request;
  request.Url = target.Address;
  request.Post = post;
  if (post) {
    request.Body = EncodeFormFields(*fields);
    request.ContentType = kFormContentType;
  }
  BodyReceiver receiver(*this, out, /*success_only=*/!post, target.Sha256.has_value());
  platform::HttpError error;
  const bool ok = platform::HttpPerform(request, receiver, error);
  if (receiver.Raised()) std::rethrow_exception(receiver.Raised());
  if (!ok) {
    return Fail(error.Code, receiver.Failure().empty() ? error.Text : receiver.Failure());
  }
  if (!receiver.Finish(target.Sha256)) return Fail(0, receiver.Failure());
  return true;
}

bool TNxHTTP::Get(std::string_view url, TStream& body) {
  return Perform(url, false, nullptr, body);
}

bool TNxHTTP::Post(std::string_view url, const TXStringList& fields, TStream& response) {
  return Perform(url, true, &fields, response);
}

std::unique_ptr<TMemoryStream> TNxHTTP::FetchStream(std::string_view url,
                                                    TNxProgressCallback callback) {
  try {
    auto stream = std::make_unique<TMemoryStream>();
    TNxHTTP http(std::move(callback));
    if (!http.Get(url, *stream)) return nullptr;
    return stream;
  } catch (...) {
    return nullptr;
  }
}

std::string TNxHTTP::PostForm(std::string_view url, const TXStringList& fields,
                              TNxProgressCallback callback) {
  TNxHTTP http(std::move(callback));
  TXNetDataFiler filer;
  if (!http.Post(url, fields, filer.Stream())) throw ENxHTTPError(http.FailureText());
  if (!filer.ParseEnvelope()) return {};
  return std::move(filer.Payload);
}

Ref<INxFuture> TNxHTTP::PostFormFuture(std::string_view url, const TXStringList& fields,
                                       TNxProgressCallback callback) {
  Ref<TNxPromise> promise = TNxPromise::Create();
  try {
    TNxHTTP http(std::move(callback));
    TXNetDataFiler filer;
    if (!http.Post(url, fields, filer.Stream())) throw ENxHTTPError(http.FailureText());
    if (!filer.ParseEnvelope()) throw ENxHTTPError("DATA");
    promise->Resolve(std::move(filer.Payload));
  } catch (...) {
    // The caller learns only that the exchange failed; the error store keeps why.
    promise->Reject("HTTP");
  }
  return promise;
}

}  // namespace vantor
