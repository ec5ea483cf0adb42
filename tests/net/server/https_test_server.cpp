#include "https_test_server.h"

#include <httplib.h>
#include <openssl/sha.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "net/protocol_codec.h"

namespace vantor::testing {
namespace {

bool Run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

bool MakeCertificates(const std::string& dir, std::string& error) {
  std::filesystem::create_directories(dir);
  const std::string d = "'" + dir + "'";
  {
    std::ofstream ext(dir + "/server.ext");
    ext << "subjectAltName=DNS:localhost,DNS:127.0.0.1,IP:127.0.0.1\n"
           "basicConstraints=CA:FALSE\n"
           "keyUsage=critical,digitalSignature,keyEncipherment\n"
           "extendedKeyUsage=serverAuth\n";
  }
  const std::vector<std::string> commands = {
      "openssl req -x509 -newkey rsa:2048 -nodes -days 3 -subj '/CN=Vantor Test CA' "
      "-addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign "
      "-keyout " +
          d + "/ca.key -out " + d + "/ca.pem",
      "openssl req -newkey rsa:2048 -nodes -subj /CN=localhost -keyout " + d + "/server.key -out " +
          d + "/server.csr",
      "openssl x509 -req -days 3 -in " + d + "/server.csr -CA " + d + "/ca.pem -CAkey " + d +
          "/ca.key -CAcreateserial -extfile " + d + "/server.ext -out " + d + "/server.pem",
      "openssl x509 -in " + d + "/ca.pem -outform DER -out " + d + "/ca.der",
  };
  for (const auto& command : commands) {
    if (!Run(command)) {
      error = "failed: " + command;
      return false;
    }
  }
  return true;
}

// Large enough that a big body is not sent in thousands of tiny TLS records.
constexpr size_t kPiece = 256 * 1024;

void Apply(const TestAnswer& answer, httplib::Response& res) {
  res.status = answer.Status;
  if (!answer.Location.empty()) res.set_header("Location", answer.Location);
  auto body =
      answer.SharedBody ? answer.SharedBody : std::make_shared<const std::string>(answer.Body);
  const int64_t cut = answer.CutAfter;
  if (answer.Chunked) {
    res.set_chunked_content_provider(
        answer.ContentType, [body, cut, sent = size_t{0}](size_t, httplib::DataSink& sink) mutable {
          const size_t limit = cut >= 0 ? static_cast<size_t>(cut) : body->size();
          if (sent >= limit) {
            if (cut >= 0) return false;  // close without the final chunk
            sink.done();
            return true;
          }
          const size_t n = std::min<size_t>(8192, limit - sent);
          if (!sink.write(body->data() + sent, n)) return false;
          sent += n;
          return true;
        });
    return;
  }
  if (cut < 0 && answer.AnnouncedLength < 0 && !answer.SharedBody) {
    res.set_content(*body, answer.ContentType.c_str());
    return;
  }
  const size_t length =
      answer.AnnouncedLength >= 0 ? static_cast<size_t>(answer.AnnouncedLength) : body->size();
  const size_t limit = std::min(body->size(), cut >= 0 ? static_cast<size_t>(cut) : body->size());
  res.set_content_provider(length, answer.ContentType,
                           [body, limit](size_t offset, size_t, httplib::DataSink& sink) {
                             if (offset >= limit) return false;  // cut the connection
                             const size_t n = std::min<size_t>(kPiece, limit - offset);
                             return sink.write(body->data() + offset, n);
                           });
}

}  // namespace

struct HttpsTestServer::Impl {
  std::string dir;
  std::string error;
  std::unique_ptr<httplib::SSLServer> server;
  std::thread thread;
  int port = 0;
  std::string ca_pem;
  std::string ca_der;
  mutable std::mutex mutex;
  std::map<std::string, TestAnswer> answers;
  std::map<std::string, std::function<TestAnswer(const SeenRequest&)>> handlers;
  SeenRequest last_post;
  bool waiting = false;

  void Handle(const httplib::Request& req, httplib::Response& res) {
    TestAnswer answer;
    {
      std::unique_lock lock(mutex);
      if (req.method == "POST") {
        last_post = {req.path, req.body, req.get_header_value("Content-Type")};
        auto handler = handlers.find(req.path);
        if (handler != handlers.end()) {
          auto fn = handler->second;
          const SeenRequest seen = last_post;
          lock.unlock();
          Apply(fn(seen), res);
          return;
        }
      }
      auto found = answers.find(req.path);
      if (found == answers.end()) {
        answer.Status = 404;
        answer.Body = "<html><body>Not Found</body></html>";
        answer.ContentType = "text/html";
      } else {
        answer = found->second;
      }
    }
    Apply(answer, res);
  }
};

HttpsTestServer::HttpsTestServer(const std::string& dir) : impl_(std::make_unique<Impl>()) {
  // A client that hangs up mid-body (the point of several tests) must cost the
  // server one connection, not the process: the TLS write would raise SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  Impl& s = *impl_;
  s.dir = dir;
  s.ca_pem = dir + "/ca.pem";
  s.ca_der = dir + "/ca.der";
  if (!MakeCertificates(dir, s.error)) return;
  s.server = std::make_unique<httplib::SSLServer>((dir + "/server.pem").c_str(),
                                                  (dir + "/server.key").c_str());
  if (!s.server->is_valid()) {
    s.error = "the TLS server could not load its certificate";
    return;
  }
  auto handle = [this](const httplib::Request& req, httplib::Response& res) {
    impl_->Handle(req, res);
  };
  s.server->Get(".*", handle);
  s.server->Post(".*", handle);
  s.port = s.server->bind_to_any_port("127.0.0.1");
  if (s.port <= 0) {
    s.error = "no free port on 127.0.0.1";
    return;
  }
  // Bound before the thread starts, so a request made right after this
  // constructor is queued by the kernel rather than refused.
  s.thread = std::thread([&s] { s.server->listen_after_bind(); });
}

HttpsTestServer::~HttpsTestServer() {
  Stop();
}

bool HttpsTestServer::Ok() const {
  return impl_->error.empty();
}
const std::string& HttpsTestServer::Error() const {
  return impl_->error;
}
int HttpsTestServer::Port() const {
  return impl_->port;
}
std::string HttpsTestServer::BaseUrl() const {
  return "https://localhost:" + std::to_string(impl_->port);
}
const std::string& HttpsTestServer::CaPemPath() const {
  return impl_->ca_pem;
}
const std::string& HttpsTestServer::CaDerPath() const {
  return impl_->ca_der;
}

void HttpsTestServer::SetAnswer(const std::string& path, TestAnswer answer) {
  std::lock_guard lock(impl_->mutex);
  impl_->answers[path] = std::move(answer);
}

void HttpsTestServer::SetPostHandler(const std::string& path,
                                     std::function<TestAnswer(const SeenRequest&)> handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->handlers[path] = std::move(handler);
}

SeenRequest HttpsTestServer::LastPost() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->last_post;
}

void HttpsTestServer::Stop() {
  if (impl_->server) impl_->server->stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

void AddTestRoutes(HttpsTestServer& server) {
  const std::string bytes = TestFileBytes(kTestFileSize);
  const auto answer = [](std::string body, int status = 200) {
    TestAnswer a;
    a.Status = status;
    a.Body = std::move(body);
    if (status != 200) a.ContentType = "text/html";
    return a;
  };
  const std::string not_found = "<html><body>Not Found</body></html>";
  server.SetAnswer("/files/small.bin", answer(bytes));
  TestAnswer chunked = answer(bytes);
  chunked.Chunked = true;
  server.SetAnswer("/files/chunked.bin", chunked);
  server.SetAnswer("/files/missing.bin", answer(not_found, 404));
  server.SetAnswer("/files/error.bin", answer("broken", 500));
  TestAnswer cut = answer(bytes);
  cut.CutAfter = static_cast<int64_t>(kCutAfter);
  server.SetAnswer("/files/cut.bin", cut);
  cut.Chunked = true;
  server.SetAnswer("/files/cut-chunked.bin", cut);
  TestAnswer huge = answer(bytes.substr(0, 1000));
  huge.CutAfter = 1000;
  huge.AnnouncedLength = (int64_t{1} << 31) + 1;
  server.SetAnswer("/files/huge.bin", huge);
  server.SetAnswer("/files/empty.bin", answer(""));
  TestAnswer redirect = answer("moved", 302);
  redirect.Location = "/files/small.bin";
  server.SetAnswer("/files/redirect.bin", redirect);
  redirect.Location = "http://localhost:" + std::to_string(server.Port()) + "/files/small.bin";
  server.SetAnswer("/files/redirect-http.bin", redirect);
  server.SetPostHandler("/echo", [](const SeenRequest& seen) {
    TestAnswer echo;
    WriteEnvelope(TXEnvelopeStatus::Payload, kFormatRaw, seen.ContentType + "|" + seen.Body,
                  echo.Body);
    echo.ContentType = "text/html";
    return echo;
  });
  for (const auto& envelope : TestEnvelopes()) {
    TestAnswer e = answer(envelope.Body);
    e.ContentType = "text/html";
    server.SetAnswer("/envelope/" + envelope.Name, e);
  }
  server.SetAnswer("/envelope-404", answer(not_found, 404));
}

bool WriteWineCaRegistryFile(const std::string& der_path, const std::string& reg_path) {
  std::ifstream in(der_path, std::ios::binary);
  const std::string der((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (der.empty()) return false;
  unsigned char sha1[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(der.data()), der.size(), sha1);
  std::ostringstream key;
  for (unsigned char b : sha1) {
    char hex[3];
    std::snprintf(hex, sizeof(hex), "%02X", b);  // Wine ignores a lower-case key name
    key << hex;
  }
  // The value is a property list: id 0x20 (the encoded certificate), 1, length, DER.
  std::string blob;
  auto put32 = [&blob](uint32_t v) {
    for (int i = 0; i < 4; ++i) blob.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  put32(0x20);
  put32(1);
  put32(static_cast<uint32_t>(der.size()));
  blob += der;
  std::ofstream out(reg_path, std::ios::binary);
  out << "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\SystemCertificates\\Root\\"
         "Certificates\\"
      << key.str() << "]\r\n\"Blob\"=hex:";
  for (size_t i = 0; i < blob.size(); ++i) {
    char hex[4];
    std::snprintf(hex, sizeof(hex), "%02x", static_cast<unsigned char>(blob[i]));
    out << hex;
    if (i + 1 < blob.size()) out << ",";
    if (i % 24 == 23 && i + 1 < blob.size()) out << "\\\r\n  ";
  }
  out << "\r\n";
  return static_cast<bool>(out);
}

}  // namespace vantor::testing
