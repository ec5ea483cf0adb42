#include "setup_server.h"

#include <fcntl.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <mutex>
#include <thread>

#include "form_answers.h"
#include "test_switches.h"

namespace vantor::server {
namespace {

constexpr size_t kPiece = 64 * 1024;
// "slow" spreads a body over at most this many pieces, so a large file is slow
// but still ends in bounded time.
constexpr size_t kSlowPieces = 16;
constexpr size_t kSlowMinimumPiece = 64;

// A body to send: either text held in memory or a release file read piece by
// piece (an installer or a container may be far larger than memory should hold
// per request).
class Body {
 public:
  explicit Body(std::string text) : text_(std::move(text)), size_(text_.size()) {}
  Body(int fd, uint64_t size) : fd_(fd), size_(size) {}
  ~Body() {
    if (fd_ >= 0) close(fd_);
  }
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;

  uint64_t Size() const { return size_; }

  // Up to `length` bytes at `offset` into `buffer`; false on a read error.
  bool Read(uint64_t offset, size_t length, std::string& buffer) const {
    length = static_cast<size_t>(std::min<uint64_t>(length, size_ - std::min(offset, size_)));
    if (fd_ < 0) {
      buffer.assign(text_, static_cast<size_t>(offset), length);
      return true;
    }
    buffer.resize(length);
    size_t done = 0;
    while (done < length) {
      const ssize_t got =
          pread(fd_, buffer.data() + done, length - done, static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      done += static_cast<size_t>(got);
    }
    return true;
  }

 private:
  std::string text_;
  int fd_ = -1;
  uint64_t size_ = 0;
};

struct Delivery {
  std::shared_ptr<Body> body;
  uint32_t switches = 0;
  int pause_ms = 0;

  size_t PieceSize() const {
    if ((switches & kSwitchSlow) == 0) return kPiece;
    return static_cast<size_t>(
        std::max<uint64_t>(kSlowMinimumPiece, (body->Size() + kSlowPieces - 1) / kSlowPieces));
  }
  // Where "cut" stops: half the body, so the client has seen some of it.
  uint64_t Limit() const { return (switches & kSwitchCut) ? body->Size() / 2 : body->Size(); }

  // Sends the next piece from `offset`, never more than `most` bytes (the rest
  // of the range httplib is sending: the whole body, or what a Range header
  // picked); false ends the connection at once.
  bool SendFrom(uint64_t offset, uint64_t most, httplib::DataSink& sink) const {
    if (offset >= Limit() || most == 0) return false;
    if (switches & kSwitchSlow) std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
    std::string piece;
    const size_t length =
        static_cast<size_t>(std::min<uint64_t>({PieceSize(), most, Limit() - offset}));
    return body->Read(offset, length, piece) && sink.write(piece.data(), piece.size());
  }
};

void Deliver(httplib::Response& response, const Delivery& delivery,
             const std::string& content_type) {
  const uint64_t size = delivery.body->Size();
  if (delivery.switches & kSwitchChunked) {
    response.set_chunked_content_provider(content_type,
                                          [delivery, size](size_t offset, httplib::DataSink& sink) {
                                            if (offset >= size) {
                                              sink.done();
                                              return true;
                                            }
                                            return delivery.SendFrom(offset, size - offset, sink);
                                          });
    return;
  }
  if (size == 0 && (delivery.switches & kSwitchCut) == 0) {
    response.set_content("", content_type);
    return;
  }
  response.set_content_provider(static_cast<size_t>(size), content_type,
                                [delivery](size_t offset, size_t length, httplib::DataSink& sink) {
                                  return delivery.SendFrom(offset, length, sink);
                                });
}

void NotFound(httplib::Response& response, std::string_view why) {
  response.status = 404;
  std::string page = "<html><head><title>404 Not Found</title></head><body><h1>Not Found</h1><p>";
  page.append(why).append("</p></body></html>\n");
  response.set_content(page, "text/html; charset=utf-8");
}

bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == ':' || c == '[' || c == ']';
}

// The Host header ends up inside the setup document, so only a plain host name
// or address with a port is taken; anything else falls back to our own address.
std::string BaseUrl(const httplib::Request& request, const ServerOptions& options, int port) {
  if (!options.public_url.empty()) return options.public_url;
  const std::string host = request.get_header_value("Host");
  const bool plain =
      !host.empty() && host.size() <= 255 && std::all_of(host.begin(), host.end(), IsHostCharacter);
  std::string url = "https://";
  if (plain) return url.append(host);
  return url.append("127.0.0.1:").append(std::to_string(port));
}

std::mutex log_mutex;

}  // namespace

SetupServer::SetupServer(const ServedRelease& release, const ServerOptions& options)
    : release_(release), options_(options) {}

SetupServer::~SetupServer() = default;

bool SetupServer::Bind(std::string& error) {
  http_ = std::make_unique<httplib::SSLServer>(options_.certificate.c_str(), options_.key.c_str());
  if (!http_->is_valid()) {
    error.assign("cannot load the certificate ").append(options_.certificate);
    error.append(" with the key ").append(options_.key);
    return false;
  }
  http_->set_payload_max_length(kMaxRequestBody);
  http_->set_read_timeout(10, 0);
  http_->set_write_timeout(30, 0);

  const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
    uint32_t switches = 0;
    std::string target;
    std::string error;
    if (!SplitTestPath(request.path, switches, target, error)) {
      response.status = 400;
      response.set_content(error + "\n", "text/plain; charset=utf-8");
      return;
    }
    switches |= options_.run_switches;
    const bool is_post = request.method == "POST";
    if (!is_post) switches |= options_.file_switches;
    if (switches != 0) response.set_header("X-Vantor-Switches", SwitchNames(switches));
    if (switches & kSwitchNotFound) return NotFound(response, "the 404 test switch is on");

    if (!is_post) {
      const auto file = release_.Files.find(target);
      if (file == release_.Files.end()) return NotFound(response, "no such file in this release");
      const int fd = open(file->second.FullPath.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) return NotFound(response, "the file cannot be read");
      Deliver(response,
              {std::make_shared<Body>(fd, file->second.Size), switches, options_.slow_pause_ms},
              "application/octet-stream");
      return;
    }

    FormAnswer answer;
    if (target == kSetupPath) {
      answer = AnswerSetupRequest(release_.Manifest, request.get_param_value("app"),
                                  request.get_param_value("ver"), BaseUrl(request, options_, port_),
                                  (switches & kSwitchMessage) != 0);
    } else if (target == kLanguagesPath) {
      answer = AnswerLanguageRequest(release_, request.get_param_value("lgver"));
    } else {
      return NotFound(response, "no such endpoint");
    }
    if (switches & kSwitchStatus2) answer = {TXEnvelopeStatus::NoPayload, {}, "status 2 switch"};
    if (switches & kSwitchStatus3) answer = {TXEnvelopeStatus::Refused, {}, "status 3 switch"};
    uint8_t format = options_.format;
    if (switches & kSwitchFormat0) format = kFormatRaw;
    if (switches & kSwitchFormat1) format = kFormatDigitPairs;
    std::string body;
    if (switches & kSwitchBroken) {
      body = BrokenEnvelopeFor(answer);
    } else {
      const uint8_t asked = format;
      body = EnvelopeFor(answer, format);
      if (format != asked) answer.Note += ", format 0 (not encodable as digit pairs)";
    }
    response.set_header("X-Vantor-Answer", answer.Note);
    Deliver(response, {std::make_shared<Body>(std::move(body)), switches, options_.slow_pause_ms},
            "text/html; charset=utf-8");
  };
  http_->Get(R"(/.*)", handle);
  http_->Post(R"(/.*)", handle);
  http_->set_logger([](const httplib::Request& request, const httplib::Response& response) {
    std::string line = request.remote_addr;
    line.append(" ").append(request.method).append(" ").append(request.path);
    line.append(" ").append(std::to_string(response.status));
    const std::string switches = response.get_header_value("X-Vantor-Switches");
    if (!switches.empty()) line += " [" + switches + "]";
    for (const char* field : {"app", "ver", "lgver"}) {
      if (request.has_param(field)) {
        line.append(" ").append(field).append("=").append(request.get_param_value(field));
      }
    }
    const std::string note = response.get_header_value("X-Vantor-Answer");
    if (!note.empty()) line += " (" + note + ")";
    // A field value is the client's text: keep the log one line per request.
    for (char& c : line) {
      if (static_cast<unsigned char>(c) < 32) c = ' ';
    }
    const std::lock_guard<std::mutex> lock(log_mutex);
    std::cerr << line << std::endl;
  });

  port_ = options_.port == 0
              ? http_->bind_to_any_port("127.0.0.1")
              : (http_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1);
  if (port_ <= 0) {
    error = "cannot listen on 127.0.0.1";
    if (options_.port != 0) error.append(":").append(std::to_string(options_.port));
    return false;
  }
  return true;
}

bool SetupServer::Run() {
  return http_->listen_after_bind();
}

void SetupServer::Stop() {
  if (http_) http_->stop();
}

}  // namespace vantor::server
